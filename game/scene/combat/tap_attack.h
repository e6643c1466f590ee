#pragma once

#include <functional>

namespace eng {
class Node;
struct Touch;
}  // namespace eng

namespace skr {

class AutoTap;
class GoldCoins;
class HitFeedback;
class MonsterAttack;
class MonsterLife;
class RewardedVideo;
class SceneTimers;
struct MainScreenNodes;
struct MonsterNodes;
struct MonsterRecord;
struct PlayerState;
struct SceneFlags;
struct ShellState;
struct VideoFlags;

// The road of one tap: the touch that is claimed or not, the hit roll and its damage, the number,
// flinch and sound, and the tap-gold coin of a video bonus.
class TapAttack {
  public:
    struct Links {
        std::function<float()> bottom_panel_top;
        std::function<void(float)> player_first_magicattack;
    };
    // `on_background` and `touchcount` are the process-wide app state and touch count.
    TapAttack(eng::Node& layer, const ShellState& shell, const MainScreenNodes& screen,
              const PlayerState& player, MonsterRecord& monster, SceneFlags& flags,
              VideoFlags& video, const MonsterNodes& monster_nodes, SceneTimers& timers,
              HitFeedback& hit_feedback, MonsterAttack& attacks, MonsterLife& monster_life,
              GoldCoins& coins, RewardedVideo& videos, AutoTap& auto_tap, const bool& on_background,
              int& touchcount, Links links);

    bool onTouchBegan(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    // The first tap on an untouched monster: its attack timer and the spell timers start.
    void start_combat();
    void touchEvent();                 // one weapon attack on the monster
    void hit_monster(int damage);      // a hit's effect on a monster that is there
    void tap_gold_step();              // the video bonus: a coin for every tap
    void set_touchInterval(float dt);  // ends the tap lock
    void set_soundInterval(float dt);  // the monster's pain sound after a critical
    void monster_action_restart();     // the idle sway again after a flinch
    void deleteLabel(eng::Node* label);

  private:
    eng::Node& layer_;
    const ShellState& shell_;
    const MainScreenNodes& screen_;
    const PlayerState& player_;
    MonsterRecord& monster_;
    SceneFlags& flags_;
    VideoFlags& video_;
    const MonsterNodes& monster_nodes_;
    SceneTimers& timers_;
    HitFeedback& hit_feedback_;
    MonsterAttack& attacks_;
    MonsterLife& monster_life_;
    GoldCoins& coins_;
    RewardedVideo& videos_;
    AutoTap& auto_tap_;
    const bool& on_background_;
    int& touchcount_;
    Links links_;
};

}  // namespace skr
