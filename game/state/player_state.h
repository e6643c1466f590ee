#pragma once

#include <array>
#include <cstdint>

namespace skr {

inline constexpr int kAmuletKinds = 10;  // wealth, luck, energy, ... focus (save_keys.h)
inline constexpr int kAmuletSlots = 5;   // ring, medal, bracelet, earring, necklace

using AmuletCounts = std::array<std::array<int32_t, kAmuletSlots>, kAmuletKinds>;

// The hero's progress. Saved fields are written through by whoever changes them; the derived ones
// (weapon_damage, spell_power, player_max_hp, next_level_exp) are recomputed with the formulas of
// derived_stats.h when their inputs change.
struct PlayerState {
    int32_t player_level = 1;
    int32_t weapon_level = 0;
    int32_t shield_level = 0;
    int32_t fire_level = 0;
    int32_t ice_level = 0;
    int32_t thunder_level = 0;
    int32_t meteor_level = 0;
    int32_t magic_type = 0;  // 0 none, 1 fire, 2 ice, 3 thunder, 4 meteor

    int32_t weapon_damage = 2;
    int32_t spell_power = 0;
    int32_t player_max_hp = 40;
    int32_t player_hp = 40;  // not saved: full at every start

    int32_t stat_points = 0;
    int32_t player_str = 0;
    int32_t player_int = 0;
    int32_t player_dex = 0;

    uint64_t gold = 0;  // every gain saturates at kGoldMax (add_gold)
    int32_t player_exp = 0;
    int32_t next_level_exp = 0;
    int32_t crystals = 0;

    int32_t stage = 11;  // world * 10 + area
    int32_t stage_record = 11;
    int32_t auto_scroll_count = 0;
    bool auto_staff = false;

    AmuletCounts amulet_count{};  // [kind][slot], owned count of each amulet
};

}  // namespace skr
