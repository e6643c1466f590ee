#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "game/tables/monster_roster.h"

namespace skr {

// Replacement values for rows of the balance tables, so a designer can try a tuning without a
// rebuild. The host reads them from files; nothing here touches a file. Installed before the
// scene is built and kept for the whole run; with none installed every table is the built-in one.
struct MonsterOverride {
    std::optional<int> hp;
    std::optional<int> exp;
    std::optional<uint64_t> gold;
};

struct TableOverrides {
    std::map<int, uint64_t> item_upgrade_gold;           // by level
    std::map<int, uint64_t> normal_magic_level_up_gold;  // by level
    std::map<int, uint64_t> meteor_level_up_gold;        // by level
    std::map<int, uint32_t> player_level_up_exp;         // by level
    std::map<int, MonsterOverride> bosses;               // by stage
    std::map<int, MonsterOverride> pools;                // the tier-1 values, by stage
};

// The levels each level-indexed table has.
struct TableLevels {
    int first;
    int last;
};
inline constexpr TableLevels kItemUpgradeLevels{0, 99};
inline constexpr TableLevels kNormalMagicLevels{0, 99};
inline constexpr TableLevels kMeteorLevels{1, 9};
inline constexpr TableLevels kPlayerLevels{1, 100};

void set_table_overrides(const TableOverrides& overrides);
void clear_table_overrides();
// Null while the built-in tables are in use.
const TableOverrides* table_overrides();

// The roster with the overrides applied; empty while there are none.
std::span<const BossEntry> overridden_bosses();
std::span<const StagePool> overridden_pools();

}  // namespace skr
