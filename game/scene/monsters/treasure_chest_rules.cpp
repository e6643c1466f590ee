/*
 * Decides what a treasure chest holds and how many hits' worth of health it has, from plain values
 * and a random source passed in, without touching the scene.
 */
#include "game/scene/monsters/treasure_chest_rules.h"

#include <algorithm>
#include <limits>

#include "game/state/monster_record.h"

namespace skr {

namespace {

// The usual split of a roll of 1..100: a quarter amulets, half gold, a quarter crystals.
int split_roll(int roll, bool all_amulets_owned) {
    // With every amulet owned, rolls 1 to 25 turn into gold too, so gold covers 1 to 75 and
    // crystals keep 76 to 100.
    if (roll <= 25) return all_amulets_owned ? kChestGold : kChestAmulet;
    if (roll <= 75) return kChestGold;
    return kChestCrystals;
}

}  // namespace

bool owns_every_amulet(const AmuletCounts& amulets) {
    return std::all_of(amulets.begin(), amulets.end(), [](const auto& slots) {
        return std::all_of(slots.begin(), slots.end(), [](int32_t n) { return n >= 1; });
    });
}

int draw_chest_content(const ChestContentInput& in, const RandomInt& get_random) {
    if (in.previous_kind == kMonsterKindBoss) {
        // The first boss chests teach the rewards one by one.
        switch (in.stage) {
            case 12:
                return kChestAmulet;
            case 15:
                return kChestScroll;
            case 21:
                return kChestCoupon;
            default:
                return split_roll(get_random(1, 100), in.all_amulets_owned);
        }
    }
    // A level 10 hero after a level 7 monster is 3 above and gets the usual split, as does a hero
    // below the monster's level. From 4 to 6 above, amulets drop to 15 in 100 and crystals
    // disappear; from 7 on it is gold without a draw.
    const int above = in.player_level - in.monster_level;
    if (above <= 3) return split_roll(get_random(1, 100), in.all_amulets_owned);
    if (above <= 6) {
        if (get_random(1, 100) <= 15) return in.all_amulets_owned ? kChestGold : kChestAmulet;
        return kChestGold;
    }
    return kChestGold;
}

int chest_hit_points(int weapon_damage, int player_str, int health_value) {
    // The division truncates before the tripling: damage 33 with STR 20 and health 5 gives 33 *
    // 125 / 100 = 41, then 123. The lower bound of 1 keeps a chest from starting with no hit
    // points.
    const int64_t base = static_cast<int64_t>(weapon_damage) *
                         (static_cast<int64_t>(player_str) + 100 + health_value) / 100;
    return static_cast<int>(std::clamp<int64_t>(base * 3, 1, std::numeric_limits<int>::max()));
}

}  // namespace skr
