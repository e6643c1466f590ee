#pragma once

#include <cstdint>
#include <functional>

#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/state/monster_record.h"
#include "game/state/player_state.h"

namespace eng {
class Node;
}

namespace skr {

class AmuletCollection;
class CrystalShop;
class ModalGate;
class RewardNotice;
class SaveSink;
class SceneTimers;
class Wallet;

// What the OK button of a reward notice grants: a chest's content or a share's reward. Nothing is
// granted before it, so a notice left open grants nothing.
class RewardCollector {
  public:
    // What it asks of stage progression, the monster and the scene's own timers.
    struct Links {
        std::function<void()> pressed_cancel_button;
        std::function<void()> re_create_monster;
        std::function<void(float)> m_button_blink_end;
        std::function<void(float)> game_state;
    };
    // `share_result` is the host's last share result (HelloWorld::share_succeed).
    RewardCollector(eng::Node& layer, SaveSink& saves, Wallet& wallet, SceneTimers& timers,
                    ModalGate& gate, PlayerState& player, SceneFlags& flags,
                    const KillRewards& rewards, const MonsterRecord& monster,
                    const MainScreenNodes& screen, const MonsterNodes& monster_nodes,
                    const int& share_result, const RewardNotice& notice, CrystalShop& shop,
                    AmuletCollection& amulets, Links links);

    void remove_notice();  // OK of a chest or share notice: the reward is granted here

  private:
    void collect_chest_content();
    void grant_gold(uint64_t amount);
    void grant_crystals(int amount);

    eng::Node& layer_;
    SaveSink& saves_;
    Wallet& wallet_;
    SceneTimers& timers_;
    ModalGate& gate_;
    PlayerState& player_;
    SceneFlags& flags_;
    const KillRewards& rewards_;
    const MonsterRecord& monster_;
    const MainScreenNodes& screen_;
    const MonsterNodes& monster_nodes_;
    const int& share_result_;
    const RewardNotice& notice_;
    CrystalShop& shop_;
    AmuletCollection& amulets_;
    Links links_;
};

}  // namespace skr
