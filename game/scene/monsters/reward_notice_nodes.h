#pragma once

namespace skr {

// The reward notice: a scene child under this tag, over everything but the quit dialog.
inline constexpr int kRewardNoticeTag = 300;
inline constexpr int kRewardNoticeZ = 20;

struct RewardNoticeState {
    bool amulet_is_new = false;  // the chest's amulet was not owned when the notice opened
};

}  // namespace skr
