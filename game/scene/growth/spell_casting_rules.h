#pragma once

#include <string>

namespace skr {

// Spell numbers, shared by `magic_type` and a monster's resistance mode 1..3.
inline constexpr int kSpellNone = 0;
inline constexpr int kSpellFire = 1;
inline constexpr int kSpellIce = 2;
inline constexpr int kSpellThunder = 3;
inline constexpr int kSpellMeteor = 4;

// Resistance modes beyond a single spell: every spell but the meteor, or every spell but the meteor
// and one exception.
inline constexpr int kResistAll = 4;
inline constexpr int kResistAllExcept = 5;

inline constexpr float kFirstCastDelay = 1.0f;   // after the first tap on an untouched monster
inline constexpr float kCastInterval = 1.67f;    // between the following casts
inline constexpr float kDoubleCastDelay = 0.3f;  // the extra cast the energy amulets may roll

// power * (intel + int_bonus + 100) / 100, truncated; saturates for stats no honest save reaches.
int spell_base_damage(int spell_power, int intel, int int_bonus);

// Whether a monster with resistance mode `resist` shrugs off `magic_type`. The meteor goes through
// everything.
bool spell_resisted(int magic_type, int resist, int resist_except);

struct SpellDamageInput {
    int spell_power = 0;  // player_magic_attack_point(magic_type)
    int intel = 0;
    int int_bonus = 0;  // the mana amulets
    int magic_type = kSpellNone;
    int monster_resist = 0;
    int monster_resist_except = 0;
};

struct SpellDamage {
    int damage = 0;  // 0: no spell to cast
    bool resisted = false;
};

// One cast's damage: a resisted spell deals 1. Without a spell there is nothing to resist, so the
// damage stays 0 and nothing is cast.
SpellDamage spell_damage(const SpellDamageInput& in);

// The double cast: `roll` is getRandom(1, 100), `energy_chance` the energy amulets' percent.
bool double_cast_rolled(int energy_chance, int roll);

// Picture of a cast by spell and level: ten bands of ten levels for fire, ice and thunder, six
// pictures over the meteor's ten levels. Empty outside the bands.
std::string spell_picture(int magic_type, int level);

// Sound of a cast; empty for no spell.
std::string spell_sound(int magic_type);

}  // namespace skr
