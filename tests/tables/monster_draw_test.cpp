/*
 * Checks how the next monster is chosen for a stage and how its record is filled. A stage's boss
 * comes first for as long as the BossBeaten callback says it is unbeaten; after that an ordinary
 * monster is drawn from the stage's pool. The record is both input and output: its old kind is the
 * one that must not repeat, and then its fields are overwritten. Scripted draws make the choices
 * exact and show how often randomness was asked for, while the last test uses a real generator.
 */
#include "game/tables/monster_draw.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace skr {
namespace {

// Hands out scripted draws and remembers every range it was asked for.
class ScriptedRandom {
  public:
    // The script holds raw results, which need not lie in the range that is asked for, so
    // out-of-range draws can be tested too.
    explicit ScriptedRandom(std::vector<int> draws) : draws_(std::move(draws)) {}

    // The returned function captures this and advances the shared position, so the ScriptedRandom
    // must outlive it, and two functions taken from one object would share the script.
    RandomInt fn() {
        return [this](int a, int b) {
            // Recorded before the script is checked, so calls() also counts a request that found
            // the script empty.
            ranges_.emplace_back(a, b);
            if (next_ >= draws_.size()) {
                ADD_FAILURE() << "ran out of scripted draws";
                // The low end of the range gives the caller a legal value after the failure has
                // been reported.
                return a;
            }
            return draws_[next_++];
        };
    }
    size_t calls() const { return ranges_.size(); }
    const std::vector<std::pair<int, int>>& ranges() const { return ranges_; }

  private:
    std::vector<int> draws_;
    size_t next_ = 0;
    std::vector<std::pair<int, int>> ranges_;
};

// Fixed answers for every stage: the first makes any existing boss appear, the second sends the
// choice on to the pool.
const BossBeaten kNoneBeaten = [](int) { return false; };
const BossBeaten kAllBeaten = [](int) { return true; };

TEST(MonsterDrawTest, NeverTheSameOrdinaryMonsterTwiceInARow) {
    struct DrawCase {
        int previous;
        std::vector<int> draws;
        int expected;
    };
    // With 2 as the previous kind, the draws 2, 2, 3 reject two repeats and settle on 3. Bosses
    // and chests have kinds of their own, so no pool kind can repeat them.
    const DrawCase cases[] = {
        {2, {2, 2, 3}, 3},
        {2, {1}, 1},
        {4, {4, 1}, 1},
        // After a boss or a chest the first draw stands, whatever it is.
        {kMonsterKindBoss, {2}, 2},
        {kMonsterKindChest, {4}, 4},
        {kMonsterKindChest, {1}, 1},
    };
    for (const DrawCase& c : cases) {
        ScriptedRandom random(c.draws);
        EXPECT_EQ(draw_pool_kind(4, c.previous, random.fn()), c.expected) << c.previous;
        // The call count must match the script length, which shows that drawing stops at the first
        // acceptable kind.
        EXPECT_EQ(random.calls(), c.draws.size()) << c.previous;
        for (const auto& range : random.ranges()) {
            // A redraw asks for the full range again; the previous kind is not cut out of it.
            EXPECT_EQ(range, std::make_pair(1, 4));
        }
    }
}

TEST(MonsterDrawTest, OutOfRangeDrawsStayInsideThePool) {
    ScriptedRandom high({99});
    // 99 is brought down to the pool size, 6, and stands because the previous kind was 1.
    EXPECT_EQ(draw_pool_kind(6, 1, high.fn()), 6);
    ScriptedRandom low({0, -3, 2});
    // With 1 as the previous kind, neither 0 nor -3 is accepted, and drawing goes on until 2.
    EXPECT_EQ(draw_pool_kind(6, 1, low.fn()), 2);
    // A pool of one can only repeat itself, so kind 1 comes back without a draw; waiting for a
    // different kind would never end.
    ScriptedRandom unused({});
    EXPECT_EQ(draw_pool_kind(1, 1, unused.fn()), 1);
}

TEST(MonsterDrawTest, BossComesEveryTimeUntilBeaten) {
    ScriptedRandom random({});
    MonsterRecord record;
    // The no-repeat rule does not hold for bosses: the list starts and ends with a boss as the
    // previous kind, and the boss comes again.
    for (int previous : {kMonsterKindBoss, 3, kMonsterKindChest, kMonsterKindBoss}) {
        record.monster_kind = previous;
        choose_next_monster(record, 12, kNoneBeaten, random.fn());
        EXPECT_EQ(record.monster_kind, kMonsterKindBoss);
        EXPECT_EQ(record.monster_name, "Queen Fly");
        EXPECT_EQ(record.monster_image, "b1_2");
        EXPECT_EQ(record.monster_attack_image, "h003");
        EXPECT_EQ(record.monster_sound_prefix, "big");
        EXPECT_EQ(record.monster_hp, 1300);
        EXPECT_EQ(record.monster_max_hp, 1300);
        EXPECT_EQ(record.monster_damage, 6);
        EXPECT_FLOAT_EQ(record.monster_evasion, 0.15f);
        EXPECT_EQ(record.monster_level, 3);
        EXPECT_EQ(record.monster_exp, 560);
        EXPECT_EQ(record.monster_gold, 145u);
        EXPECT_EQ(record.monster_crystals, 0);
    }
    // The empty script would already fail on a draw; this states outright that choosing a boss
    // uses no randomness.
    EXPECT_EQ(random.calls(), 0u);
}

TEST(MonsterDrawTest, BossOfOneStageDoesNotGuardAnother) {
    const BossBeaten only_12_beaten = [](int stage) { return stage == 12; };
    // One draw is enough for both choices: stage 12 takes the 5, and the boss of stage 13 needs
    // none.
    ScriptedRandom random({5});
    MonsterRecord record;
    choose_next_monster(record, 12, only_12_beaten, random.fn());
    EXPECT_EQ(record.monster_kind, 5);
    choose_next_monster(record, 13, only_12_beaten, random.fn());
    EXPECT_EQ(record.monster_kind, kMonsterKindBoss);
    EXPECT_EQ(record.monster_name, "Fat Beak");
}

TEST(MonsterDrawTest, FirstStageAlwaysHuntsItsPoolWithoutAskingForTheBoss) {
    // The callback fails the test when it is called at all, since the first stage has no boss to
    // ask about.
    const BossBeaten must_not_ask = [](int stage) {
        ADD_FAILURE() << "asked whether the boss of " << stage << " is beaten";
        return false;
    };
    // A kind is a position in the pool, not the number in the picture's name: kind 2 shows s1_3.
    const char* images[] = {"s1_1", "s1_3", "s1_4", "s1_5"};
    for (int draw = 1; draw <= 4; ++draw) {
        ScriptedRandom random({draw});
        MonsterRecord record;  // a fresh game: the previous kind reads as a boss
        choose_next_monster(record, 11, must_not_ask, random.fn());
        EXPECT_EQ(record.monster_kind, draw);
        EXPECT_EQ(record.monster_image, images[draw - 1]);
        EXPECT_EQ(record.monster_name, "");
        EXPECT_EQ(random.ranges(), (std::vector<std::pair<int, int>>{{1, 4}}));
    }
}

// Hit points, exp and gold grow with the member's tier, while damage and level come straight from
// the stage. On stage 74, kind 10 pays 2700000000000000, three times the 900000000000000 that kind
// 1 pays in the next test.
TEST(MonsterDrawTest, TierMultipliesHpExpAndGold) {
    struct TierCase {
        int stage;
        int kind;
        const char* image;
        const char* attack_image;
        const char* sound_prefix;
        int hp;
        int damage;
        int level;
        int exp;
        uint64_t gold;
    };
    const TierCase cases[] = {
        {11, 1, "s1_1", "h001", "small", 16, 4, 0, 40, 5},
        {12, 5, "s1_5", "h010", "big", 240, 5, 3, 240, 60},
        {25, 6, "b2_2", "h012", "big", 1440, 13, 27, 160, 76200},
        {53, 3, "b5_1", "h009", "small", 1990, 26, 66, 80, 15500000000ULL},
        {74, 10, "b7_3", "h004", "big", 9840, 37, 99, 240, 2700000000000000ULL},
    };
    for (const TierCase& c : cases) {
        SCOPED_TRACE(c.stage);
        MonsterRecord record;
        // The single scripted draw is the wanted kind itself. It stands at once, because a new
        // record's previous kind reads as a boss.
        ScriptedRandom random({c.kind});
        choose_next_monster(record, c.stage, kAllBeaten, random.fn());
        EXPECT_EQ(record.monster_kind, c.kind);
        EXPECT_EQ(record.monster_image, c.image);
        EXPECT_EQ(record.monster_attack_image, c.attack_image);
        EXPECT_EQ(record.monster_sound_prefix, c.sound_prefix);
        EXPECT_EQ(record.monster_hp, c.hp);
        EXPECT_EQ(record.monster_max_hp, c.hp);
        EXPECT_EQ(record.monster_damage, c.damage);
        EXPECT_EQ(record.monster_level, c.level);
        EXPECT_EQ(record.monster_exp, c.exp);
        EXPECT_EQ(record.monster_gold, c.gold);
    }
}

// One record is reused for the last boss and then for an ordinary monster, so a field that is not
// overwritten or cleared would carry the boss's name, crystals or resistance over.
TEST(MonsterDrawTest, OrdinaryMonsterKeepsNothingOfTheBossBeforeIt) {
    MonsterRecord record;
    ScriptedRandom random({1});
    choose_next_monster(record, 75, kNoneBeaten, random.fn());
    // An assertion, because the checks after the second choice mean nothing unless the boss really
    // filled the record first.
    ASSERT_EQ(record.monster_name, "???");
    EXPECT_EQ(record.monster_gold, 0u);
    EXPECT_EQ(record.monster_crystals, 100);
    EXPECT_EQ(record.monster_resist, 4);

    choose_next_monster(record, 74, kAllBeaten, random.fn());
    EXPECT_EQ(record.monster_kind, 1);
    EXPECT_EQ(record.monster_name, "");
    EXPECT_EQ(record.monster_crystals, 0);
    EXPECT_EQ(record.monster_resist, 0);
    EXPECT_EQ(record.monster_resist_except, 0);
    EXPECT_EQ(record.monster_gold, 900000000000000ULL);
}

// The fields are filled with values other than the expected ones first; on a new record, a reset
// that did nothing could pass.
TEST(MonsterDrawTest, ResetClearsRewardsAndTexts) {
    MonsterRecord record;
    record.monster_level = 9;
    record.monster_exp = 9;
    record.monster_gold = 9;
    record.monster_crystals = 9;
    record.monster_name = "Wyvern";
    record.monster_attack_image = "h016";
    record.monster_sound_prefix = "big";
    reset_monster_record(record);
    EXPECT_EQ(record.monster_level, 0);
    EXPECT_EQ(record.monster_exp, 0);
    EXPECT_EQ(record.monster_gold, 0u);
    EXPECT_EQ(record.monster_crystals, 0);
    EXPECT_EQ(record.monster_name, "");
    EXPECT_EQ(record.monster_attack_image, "");
    EXPECT_EQ(record.monster_sound_prefix, "");
}

// A stage without a usable boss or pool falls back to the pool of stage 11. Stage 75 gets there
// once its boss is beaten, because it has no pool of its own; 16, 20, 0, -7 and 1000 are no stages
// at all.
TEST(MonsterDrawTest, IdsThatAreNoStageStillGiveAWholeMonster) {
    std::set<std::string> first_pool;
    for (int kind = 1; kind <= find_pool(11)->size; ++kind) {
        first_pool.insert(find_pool(11)->member(kind)->image);
    }
    struct OddCase {
        int stage;
        BossBeaten beaten;
    };
    const OddCase cases[] = {
        {75, kAllBeaten}, {16, kNoneBeaten}, {20, kAllBeaten},
        {0, kNoneBeaten}, {-7, kNoneBeaten}, {1000, kAllBeaten},
    };
    for (const OddCase& c : cases) {
        SCOPED_TRACE(c.stage);
        MonsterRecord record;
        // 3 is a valid kind in the first pool, which has at least four members, and differs from
        // the new record's previous kind.
        ScriptedRandom random({3});
        choose_next_monster(record, c.stage, c.beaten, random.fn());
        EXPECT_EQ(record.monster_kind, 3);
        EXPECT_EQ(first_pool.count(record.monster_image), 1u) << record.monster_image;
        EXPECT_GT(record.monster_max_hp, 0);
        EXPECT_EQ(record.monster_hp, record.monster_max_hp);
        EXPECT_FALSE(record.monster_attack_image.empty());
        EXPECT_FALSE(record.monster_sound_prefix.empty());
    }
}

TEST(MonsterDrawTest, LongHuntMeetsTheWholePoolWithoutRepeats) {
    // The fixed seed repeats the same sequence on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 engine(20260101);
    const RandomInt get_random = [&engine](int a, int b) {
        return std::uniform_int_distribution<int>(a, b)(engine);
    };
    for (const StagePool& pool : all_pools()) {
        SCOPED_TRACE(pool.stage);
        MonsterRecord record;
        std::set<int> seen;
        // 300 draws make it practically certain that each member turns up: even in a pool of ten,
        // the chance of missing a given kind is far below one in a billion.
        for (int i = 0; i < 300; ++i) {
            const int previous = record.monster_kind;
            choose_next_monster(record, pool.stage, kAllBeaten, get_random);
            // Holds on the first round too, since the new record's kind is none of the pool's.
            // These checks are assertions because member() gives null for a kind outside the pool,
            // and the picture check dereferences it.
            ASSERT_NE(record.monster_kind, previous);
            ASSERT_GE(record.monster_kind, 1);
            ASSERT_LE(record.monster_kind, pool.size);
            EXPECT_EQ(record.monster_image, pool.member(record.monster_kind)->image);
            seen.insert(record.monster_kind);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), pool.size);
    }
}

}  // namespace
}  // namespace skr
