/*
 * Checks the gold and exp tables by index: known entries, the borders, and properties that must
 * hold along a whole table. The lookup functions are wrapped in one common signature and listed
 * with their valid range, so the same loops can run over all of them. Some tables count levels,
 * while others take stage ids, whose two digits are world and area. An index outside a table reads
 * as 0 instead of failing.
 */
#include "game/tables/value_return.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skr {
namespace {

using Lookup = std::function<uint64_t(int)>;

// A lookup with its inclusive range of valid indices. A first index of 11 also marks a table as
// indexed by stage id, and the later tests rely on that.
struct TableUnderTest {
    const char* name;
    Lookup lookup;
    int first;
    int last;
};

// The list is built on the first call and lives until the program ends, so references to it and to
// its lookups stay valid. The exp lookup goes through a lambda that widens its result to uint64_t.
const std::vector<TableUnderTest>& all_tables() {
    static const std::vector<TableUnderTest> tables = {
        {"item_upgrade_gold", ValueReturn::return_item_upgrade_gold, 0, 99},
        {"normal_magic_level_up_gold", ValueReturn::return_normal_magic_level_up_gold, 0, 99},
        {"meteor_level_up_gold", ValueReturn::return_meteor_level_up_gold, 1, 9},
        {"player_level_up_exp",
         [](int i) { return uint64_t{ValueReturn::return_player_level_up_exp(i)}; }, 1, 100},
        {"chest_box_gold", ValueReturn::return_chest_box_gold, 11, 74},
        {"tab_gold", ValueReturn::return_tab_gold, 11, 74},
        {"store_gold", ValueReturn::return_store_gold, 11, 74},
    };
    return tables;
}

// Names the table by text, which must match a name in all_tables().
struct IndexCase {
    const char* table;
    int index;
    uint64_t expected;
};

// Returns a reference, so the fallback has to be static as well. An unknown name is reported as a
// failure and still gives a callable lookup, which lets the remaining cases run.
const Lookup& lookup_named(const std::string& name) {
    for (const TableUnderTest& t : all_tables()) {
        if (name == t.name) {
            return t.lookup;
        }
    }
    ADD_FAILURE() << "no table " << name;
    static const Lookup none = [](int) { return uint64_t{0}; };
    return none;
}

// Takes the first and last entry of each table and the indices just outside. The lower border
// differs: the upgrade and spell tables start at 0, the meteor and exp tables at 1, and the stage
// tables at 11.
TEST(ValueReturnTest, ReadsEveryTableAtItsEdgesAndZeroOutside) {
    const IndexCase cases[] = {
        {"item_upgrade_gold", 0, 30},
        {"item_upgrade_gold", 99, 4100000000000000000ULL},
        {"item_upgrade_gold", 100, 0},
        {"item_upgrade_gold", -1, 0},
        {"normal_magic_level_up_gold", 0, 5},
        {"normal_magic_level_up_gold", 99, 7600000000000ULL},
        {"normal_magic_level_up_gold", 100, 0},
        {"normal_magic_level_up_gold", -1, 0},
        {"meteor_level_up_gold", 0, 0},
        {"meteor_level_up_gold", 1, 432300000000000ULL},
        {"meteor_level_up_gold", 9, 4100000000000000000ULL},
        {"meteor_level_up_gold", 10, 0},
        {"meteor_level_up_gold", -1, 0},
        {"player_level_up_exp", 0, 0},
        {"player_level_up_exp", 1, 720},
        {"player_level_up_exp", 99, 143130},
        {"player_level_up_exp", 100, 143130},
        {"player_level_up_exp", 101, 0},
        {"player_level_up_exp", -1, 0},
        {"chest_box_gold", 10, 0},
        {"chest_box_gold", 11, 100},
        {"chest_box_gold", 74, 94300000000000000ULL},
        {"chest_box_gold", 75, 0},
        {"chest_box_gold", -11, 0},
        {"tab_gold", 10, 0},
        {"tab_gold", 11, 1},
        {"tab_gold", 74, 1300000000000000ULL},
        {"tab_gold", 75, 0},
        {"tab_gold", -1, 0},
        {"store_gold", 10, 0},
        {"store_gold", 11, 200},
        {"store_gold", 74, 4100000000000000000ULL},
        {"store_gold", 75, 0},
        {"store_gold", -1, 0},
    };
    for (const IndexCase& c : cases) {
        EXPECT_EQ(lookup_named(c.table)(c.index), c.expected) << c.table << "(" << c.index << ")";
    }
}

TEST(ValueReturnTest, ExtremeIndicesReadAsZero) {
    // The range test must not overflow on the far ends of int.
    for (const TableUnderTest& t : all_tables()) {
        // Subtracting a first index of 11 from INT_MIN would already be signed overflow. -100 and
        // 1000 are ordinary indices outside every table.
        for (int index : {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1, -100, 1000}) {
            EXPECT_EQ(t.lookup(index), 0u) << t.name << "(" << index << ")";
        }
    }
}

// From index 4 on, the price depends on index / 4: 4 to 7 cost 66 and 8 starts the next step at
// 228. The first block is split, since index 0 costs 5 and 1 to 3 cost 12. The pairs 35/36, 67/68
// and 95/96 sit on either side of a step.
TEST(ValueReturnTest, SpellPriceStepsEveryFourLevels) {
    const IndexCase cases[] = {
        {"normal_magic_level_up_gold", 1, 12},
        {"normal_magic_level_up_gold", 3, 12},
        {"normal_magic_level_up_gold", 4, 66},
        {"normal_magic_level_up_gold", 7, 66},
        {"normal_magic_level_up_gold", 8, 228},
        {"normal_magic_level_up_gold", 35, 208000},
        {"normal_magic_level_up_gold", 36, 650000},
        {"normal_magic_level_up_gold", 67, 1200000000ULL},
        {"normal_magic_level_up_gold", 68, 4000000000ULL},
        {"normal_magic_level_up_gold", 95, 3700000000000ULL},
        {"normal_magic_level_up_gold", 96, 7600000000000ULL},
    };
    for (const IndexCase& c : cases) {
        EXPECT_EQ(lookup_named(c.table)(c.index), c.expected) << c.table << "(" << c.index << ")";
    }
}

// Ids jump from 15 to 21 between worlds, and the two chest entries on either side, 10400 and
// 30300, catch a row that is shifted by one area.
TEST(ValueReturnTest, StageTablesFollowTheWorldAreaGrid) {
    const IndexCase cases[] = {
        {"chest_box_gold", 15, 10400},         {"chest_box_gold", 21, 30300},
        {"chest_box_gold", 43, 8900000000ULL}, {"tab_gold", 25, 35700},
        {"tab_gold", 61, 392900000000ULL},     {"store_gold", 35, 1500000000ULL},
        {"store_gold", 52, 4500000000000ULL},  {"store_gold", 71, 128900000000000000ULL},
    };
    for (const IndexCase& c : cases) {
        EXPECT_EQ(lookup_named(c.table)(c.index), c.expected) << c.table << "(" << c.index << ")";
    }
}

// Division and remainder split the id: 43 gives world 4 and area 3, while 16 fails on area 6.
// Negative ids fail too, because their quotient is never 1 or more.
bool is_stage_id(int id) { return id / 10 >= 1 && id / 10 <= 7 && id % 10 >= 1 && id % 10 <= 5; }

TEST(ValueReturnTest, IdsThatAreNoStageHoldZeroAndEveryStagePays) {
    for (const TableUnderTest& t : all_tables()) {
        // Leaves only the tables indexed by stage; the others have no gaps inside their range.
        if (t.first != 11) {
            continue;
        }
        // Of these 64 ids, 34 are stages and must pay something. The other 30, such as 16 to 20,
        // are gaps inside the range and must read as 0.
        for (int id = 11; id <= 74; ++id) {
            if (is_stage_id(id)) {
                EXPECT_GT(t.lookup(id), 0u) << t.name << "(" << id << ")";
            } else {
                EXPECT_EQ(t.lookup(id), 0u) << t.name << "(" << id << ")";
            }
        }
    }
}

TEST(ValueReturnTest, PricesAndRewardsNeverFallAlongATable) {
    // A mistyped entry in a long table shows up as a dip.
    for (const TableUnderTest& t : all_tables()) {
        uint64_t previous = 0;
        for (int i = t.first; i <= t.last; ++i) {
            // The gaps between worlds hold 0, so after 10400 at stage 15 the 0 at 16 would count
            // as a dip.
            if (t.first == 11 && !is_stage_id(i)) {
                continue;
            }
            const uint64_t value = t.lookup(i);
            // Equal neighbours are allowed: spell prices stay level within a step, and the last
            // two exp entries are both 143130.
            EXPECT_GE(value, previous) << t.name << "(" << i << ")";
            previous = value;
        }
    }
}

}  // namespace
}  // namespace skr
