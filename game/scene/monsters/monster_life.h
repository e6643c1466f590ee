#pragma once

#include <functional>

namespace eng {
class Node;
}

namespace skr {

class GoldPackOffer;
class HitFeedback;
class MonsterAttack;
class PlayerRewards;
class SaveSink;
class SceneTimers;
struct HeroBarNodes;
struct KillRewards;
struct MonsterNodes;
struct MonsterRecord;
struct PlayerState;
struct SceneFlags;
struct ShellState;
struct VideoFlags;

// The monster on screen from its spawn to its death: the record of the next monster, its nodes
// and fade-in, and the death that pays, records a beaten boss and brings the next one.
class MonsterLife {
  public:
    struct Links {
        std::function<float()> bottom_panel_top;
        std::function<void()> tutorial_menu_check;
        std::function<void()> tutorial_kill_count;
        std::function<void()> create_chest_box;
    };
    MonsterLife(eng::Node& layer, const ShellState& shell, PlayerState& player,
                MonsterRecord& monster, SceneFlags& flags, VideoFlags& video, KillRewards& rewards,
                const HeroBarNodes& hero, MonsterNodes& monster_nodes, SaveSink& saves,
                SceneTimers& timers, MonsterAttack& attacks, PlayerRewards& kill_rewards,
                HitFeedback& hit_feedback, GoldPackOffer& gold_pack, Links links);

    void setting_monster_stat(int stage);  // fills the monster record
    void create_monster(int mode);         // 0 builds the monster's nodes, 1 re-dresses them
    void re_create_monster();
    void place_monster_nodes();  // bar, fill and boss labels around the monster
    void fade_in_monster();
    void monster_death();

  private:
    eng::Node& layer_;
    const ShellState& shell_;
    PlayerState& player_;
    MonsterRecord& monster_;
    SceneFlags& flags_;
    VideoFlags& video_;
    KillRewards& rewards_;
    const HeroBarNodes& hero_;
    MonsterNodes& monster_nodes_;
    SaveSink& saves_;
    SceneTimers& timers_;
    MonsterAttack& attacks_;
    PlayerRewards& kill_rewards_;
    HitFeedback& hit_feedback_;
    GoldPackOffer& gold_pack_;
    Links links_;
};

}  // namespace skr
