/*
 * Checks the chest rules as plain functions, without a scene: what a chest holds, how many hit
 * points it has, and whether a collection of amulets is complete. The content draw receives its
 * random source as a function, so a scripted one can fix each roll and record the range asked for.
 * A case therefore checks the result and also how the rule reached it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/scene/monsters/treasure_chest_rules.h"
#include "game/state/monster_record.h"
#include "rules/scripted_random.h"

namespace skr {
namespace {

// previous_kind is the kind of monster whose place the chest takes; it decides between the boss
// rules and the ordinary ones. For ordinary monsters what counts is the gap player_level -
// monster_level.
struct ContentCase {
    const char* what;
    int previous_kind;
    int stage;
    int player_level;
    int monster_level;
    bool all_owned;
    std::vector<int> draws;  // empty: the content is fixed and nothing may be drawn
    int expected;
};

class ChestContent : public ::testing::TestWithParam<ContentCase> {};

TEST_P(ChestContent, DrawsTheContentOfItsCase) {
    const ContentCase& c = GetParam();
    testing::ScriptedRandom random(c.draws);
    ChestContentInput in;
    in.previous_kind = c.previous_kind;
    in.stage = c.stage;
    in.player_level = c.player_level;
    in.monster_level = c.monster_level;
    in.all_amulets_owned = c.all_owned;
    EXPECT_EQ(draw_chest_content(in, random.fn()), c.expected) << c.what;
    // A scripted draw left over means the content was settled without the roll the case expects.
    // Each roll must also be asked for as 1 to 100, since the limits in the table only make sense
    // in that range.
    EXPECT_TRUE(random.all_used()) << c.what;
    for (const auto& range : random.ranges()) {
        EXPECT_EQ(range, std::make_pair(1, 100)) << c.what;
    }
}

constexpr int kBoss = kMonsterKindBoss;

// The rolls sit on the limits: for a boss 25 is the last amulet, 26 to 75 is gold, and 76 starts
// the crystals. Bosses of stages 12, 15 and 21 have fixed content. For ordinary monsters a gap of
// 11 - 5 = 6 still draws, while 12 - 5 = 7 gives gold at once. An amulet roll turns into gold when
// all are owned, but the stage 12 boss gives its amulet even then.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChestContent,
    ::testing::Values(
        ContentCase{"stage 12 boss: amulet", kBoss, 12, 5, 9, false, {}, kChestAmulet},
        ContentCase{
            "stage 12 boss: amulet even with all owned", kBoss, 12, 5, 9, true, {}, kChestAmulet},
        ContentCase{"stage 15 boss: scroll", kBoss, 15, 5, 9, false, {}, kChestScroll},
        ContentCase{"stage 21 boss: coupon", kBoss, 21, 5, 9, false, {}, kChestCoupon},
        ContentCase{"boss, roll 25: amulet", kBoss, 13, 40, 9, false, {25}, kChestAmulet},
        ContentCase{"boss, roll 25, all owned: gold", kBoss, 13, 40, 9, true, {25}, kChestGold},
        ContentCase{"boss, roll 26: gold", kBoss, 13, 40, 9, false, {26}, kChestGold},
        ContentCase{"boss, roll 75: gold", kBoss, 13, 40, 9, false, {75}, kChestGold},
        ContentCase{"boss, roll 76: crystals", kBoss, 13, 40, 9, false, {76}, kChestCrystals},
        ContentCase{
            "boss chest ignores the level gap", kBoss, 33, 90, 9, false, {100}, kChestCrystals},
        ContentCase{"ordinary, 3 above, roll 1: amulet", 4, 13, 8, 5, false, {1}, kChestAmulet},
        ContentCase{"ordinary, below the monster, roll 90: crystals",
                    4,
                    13,
                    2,
                    9,
                    false,
                    {90},
                    kChestCrystals},
        ContentCase{"ordinary, 4 above, roll 15: amulet", 4, 13, 9, 5, false, {15}, kChestAmulet},
        ContentCase{
            "ordinary, 6 above, roll 15, all owned: gold", 4, 13, 11, 5, true, {15}, kChestGold},
        ContentCase{"ordinary, 6 above, roll 99: gold, never crystals",
                    4,
                    13,
                    11,
                    5,
                    false,
                    {99},
                    kChestGold},
        ContentCase{"ordinary, 7 above: gold without a draw", 4, 13, 12, 5, false, {}, kChestGold},
        ContentCase{"ordinary, 10 above: gold without a draw", 4, 13, 15, 5, false, {}, kChestGold},
        ContentCase{"ordinary on stage 12 is not the boss chest",
                    4,
                    12,
                    5,
                    5,
                    false,
                    {80},
                    kChestCrystals}));

// Strength and health act as percentages added together, and the division truncates. Strength 5
// alone gives 10 * 105 / 100 = 10, tripled to 30; with health 7 it is 10 * 112 / 100 = 11, tripled
// to 33.
TEST(ChestHitPoints, ThreeTimesTheWeaponWithStrengthAndHealth) {
    EXPECT_EQ(chest_hit_points(10, 5, 0), 30);
    EXPECT_EQ(chest_hit_points(10, 5, 7), 33);
    EXPECT_EQ(chest_hit_points(2, 0, 0), 6);
    // Truncation before tripling: 7 * 101 / 100 = 7, not 7.07 * 3 = 21.21 -> 21.
    EXPECT_EQ(chest_hit_points(7, 1, 0), 21);
}

// The largest int must stay at the limit instead of wrapping round. With max / 4 the tripled
// result fits an int, but multiplying by 100 on the way does not, so the steps in between need a
// wider type.
TEST(ChestHitPoints, AHugeWeaponDoesNotWrapToFewerPoints) {
    const int max = std::numeric_limits<int>::max();
    EXPECT_EQ(chest_hit_points(max, 500, 7), max);
    EXPECT_GT(chest_hit_points(max / 4, 0, 0), 0);
}

// The gaps are placed at both ends of the table, [9][4] and [0][0], so a loop that stops early or
// starts late is caught. A count of 3 is as good as 1: only zero means missing.
TEST(OwnsEveryAmulet, OneMissingAmuletIsEnoughToSayNo) {
    AmuletCounts counts{};
    for (auto& slots : counts) slots.fill(1);
    EXPECT_TRUE(owns_every_amulet(counts));
    counts[9][4] = 0;
    EXPECT_FALSE(owns_every_amulet(counts));
    counts[9][4] = 3;
    counts[0][0] = 0;
    EXPECT_FALSE(owns_every_amulet(counts));
}

}  // namespace
}  // namespace skr
