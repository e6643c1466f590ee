#pragma once

#include "game/scene/core/scene_tags.h"

namespace skr {

// Tags of the death screen's parts; the screen itself is the scene's kDeathScreenTag.
inline constexpr int kDeathPanelTag = 600;    // the first boss defeat hint or the video offer
inline constexpr int kDeathCaptionTag = 700;  // "WAIT TO REVIVE"

// The death screen's countdown. Its nodes are looked up under the death screen each time, since
// the video paths may take the screen away.
struct ReviveState {
    int revive_seconds = 0;
};

}  // namespace skr
