/*
 * Holds the arithmetic and file names behind a cast, working from plain numbers without touching
 * the scene. spell_damage combines the base damage with the resistance check; the other functions
 * answer separate questions about one cast.
 */
#include "game/scene/growth/spell_casting_rules.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace skr {

// Multiplies before dividing to keep the percentage exact: power 50, intel 20 and bonus 10 give 50
// * 130 / 100 = 65. The 64-bit sum and product keep large stats from overflowing before the clamp.
int spell_base_damage(int spell_power, int intel, int int_bonus) {
    const int64_t damage =
        static_cast<int64_t>(spell_power) * (static_cast<int64_t>(intel) + int_bonus + 100) / 100;
    if (damage > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (damage < 0) return 0;
    return static_cast<int>(damage);
}

// Mode 2 stops ice alone; mode 5 with exception 3 stops fire and ice but lets thunder through.
// Unknown modes resist nothing.
bool spell_resisted(int magic_type, int resist, int resist_except) {
    if (magic_type == kSpellMeteor) return false;
    if (resist == kResistAll) return true;
    if (resist >= kSpellFire && resist <= kSpellThunder) return resist == magic_type;
    if (resist == kResistAllExcept) return magic_type != resist_except;
    return false;
}

SpellDamage spell_damage(const SpellDamageInput& in) {
    SpellDamage out;
    out.damage = spell_base_damage(in.spell_power, in.intel, in.int_bonus);
    if (out.damage == 0) return out;
    if (spell_resisted(in.magic_type, in.monster_resist, in.monster_resist_except)) {
        out.damage = 1;
        out.resisted = true;
    }
    return out;
}

bool double_cast_rolled(int energy_chance, int roll) { return energy_chance >= roll; }

std::string spell_picture(int magic_type, int level) {
    char name[24];
    if (magic_type == kSpellMeteor) {
        if (level == 10) return "m006_final.png";
        if (level < 1 || level > 9) return {};
        // Two levels share a picture: 1 and 2 give m001.png, 9 gives m005.png.
        std::snprintf(name, sizeof name, "m%03d.png", (level + 1) / 2);
        return name;
    }
    const char* prefix = magic_type == kSpellFire      ? "f"
                         : magic_type == kSpellIce     ? "i"
                         : magic_type == kSpellThunder ? "t"
                                                       : nullptr;
    if (!prefix || level < 1 || level > 100) return {};
    // Level 100 shares the last band with 90..99.
    const int band = level == 100 ? 10 : level / 10 + 1;
    // Integer division puts levels 1 to 9 in band 1 and 10 to 19 in band 2, so fire at level 37
    // gives f004.png.
    std::snprintf(name, sizeof name, "%s%03d.png", prefix, band);
    return name;
}

std::string spell_sound(int magic_type) {
    switch (magic_type) {
        case kSpellFire:
            return "magic_fire.ogg";
        case kSpellIce:
            return "magic_ice.ogg";
        case kSpellThunder:
            return "magic_thunder.ogg";
        case kSpellMeteor:
            return "magic_meteor.ogg";
        default:
            return {};
    }
}

}  // namespace skr
