/*
 * Checks the reward rules as plain functions, without a scene: the wealth bonus on gold, the
 * experience gained from a kill, the plan made for each kind of monster, and the odds of a chest.
 * The plan tests share one input built by kill() and change only the fields they are about.
 * Randomness comes from a scripted source that hands out queued draws and records each requested
 * range, so a test also sees when a rule draws something it should not.
 */
#include "game/scene/monsters/reward_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "game/format/gold_format.h"
#include "game/tables/amulet_catalogue.h"
#include "scripted_random.h"

namespace skr {
namespace {

using skr::testing::ScriptedRandom;

// Each wealth point adds two percent, computed in float and cut off rather than rounded: 49 gold
// with one point is 49.98 and pays 49. Changing to double or to rounding would alter the amounts
// below.
TEST(WealthBonus, SinglePrecisionAndTruncated) {
    struct Case {
        uint64_t gold;
        int wealth;
        uint64_t expected;
    };
    // Between 2^26 and 2^27 neighbouring floats are 8 apart, so 123456789 lies between 123456784
    // and 123456792 and goes to the nearer, upper one.
    const Case cases[] = {
        {100, 0, 100},
        {100, 1, 102},
        {100, 4, 108},
        {100, 6, 112},
        {0, 6, 0},
        {49, 1, 49},  // 49.98 truncates
        // A float keeps 24 bits: 123456789 becomes 123456792 even without a bonus.
        {123456789, 0, 123456792},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gold_with_wealth_bonus(c.gold, c.wealth), c.expected)
            << c.gold << " with wealth " << c.wealth;
    }
}

TEST(WealthBonus, FromTheAmuletCounts) {
    AmuletCounts amulets{};
    // One amulet in four of the five slots gives 4 points, so 100 gold pays 108.
    amulets[static_cast<int>(AmuletKind::wealth)] = {1, 1, 1, 1, 0};
    EXPECT_EQ(gold_with_wealth_bonus(100, amulet_value(amulets, AmuletKind::wealth)), 108u);
    // Filling the last slot completes the set and jumps from 4 points to 6. Owning three of that
    // amulet adds nothing beyond the first.
    amulets[static_cast<int>(AmuletKind::wealth)][4] = 3;
    EXPECT_EQ(gold_with_wealth_bonus(100, amulet_value(amulets, AmuletKind::wealth)), 112u);
}

// A player state, the experience of one kill, and the state that must result. The two flags are
// separate because experience can be saved without a level being gained.
struct ExpCase {
    const char* what;
    ExperienceState before;
    int monster_exp;
    ExperienceState after;
    bool saved;
    bool leveled;
};

// GoogleTest finds this by its name and prints the case's label instead of the raw bytes of the
// struct.
void PrintTo(const ExpCase& c, std::ostream* os) { *os << c.what; }

class Experience : public ::testing::TestWithParam<ExpCase> {};

// A reward raises the level by one at most. With 700 of 720 and 40 gained, the sum 740 reaches the
// requirement: 20 carry over, the next requirement is 1080 and one stat point is added. With 2000
// gained, 1980 are left, which is more than 1080, yet the level stops at 2. Reaching level 100
// fills the bar to the requirement and drops the surplus.
TEST_P(Experience, OneLevelPerReward) {
    const ExpCase& c = GetParam();
    const ExperienceGain got = gain_experience(c.before, c.monster_exp);
    EXPECT_EQ(got.after.player_level, c.after.player_level) << c.what;
    EXPECT_EQ(got.after.player_exp, c.after.player_exp) << c.what;
    EXPECT_EQ(got.after.next_level_exp, c.after.next_level_exp) << c.what;
    EXPECT_EQ(got.after.stat_points, c.after.stat_points) << c.what;
    // False only when a level 100 player's bar is already full: nothing changes, so nothing needs
    // saving.
    EXPECT_EQ(got.exp_saved, c.saved) << c.what;
    EXPECT_EQ(got.leveled_up, c.leveled) << c.what;
}

// States: level, exp, next_level_exp, stat_points.
INSTANTIATE_TEST_SUITE_P(
    Cases, Experience,
    ::testing::Values(
        ExpCase{"below the requirement", {1, 0, 720, 0}, 100, {1, 100, 720, 0}, true, false},
        ExpCase{"level 2 with a surplus of 20", {1, 700, 720, 3}, 40, {2, 20, 1080, 4}, true, true},
        ExpCase{"exactly the requirement", {1, 0, 720, 0}, 720, {2, 0, 1080, 1}, true, true},
        ExpCase{"a surplus past the next requirement stays",
                {1, 700, 720, 0},
                2000,
                {2, 1980, 1080, 1},
                true,
                true},
        ExpCase{"level 99 to 100 keeps a full bar",
                {99, 143000, 143130, 0},
                500,
                {100, 143130, 143130, 1},
                true,
                true},
        ExpCase{"level 100 saves nothing more",
                {100, 143130, 143130, 5},
                500,
                {100, 143130, 143130, 5},
                false,
                false},
        ExpCase{"level 100 below the requirement still counts",
                {100, 0, 143130, 0},
                10,
                {100, 10, 143130, 0},
                true,
                false}));

TEST(Experience, ALeftoverSurplusLevelsAgainOnTheNextReward) {
    ExperienceGain first = gain_experience({1, 700, 720, 0}, 2000);
    ASSERT_TRUE(first.leveled_up);
    // A reward of 0 is enough, since the 1980 carried over already exceed 1080: 900 remain and
    // level 3 begins.
    const ExperienceGain second = gain_experience(first.after, 0);
    EXPECT_TRUE(second.leveled_up);
    EXPECT_EQ(second.after.player_level, 3);
    EXPECT_EQ(second.after.player_exp, 900);
    EXPECT_EQ(second.after.next_level_exp, 1280);
    EXPECT_EQ(second.after.stat_points, 2);
}

TEST(Experience, BarFill) {
    // The scale is taken after any level gain. 360 of 720 is half; 700 plus 560 passes 720 and
    // leaves 540 of 1080, again half. At level 100 a full bar stays at exactly 1.
    EXPECT_FLOAT_EQ(gain_experience({1, 0, 720, 0}, 360).exp_fill_scale, 0.5f);
    EXPECT_FLOAT_EQ(gain_experience({1, 700, 720, 0}, 560).exp_fill_scale, 0.5f);
    EXPECT_EQ(gain_experience({100, 143130, 143130, 0}, 1).exp_fill_scale, 1.0f);
}

// The common input for a kill. Its numbers are picked to show effects: 40 experience takes the
// player from 700 past 720 to level 2 with 20 left, and 100 gold with 4 wealth points becomes 108.
// In these tests kind 0 is the boss, 11 the chest, and 1 to 3 are ordinary monsters.
RewardInput kill(int kind) {
    RewardInput in;
    in.monster_kind = kind;
    in.monster_exp = 40;
    in.monster_gold = 100;
    in.player = {1, 700, 720, 0};
    in.crystals = 10;
    in.wealth_value = 4;
    return in;
}

TEST(PlayerRewards, OrdinaryMonsterPaysExperienceAndACoin) {
    ScriptedRandom random;
    const RewardPlan plan = plan_player_rewards(kill(3), random.fn());
    EXPECT_EQ(plan.kind, RewardKind::ordinary);
    EXPECT_TRUE(plan.experience.leveled_up);
    EXPECT_EQ(plan.experience.after.player_exp, 20);
    EXPECT_TRUE(plan.throw_coin);
    EXPECT_EQ(plan.coin_gold, 108u);
    EXPECT_EQ(plan.coin_text, "108");
    EXPECT_FALSE(plan.open_share_menu);
    // The plan carries the player's new crystal total, not the gain; with none on the monster it
    // stays at 10 and needs no save.
    EXPECT_EQ(plan.crystals, 10);
    EXPECT_FALSE(plan.crystals_saved);
    EXPECT_EQ(plan.notice, 0);
    // An ordinary kill must not ask for a random number, not even one it ignores.
    EXPECT_TRUE(random.ranges().empty());
}

TEST(PlayerRewards, CoinTextShortensLargeAmounts) {
    RewardInput in = kill(2);
    in.monster_gold = 12345;
    // Without a bonus the amount stays 12345, so the expected text depends on the shortening
    // alone.
    in.wealth_value = 0;
    ScriptedRandom random;
    EXPECT_EQ(plan_player_rewards(in, random.fn()).coin_text, "12.3K");
    in.monster_gold = 0;
    EXPECT_EQ(plan_player_rewards(in, random.fn()).coin_text, "0");
}

TEST(PlayerRewards, OrdinaryMonsterWithCrystals) {
    RewardInput in = kill(1);
    in.monster_crystals = 5;
    ScriptedRandom random;
    const RewardPlan plan = plan_player_rewards(in, random.fn());
    // The 10 the player owned plus the monster's 5.
    EXPECT_EQ(plan.crystals, 15);
    EXPECT_TRUE(plan.crystals_saved);
}

TEST(PlayerRewards, BossPaysExperienceThenOffersItsGoldForASharing) {
    RewardInput in = kill(0);
    in.monster_crystals = 100;
    ScriptedRandom random;
    const RewardPlan plan = plan_player_rewards(in, random.fn());
    EXPECT_EQ(plan.kind, RewardKind::boss);
    EXPECT_TRUE(plan.experience.leveled_up);
    EXPECT_TRUE(plan.open_share_menu);
    EXPECT_FALSE(plan.throw_coin);
    EXPECT_EQ(plan.coin_gold, 0u);
    // Still 10 and not 110: the boss's crystals, like its gold, are held back for the share, while
    // the experience is paid at once.
    EXPECT_EQ(plan.crystals, 10);
    EXPECT_FALSE(plan.crystals_saved);
}

// One chest content with the draws it may use and the plan it must give. The kind and slot are -1
// for contents that hold no amulet.
struct ChestCase {
    const char* what;
    int content;
    bool auto_staff;
    std::vector<int> draws;
    int notice;
    int content_after;
    int crystals_after;  // the record's monster_crystals
    uint64_t coin_gold;
    int amulet_kind;
    int amulet_slot;
};

void PrintTo(const ChestCase& c, std::ostream* os) { *os << c.what; }

class ChestRewards : public ::testing::TestWithParam<ChestCase> {};

TEST_P(ChestRewards, ContentBecomesANotice) {
    const ChestCase& c = GetParam();
    RewardInput in = kill(11);
    // Without experience the player stays at 700, so any change or save of it would have to come
    // from the chest.
    in.monster_exp = 0;
    // Gold and crystals are filled in only for the content that uses them; 1000 gold with 4 wealth
    // points gives the expected 1080.
    in.monster_gold = c.content == 2 ? 1000 : 0;
    in.monster_crystals = c.content == 3 ? 5 : 0;
    in.chest_content = c.content;
    in.auto_staff = c.auto_staff;
    ScriptedRandom random(c.draws);
    const RewardPlan plan = plan_player_rewards(in, random.fn());
    EXPECT_EQ(plan.kind, RewardKind::chest) << c.what;
    EXPECT_EQ(plan.notice, c.notice) << c.what;
    // The content may change on the way: a scroll, 4, for a player who has the staff turns into
    // crystals, 3, and the plan sets 5 of them though the input had none.
    EXPECT_EQ(plan.chest_content, c.content_after) << c.what;
    EXPECT_EQ(plan.monster_crystals, c.crystals_after) << c.what;
    EXPECT_EQ(plan.coin_gold, c.coin_gold) << c.what;
    EXPECT_EQ(plan.reward_amulet_kind, c.amulet_kind) << c.what;
    EXPECT_EQ(plan.reward_amulet_slot, c.amulet_slot) << c.what;
    EXPECT_FALSE(plan.throw_coin) << c.what;
    EXPECT_FALSE(plan.experience.exp_saved) << c.what;
    EXPECT_EQ(plan.experience.after.player_exp, 700) << c.what;
    // Draws left in the queue would mean the rule asked for fewer numbers than the case expects.
    EXPECT_TRUE(random.all_used()) << c.what;
    // The order matters as much as the ranges: the kind is drawn first from 0 to 9, then the slot
    // from 0 to 4, so draws 7 and 3 mean kind 7, slot 3.
    if (c.content == 1) {
        const std::vector<std::pair<int, int>> ranges = {{0, 9}, {0, 4}};
        EXPECT_EQ(random.ranges(), ranges) << c.what;
    }
}

// An unknown content, 9, is kept in the plan but shows no notice, just like an empty chest.
INSTANTIATE_TEST_SUITE_P(
    Contents, ChestRewards,
    ::testing::Values(ChestCase{"amulet", 1, false, {7, 3}, 1, 1, 0, 0, 7, 3},
                      ChestCase{
                          "gold with four wealth amulets", 2, false, {}, 2, 2, 0, 1080, -1, -1},
                      ChestCase{"crystals", 3, false, {}, 3, 3, 5, 0, -1, -1},
                      ChestCase{"scroll", 4, false, {}, 4, 4, 0, 0, -1, -1},
                      ChestCase{"scroll for a staff owner", 4, true, {}, 3, 3, 5, 0, -1, -1},
                      ChestCase{"coupon", 5, false, {}, 5, 5, 0, 0, -1, -1},
                      ChestCase{"empty", 0, false, {}, 0, 0, 0, 0, -1, -1},
                      ChestCase{"unknown", 9, false, {}, 0, 9, 0, 0, -1, -1}));

TEST(ChestFollowsKill, LuckRaisesTheThreshold) {
    AmuletCounts amulets{};
    // A lambda, so that each call counts the amulets as they are at that moment and sees the
    // changes made between the checks.
    auto luck = [&] { return amulet_value(amulets, AmuletKind::luck); };
    // The threshold itself still wins: without luck a draw of 100 brings a chest and 101 does not.
    // Four luck amulets move the limit to 160 and the full set to 200.
    EXPECT_TRUE(chest_follows_kill(12, luck(), 100));
    EXPECT_FALSE(chest_follows_kill(12, luck(), 101));
    amulets[static_cast<int>(AmuletKind::luck)] = {1, 1, 1, 1, 0};
    EXPECT_TRUE(chest_follows_kill(35, luck(), 160));
    EXPECT_FALSE(chest_follows_kill(35, luck(), 161));
    amulets[static_cast<int>(AmuletKind::luck)][4] = 1;
    EXPECT_TRUE(chest_follows_kill(74, luck(), 200));
    EXPECT_FALSE(chest_follows_kill(74, luck(), 201));
    // Never on the first stage, whatever the luck.
    EXPECT_FALSE(chest_follows_kill(11, luck(), 1));
}

}  // namespace
}  // namespace skr
