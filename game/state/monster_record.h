#pragma once

#include <cstdint>
#include <string>

namespace skr {

// monster_kind values besides the pool members 1..N.
inline constexpr int kMonsterKindBoss = 0;
inline constexpr int kMonsterKindChest = 11;

// The monster on screen. Overwritten in place for every new monster; only monster_kind of the
// previous monster matters to the next draw.
struct MonsterRecord {
    int monster_kind = kMonsterKindBoss;
    std::string monster_image;         // base name; the scene appends "s.png" or ".png"
    std::string monster_name;          // shown above a boss, empty for ordinary monsters
    std::string monster_attack_image;  // base name of the strike effect
    std::string monster_sound_prefix;  // "small" or "big", for "%s_death.ogg"
    int monster_hp = 0;
    int monster_max_hp = 0;
    int monster_damage = 0;
    float monster_evasion = 0.0f;
    int monster_resist = 0;  // 0 none, 1..3 one spell, 4 all but meteor, 5 like 4 plus except
    int monster_resist_except = 0;  // the spell mode 5 lets through
    int monster_level = 0;
    int monster_exp = 0;
    int chest_content = 0;  // set only when the record describes a treasure chest
    uint64_t monster_gold = 0;
    int monster_crystals = 0;
};

}  // namespace skr
