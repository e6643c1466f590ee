/*
 * Stateless formulas from levels and amulet counts to combat numbers. Weapon, shield and the three
 * basic spell levels are used as given, so they must already be in range.
 */
#include "game/state/derived_stats.h"

namespace skr {

int32_t weapon_damage_for(int32_t weapon_level) {
    return weapon_level < 100 ? 2 * weapon_level + 2 : 2 * weapon_level + 25;
}

int32_t max_hp_for(int32_t shield_level) {
    return shield_level < 100 ? 5 * shield_level + 40 : 5 * shield_level + 100;
}

int32_t player_magic_attack_point(const PlayerState& player, int type) {
    switch (type) {
        case 1:
            return 11 * player.fire_level;
        case 2:
            return 11 * player.ice_level;
        case 3:
            return 11 * player.thunder_level;
        case 4:
            if (player.meteor_level >= 1 && player.meteor_level <= 9) {
                // Levels 1 to 9 rise by 44 each, so level 9 gives 1100 + 44 * 8 = 1452. Level 10
                // leaves that line for 1600.
                return 1100 + 44 * (player.meteor_level - 1);
            }
            return player.meteor_level == 10 ? 1600 : 0;
        default:
            return 0;
    }
}

int accessory_effect(int count) { return count >= 1 ? 1 : 0; }

int owned_slot_count(const AmuletCounts& amulets, int kind) {
    if (kind < 0 || kind >= kAmuletKinds) return 0;
    int owned = 0;
    // Copies collapse to 0 or 1 before summing: counts 3, 0, 1, 0, 0 give 2.
    for (int count : amulets[kind]) owned += accessory_effect(count);
    return owned;
}

}  // namespace skr
