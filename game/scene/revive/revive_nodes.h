#pragma once

namespace skr {

// Scene tags of the death screen and of its parts.
inline constexpr int kDeathScreenTag = 2;
inline constexpr int kDeathScreenZ = 12;
inline constexpr int kDeathPanelTag = 600;    // the first boss defeat hint or the video offer
inline constexpr int kDeathCaptionTag = 700;  // "WAIT TO REVIVE"

// The death screen's countdown. Its nodes are looked up under the death screen each time, since
// the video paths may take the screen away.
struct ReviveState {
    int revive_seconds = 0;
};

}  // namespace skr
