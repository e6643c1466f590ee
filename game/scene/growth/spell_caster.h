#pragma once

#include <functional>

#include "game/scene/growth/spell_casting_rules.h"
#include "game/scene/growth/spell_casting_state.h"

namespace eng {
class Node;
}

namespace skr {

class SceneTimers;
struct MainScreenNodes;
struct MonsterNodes;
struct MonsterRecord;
struct PlayerState;
struct SceneFlags;
struct ShellState;

// The chosen spell cast on its timers during a fight, and the double cast that may follow.
class SpellCaster {
  public:
    // What it calls of the player's stats and of the battle.
    struct Links {
        std::function<int(int type)> player_magic_attack_point;
        std::function<void()> monster_death;
        std::function<void(eng::Node*)> deleteLabel;
    };
    SpellCaster(eng::Node& layer, SceneTimers& timers, PlayerState& player, MonsterRecord& monster,
                SceneFlags& flags, const ShellState& shell, const MainScreenNodes& screen,
                const MonsterNodes& monster_nodes, Links links);

    void player_first_magicattack(float dt);
    void player_second_magicattack(float dt);
    // One cast of the chosen spell; the crit variant is the double cast, 0.3 s after a cast.
    void player_attack_magic();
    void player_attack_magic_crit(float dt);
    void cast_spell(bool double_cast);
    // A cast's damage (refreshing spell_power); player_magic_damage also rolls the double cast.
    int player_magic_damage(int intel, int int_bonus);
    SpellDamage roll_spell_damage(int intel, int int_bonus);
    void roll_double_cast();
    void delete_magiceffect(eng::Node* effect);

    SpellCasting casting;

  private:
    void show_spell_number(const SpellDamage& cast, bool centred);
    void show_spell_picture(int magic_type, int level);

    eng::Node& layer_;
    SceneTimers& timers_;
    PlayerState& player_;
    MonsterRecord& monster_;
    SceneFlags& flags_;
    const ShellState& shell_;
    const MainScreenNodes& screen_;
    const MonsterNodes& monster_nodes_;
    Links links_;
};

}  // namespace skr
