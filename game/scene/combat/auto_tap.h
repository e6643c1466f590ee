#pragma once

#include <functional>

namespace skr {

class SceneTimers;
class TapAttack;
class Wallet;
struct MainScreenNodes;
struct MonsterRecord;
struct PlayerState;
struct SceneFlags;

// Auto-tap: a held finger repeats the tap while a scroll runs (200 fighting seconds) or for good
// with the staff.
class AutoTap {
  public:
    struct Links {
        std::function<void()> show_auto_tap_hint;
    };
    // `on_background` and `touchcount` are the process-wide app state and touch count.
    AutoTap(PlayerState& player, const MonsterRecord& monster, SceneFlags& flags,
            const MainScreenNodes& screen, Wallet& wallet, SceneTimers& timers,
            TapAttack& tap_attack, const bool& on_background, const int& touchcount, Links links);

    void use_auto_tab_item();
    float set_auto_tab_time_gap();
    void auto_tab(float dt);
    void reduce_auto_scroll_time(float dt);
    void end_auto_tab_item();

  private:
    PlayerState& player_;
    const MonsterRecord& monster_;
    SceneFlags& flags_;
    const MainScreenNodes& screen_;
    Wallet& wallet_;
    SceneTimers& timers_;
    TapAttack& tap_attack_;
    const bool& on_background_;
    const int& touchcount_;
    Links links_;
};

}  // namespace skr
