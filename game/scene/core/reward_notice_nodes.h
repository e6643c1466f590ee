#pragma once

#include "game/scene/core/scene_tags.h"

namespace skr {

// The reward notice is the scene's child under kRewardNoticeTag.
struct RewardNoticeState {
    bool amulet_is_new = false;  // the chest's amulet was not owned when the notice opened
};

}  // namespace skr
