/*
 * Exercises values laid over the built-in game tables. The test reads a few built-in numbers,
 * installs one set of overrides, and reads again through the ordinary lookups, so both the listed
 * and the unlisted values are compared. It then clears the overrides and expects the built-in
 * numbers back.
 */
#include "game/tables/table_overrides.h"

#include <gtest/gtest.h>

#include "game/tables/monster_draw.h"
#include "game/tables/monster_roster.h"
#include "game/tables/value_return.h"

namespace skr {
namespace {

// Overrides are process-wide: every test leaves the built-in tables in place.
class TableOverridesTest : public ::testing::Test {
  protected:
    // GoogleTest runs TearDown even when a fatal assertion ends the body early, so overrides
    // cannot leak into the next test if the clear in the body was not reached.
    void TearDown() override { clear_table_overrides(); }
};

TEST_F(TableOverridesTest, ListedRowsChangeAndEveryOtherRowKeepsItsBuiltInValue) {
    const uint64_t weapon_5 = ValueReturn::return_item_upgrade_gold(5);
    const uint32_t exp_99 = ValueReturn::return_player_level_up_exp(99);
    const int queen_fly_hp = find_boss(12)->hp;
    // Copied by value before the overrides go in, so these numbers stay the built-in ones to
    // compare with later.
    const StagePool pool_13 = *find_pool(13);

    TableOverrides o;
    // Pairs are {level, value}. Levels 0 and 99 are the two ends of the upgrade table, since level
    // 100 yields 0 below.
    o.item_upgrade_gold = {{0, 24}, {99, 7}};
    o.normal_magic_level_up_gold = {{3, 11}};
    o.meteor_level_up_gold = {{9, 5}};
    o.player_level_up_exp = {{1, 500}, {100, 9}};
    // One field of a row is set at a time. The boss keeps its built-in exp of 560 while its hp
    // becomes 1000.
    o.bosses[12].hp = 1000;
    o.bosses[75].gold = 77;
    o.pools[13].exp = 90;
    set_table_overrides(o);

    const struct {
        const char* what;
        uint64_t got;
        uint64_t want;
    } cases[] = {
        {"weapon level 0", ValueReturn::return_item_upgrade_gold(0), 24},
        {"weapon level 99", ValueReturn::return_item_upgrade_gold(99), 7},
        {"weapon level 5 (not listed)", ValueReturn::return_item_upgrade_gold(5), weapon_5},
        {"weapon level 100 (no such level)", ValueReturn::return_item_upgrade_gold(100), 0},
        {"spell level 3", ValueReturn::return_normal_magic_level_up_gold(3), 11},
        {"meteor level 9", ValueReturn::return_meteor_level_up_gold(9), 5},
        {"exp level 1", ValueReturn::return_player_level_up_exp(1), 500},
        {"exp level 100", ValueReturn::return_player_level_up_exp(100), 9},
        {"exp level 99 (not listed)", ValueReturn::return_player_level_up_exp(99), exp_99},
        {"Queen Fly's HP", static_cast<uint64_t>(find_boss(12)->hp), 1000},
        {"Queen Fly's exp (not listed)", static_cast<uint64_t>(find_boss(12)->exp), 560},
        {"the final boss's gold", find_boss(75)->gold, 77},
        {"stage 13's pool exp", static_cast<uint64_t>(find_pool(13)->exp), 90},
        {"stage 13's pool HP (not listed)", static_cast<uint64_t>(find_pool(13)->hp),
         static_cast<uint64_t>(pool_13.hp)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
    // A tier-3 monster of the pool gets three times the changed tier-1 value.
    MonsterRecord record;
    // The pool's exp is 90 here, so 90 * 3 = 270 shows that the record is built from the changed
    // pool.
    fill_pool_record(record, pool_for_stage(13), 5);
    EXPECT_EQ(record.monster_exp, 270);
    // Overrides edit existing rows; the boss list neither grows nor shrinks.
    EXPECT_EQ(built_in_bosses().size(), all_bosses().size());

    // Clearing takes effect at once on the same lookups: weapon level 0 goes from 24 back to 30.
    clear_table_overrides();
    EXPECT_EQ(ValueReturn::return_item_upgrade_gold(0), 30u);
    EXPECT_EQ(find_boss(12)->hp, queen_fly_hp);
    EXPECT_EQ(find_pool(13)->exp, pool_13.exp);
    EXPECT_EQ(table_overrides(), nullptr);
}

}  // namespace
}  // namespace skr
