#pragma once

#include <cstdint>

#include "game/state/player_state.h"
#include "game/tables/monster_draw.h"

namespace skr {

// What a treasure chest holds (`chest_content`).
enum ChestContent : int {
    kChestAmulet = 1,
    kChestGold = 2,
    kChestCrystals = 3,
    kChestScroll = 4,
    kChestCoupon = 5,
};

inline constexpr int kChestCrystalAmount = 5;

// Every one of the fifty amulets is owned at least once; chests then deal gold instead.
bool owns_every_amulet(const AmuletCounts& amulets);

struct ChestContentInput {
    int previous_kind = 0;  // the monster before the chest: 0 a boss, 1..10 an ordinary one
    int stage = 11;
    int player_level = 1;
    int monster_level = 0;  // the level of the monster before the chest
    bool all_amulets_owned = false;
};

// The content of a new chest. At most one draw, getRandom(1, 100), and only where the content is
// left to chance: the early boss chests are fixed, and a hero far above the stage only finds gold.
int draw_chest_content(const ChestContentInput& in, const RandomInt& get_random);

// The chest's hit points: three times the weapon's damage with STR and the health amulets.
int chest_hit_points(int weapon_damage, int player_str, int health_value);

}  // namespace skr
