/*
 * Answers what an upgrade costs, how much experience a level asks for and which gold amounts
 * belong to a stage, from tables fixed at compile time. Level lookups try the designer's
 * replacements first and then the built-in table; stage lookups have no replacements. Built-in
 * lookups go through read_table, which gives 0 outside the table, so a caller has to take that 0
 * as "no entry" and not as a free purchase. Spell prices and stage amounts are written compactly
 * and expanded by expand_runs and by_stage_id into arrays that can be indexed directly.
 */
#include "game/tables/value_return.h"

#include <array>
#include <cstddef>

#include "game/tables/table_overrides.h"

namespace skr {
namespace {

// Unsigned range test: a negative index wraps far past the end and reads as out of range.
template <typename T, size_t N>
T read_table(const std::array<T, N>& table, int index, int first) {
    // Both operands are converted before the subtraction, so no index can overflow a signed int.
    // In the meteor table, which starts at 1, level 9 gives offset 8, the last entry, while level
    // 0 gives 4294967295 and reads as 0.
    const unsigned offset = static_cast<unsigned>(index) - static_cast<unsigned>(first);
    return offset < N ? table[offset] : T{0};
}

// A designer's replacement for one entry, when the run has one.
template <typename T>
std::optional<T> overridden(std::map<int, T> TableOverrides::*table, int index) {
    const TableOverrides* o = table_overrides();
    if (!o) return std::nullopt;
    // A missing level ends in nullopt, which stays distinct from a replacement whose value is 0.
    const auto it = (o->*table).find(index);
    if (it == (o->*table).end()) return std::nullopt;
    // The level is not compared with the built-in table's range, so a replacement for a level that
    // table lacks is returned as well.
    return it->second;
}

// Levels 0..99, four to a line.
// clang-format off
constexpr std::array<uint64_t, 100> kItemUpgradeGold = {
    30, 45, 60, 116,
    174, 232, 404, 606,
    808, 1200, 1900, 2500,
    3900, 5800, 7800, 11800,
    17700, 23600, 37100, 55700,
    74300, 117800, 176700, 235600,
    369800, 554700, 739600, 1200000,
    1700000, 2300000, 3600000, 5500000,
    7200000, 11400000, 16900000, 22600000,
    33000000, 49500000, 66000000, 109100000,
    163700000, 218200000, 341100000, 511500000,
    682100000, 1100000000, 1500000000, 2200000000,
    3400000000, 5100000000, 6700000000, 10600000000,
    15800000000, 21100000000, 33000000000, 49300000000,
    66000000000, 105100000000, 157500000000, 210000000000,
    319200000000, 478600000000, 638300000000, 1000000000000,
    1500000000000, 2000000000000, 3200000000000, 4700000000000,
    6300000000000, 9900000000000, 14700000000000, 19600000000000,
    30800000000000, 46100000000000, 61400000000000, 96100000000000,
    144100000000000, 192100000000000, 292500000000000, 438800000000000,
    585100000000000, 931400000000000, 1400000000000000, 1900000000000000,
    2900000000000000, 4400000000000000, 5900000000000000, 9200000000000000,
    13800000000000000, 18300000000000000, 28600000000000000, 43000000000000000,
    57200000000000000, 89600000000000000, 134300000000000000, 179100000000000000,
    280000000000000000, 420000000000000000, 560000000000000000, 4100000000000000000,
};
// clang-format on

// Spell prices stay flat over runs of levels; each run is (first level, gold) and lasts until
// the next run's first level.
struct PriceRun {
    int first_level;
    uint64_t gold;
};

// Runs must stay in ascending order and begin at level 0, because expand_runs lets each later run
// overwrite the tail of the earlier ones. {1, 12} followed by {4, 66} means that levels 1 to 3
// cost 12 and level 4 is the first to cost 66.
constexpr PriceRun kNormalMagicRuns[] = {
    {0, 5ULL},
    {1, 12ULL},
    {4, 66ULL},
    {8, 228ULL},
    {12, 700ULL},
    {16, 2200ULL},
    {20, 6600ULL},
    {24, 20800ULL},
    {28, 66100ULL},
    {32, 208000ULL},
    {36, 650000ULL},
    {40, 2100000ULL},
    {44, 6300000ULL},
    {48, 18600000ULL},
    {52, 61300000ULL},
    {56, 191800000ULL},
    {60, 600000000ULL},
    {64, 1200000000ULL},
    {68, 4000000000ULL},
    {72, 12400000000ULL},
    {76, 39300000000ULL},
    {80, 119700000000ULL},
    {84, 375000000000ULL},
    {88, 1200000000000ULL},
    {92, 3700000000000ULL},
    {96, 7600000000000ULL},
};

constexpr std::array<uint64_t, 100> expand_runs() {
    std::array<uint64_t, 100> table{};
    for (const PriceRun& run : kNormalMagicRuns) {
        // Fills to the end of the table and leaves the trimming to the next run. Level 5 is
        // written as 5, then 12, then 66, and the run starting at 8 no longer reaches it. The last
        // run keeps levels 96 to 99.
        for (int level = run.first_level; level < 100; ++level) {
            table[level] = run.gold;
        }
    }
    return table;
}

// Evaluated at compile time, so a run with a negative first level would stop the build instead of
// writing outside the array.
constexpr std::array<uint64_t, 100> kNormalMagicLevelUpGold = expand_runs();

// Levels 1 to 9, the first entry being the price at level 1. Level 10, the cap in save_ranges.h,
// has no entry and reads as 0.
constexpr std::array<uint64_t, 9> kMeteorLevelUpGold = {
    432300000000000ULL,    1300000000000000ULL,    4200000000000000ULL,
    13200000000000000ULL,  41300000000000000ULL,   128800000000000000ULL,
    403000000000000000ULL, 1300000000000000000ULL, 4100000000000000000ULL,
};

// Levels 1..100; level 100 repeats level 99 so a capped character still has a finite target.
constexpr std::array<uint32_t, 100> kPlayerLevelUpExp = {
    720,    1080,   1280,   1390,   1460,  1530,  1610,  1690,   1770,   1860,   1950,   2050,
    2160,   2260,   2380,   2490,   2620,  2750,  2890,  3030,   3180,   3340,   3510,   3690,
    3870,   4060,   4270,   4480,   4700,  4940,  5190,  5450,   5720,   6000,   6300,   6620,
    6950,   7300,   7660,   8050,   8450,  8870,  9310,  9780,   10270,  10780,  11320,  11890,
    12480,  13100,  13760,  14450,  15170, 15930, 16730, 17560,  18440,  19360,  20330,  21350,
    22420,  23540,  24710,  25950,  27250, 28610, 30040, 31540,  33120,  34770,  36510,  38340,
    40250,  42270,  44380,  46600,  48930, 51380, 53940, 56640,  59470,  62450,  65570,  68850,
    72290,  75900,  79700,  83690,  87870, 92260, 96880, 101720, 106810, 112150, 117750, 123640,
    129820, 136310, 143130, 143130,
};

// Stage tables are written world by world (rows) and area by area (columns); stage 75 has no
// value of its own.
using StageGrid = std::array<std::array<uint64_t, 5>, 7>;

// The slots run from 11 to 74, 64 in all, including gaps between worlds such as 16 to 20. Those
// unused entries let a stage id become an index with one subtraction.
constexpr int kFirstStageSlot = 11;
constexpr int kLastStageSlot = 74;

// Flattens a grid onto the slots 11..74, leaving the ids that are no stage at 0.
constexpr std::array<uint64_t, kLastStageSlot - kFirstStageSlot + 1> by_stage_id(
    const StageGrid& grid) {
    // Zeroed first because the gaps are never written: id 20 sits at slot 9 and must read as 0.
    std::array<uint64_t, kLastStageSlot - kFirstStageSlot + 1> slots{};
    for (int world = 1; world <= 7; ++world) {
        for (int area = 1; area <= 5; ++area) {
            const int stage = world * 10 + area;
            // Skips stage 75, whose slot 64 would lie just past the end. The last 0 of each grid
            // is therefore never copied and only fills out its row.
            if (stage <= kLastStageSlot) {
                // Stage 23 takes grid[1][2] into slot 12; in the chest grid that is 284900.
                slots[stage - kFirstStageSlot] = grid[world - 1][area - 1];
            }
        }
    }
    return slots;
}

constexpr StageGrid kChestBoxGoldGrid = {{
    {100ULL, 200ULL, 1100ULL, 3400ULL, 10400ULL},
    {30300ULL, 93000ULL, 284900ULL, 857200ULL, 2500000ULL},
    {7600000ULL, 16100000ULL, 44900000ULL, 141100000ULL, 417800000ULL},
    {1200000000ULL, 3000000000ULL, 8900000000ULL, 26000000000ULL, 67400000000ULL},
    {192000000000ULL, 506000000000ULL, 1300000000000ULL, 3700000000000ULL, 10000000000000ULL},
    {27500000000000ULL, 74200000000000ULL, 210000000000000ULL, 570000000000000ULL,
     1500000000000000ULL},
    {2900000000000000ULL, 8000000000000000ULL, 21600000000000000ULL, 94300000000000000ULL, 0},
}};

constexpr StageGrid kTabGoldGrid = {{
    {1ULL, 3ULL, 15ULL, 48ULL, 148ULL},
    {433ULL, 1300ULL, 4000ULL, 12200ULL, 35700ULL},
    {108600ULL, 230000ULL, 641400ULL, 2000000ULL, 6000000ULL},
    {17100000ULL, 42900000ULL, 127100000ULL, 371400000ULL, 962900000ULL},
    {2800000000ULL, 7200000000ULL, 18600000000ULL, 52900000000ULL, 142900000000ULL},
    {392900000000ULL, 1100000000000ULL, 3000000000000ULL, 8100000000000ULL, 21400000000000ULL},
    {41400000000000ULL, 114300000000000ULL, 310000000000000ULL, 1300000000000000ULL, 0},
}};

constexpr StageGrid kStoreGoldGrid = {{
    {200ULL, 520ULL, 1800ULL, 5600ULL, 17500ULL},
    {53000ULL, 167000ULL, 530000ULL, 1700000ULL, 5200000ULL},
    {16300000ULL, 50900000ULL, 148400000ULL, 491000000ULL, 1500000000ULL},
    {4800000000ULL, 15200000000ULL, 47500000000ULL, 148300000000ULL, 472600000000ULL},
    {1400000000000ULL, 4500000000000ULL, 14200000000000ULL, 44200000000000ULL, 138300000000000ULL},
    {432300000000000ULL, 1300000000000000ULL, 4200000000000000ULL, 13200000000000000ULL,
     41400000000000000ULL},
    {128900000000000000ULL, 403000000000000000ULL, 1300000000000000000ULL, 4100000000000000000ULL,
     0},
}};

constexpr auto kChestBoxGold = by_stage_id(kChestBoxGoldGrid);
constexpr auto kTabGold = by_stage_id(kTabGoldGrid);
constexpr auto kStoreGold = by_stage_id(kStoreGoldGrid);

}  // namespace

// Level 7 is the fourth entry of the table's second line, 606. Level 100 lies past the last entry
// and gives 0 unless it is replaced.
uint64_t ValueReturn::return_item_upgrade_gold(int level) {
    if (const auto v = overridden(&TableOverrides::item_upgrade_gold, level)) return *v;
    return read_table(kItemUpgradeGold, level, 0);
}

uint64_t ValueReturn::return_normal_magic_level_up_gold(int level) {
    if (const auto v = overridden(&TableOverrides::normal_magic_level_up_gold, level)) return *v;
    return read_table(kNormalMagicLevelUpGold, level, 0);
}

uint64_t ValueReturn::return_meteor_level_up_gold(int level) {
    if (const auto v = overridden(&TableOverrides::meteor_level_up_gold, level)) return *v;
    return read_table(kMeteorLevelUpGold, level, 1);
}

// Without replacements, level 1 gives 720, levels 99 and 100 both give 143130, and levels 0 and
// 101 give 0.
uint32_t ValueReturn::return_player_level_up_exp(int level) {
    if (const auto v = overridden(&TableOverrides::player_level_up_exp, level)) return *v;
    return read_table(kPlayerLevelUpExp, level, 1);
}

// Ids 16 and 75 both give 0 by different routes: 16 falls on an unwritten gap, while 75 has offset
// 64 in a table of 64 entries.
uint64_t ValueReturn::return_chest_box_gold(int stage) {
    return read_table(kChestBoxGold, stage, kFirstStageSlot);
}

uint64_t ValueReturn::return_tab_gold(int stage) {
    return read_table(kTabGold, stage, kFirstStageSlot);
}

// Stage 74 gives 4100000000000000000, and five times that no longer fits in uint64_t, so a caller
// that multiplies or sums these amounts must mind the limit.
uint64_t ValueReturn::return_store_gold(int stage) {
    return read_table(kStoreGold, stage, kFirstStageSlot);
}

}  // namespace skr
