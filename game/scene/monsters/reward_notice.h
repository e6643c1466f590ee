#pragma once

#include <functional>

#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/reward_notice_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/shell_state.h"
#include "game/state/monster_record.h"

namespace eng {
class Node;
}

namespace skr {

class ModalGate;
class RewardCollector;
class SaveSink;
class SceneTimers;

// The popup that shows what a chest, a share or a video has brought; its OK button collects it.
class RewardNotice {
  public:
    // The video rewards' own OK handlers.
    struct Links {
        std::function<void()> player_rewards_ad_gold;
        std::function<void()> player_rewards_ad_crystal;
    };
    RewardNotice(eng::Node& layer, const SaveSink& saves, SceneTimers& timers, ModalGate& gate,
                 SceneFlags& flags, const KillRewards& rewards, const MonsterRecord& monster,
                 const VideoFlags& video, const MainScreenNodes& screen, const ShellState& shell,
                 const MonsterNodes& monster_nodes, RewardCollector& collector, Links links);

    void player_rewards_notice(int kind);
    // The chest's amulet was not owned when its notice opened.
    bool amulet_is_new() const { return state_.amulet_is_new; }

  private:
    void freeze_battle_for_notice();

    eng::Node& layer_;
    const SaveSink& saves_;
    SceneTimers& timers_;
    ModalGate& gate_;
    SceneFlags& flags_;
    const KillRewards& rewards_;
    const MonsterRecord& monster_;
    const VideoFlags& video_;
    const MainScreenNodes& screen_;
    const ShellState& shell_;
    const MonsterNodes& monster_nodes_;
    RewardCollector& collector_;
    Links links_;
    RewardNoticeState state_;
};

}  // namespace skr
