#pragma once

#include <cstdint>
#include <functional>

#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/share_menu_nodes.h"
#include "game/scene/core/shell_state.h"
#include "game/state/monster_record.h"
#include "game/state/player_state.h"

namespace eng {
class Node;
}

namespace skr {

class ModalGate;
class PlatformServices;
class RewardNotice;
class SaveSink;
class SceneTimers;
class TabButtonsLock;

// The menu after a beaten boss that offers its reward for sharing a picture, and the wait for the
// host's share sheet to answer.
class ShareMenu {
  public:
    // "No thanks" belongs to stage progression.
    struct Links {
        std::function<void()> pressed_cancel_button;
    };
    // `share_result` is the host's share result (HelloWorld::share_succeed), which the bridge
    // also writes.
    ShareMenu(eng::Node& layer, const SaveSink& saves, SceneTimers& timers, ModalGate& gate,
              PlatformServices& platform, const PlayerState& player, const MonsterRecord& monster,
              SceneFlags& flags, KillRewards& rewards, TabButtonsLock& tab_lock,
              const MainScreenNodes& screen, ShellState& shell, ShareState& share,
              int& share_result, RewardNotice& notice, Links links);

    void share_select_menu();
    void pressed_share_button();
    void check_share_succeed(float dt);  // every frame while a share is out
    void share_result_due(float dt);     // 0.5 s after the result: the notice or "No thanks"

  private:
    void build_share_menu();
    void player_share_rewards();
    uint64_t share_reward_gold() const;  // the boss's gold with the wealth bonus

    eng::Node& layer_;
    const SaveSink& saves_;
    SceneTimers& timers_;
    ModalGate& gate_;
    PlatformServices& platform_;
    const PlayerState& player_;
    const MonsterRecord& monster_;
    SceneFlags& flags_;
    KillRewards& rewards_;
    TabButtonsLock& tab_lock_;
    const MainScreenNodes& screen_;
    ShellState& shell_;
    ShareState& share_;
    int& share_result_;
    RewardNotice& notice_;
    Links links_;
};

}  // namespace skr
