#pragma once

#include <functional>
#include <string>

namespace eng {
class Node;
}

namespace skr {

class DeathScreen;
struct HeroBarNodes;
struct MainScreenNodes;
struct MonsterNodes;
struct MonsterRecord;
struct PlayerState;
struct SceneFlags;
struct ShellState;

// The monster's strikes back on its timer: the blow's damage, the will amulets' rescue, the
// strike effect and red flash, and the fatal blow that hands over to the death screen.
class MonsterAttack {
  public:
    struct Links {
        std::function<float()> bottom_panel_top;
    };
    MonsterAttack(eng::Node& layer, const ShellState& shell, const MainScreenNodes& screen,
                  PlayerState& player, const MonsterRecord& monster, SceneFlags& flags,
                  const HeroBarNodes& hero, const MonsterNodes& monster_nodes,
                  DeathScreen& death_screen, Links links);

    void monster_attack(float dt);
    void monster_attack_effect(bool fatal, const std::string& picture);
    void set_monster_attack_able();
    void player_damage(eng::Node* node);  // removes a finished strike effect or flash

  private:
    eng::Node& layer_;
    const ShellState& shell_;
    const MainScreenNodes& screen_;
    PlayerState& player_;
    const MonsterRecord& monster_;
    SceneFlags& flags_;
    const HeroBarNodes& hero_;
    const MonsterNodes& monster_nodes_;
    DeathScreen& death_screen_;
    Links links_;
};

}  // namespace skr
