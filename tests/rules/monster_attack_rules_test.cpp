/*
 * Covers a monster's attack from permission to effect: whether it may strike, which picture the
 * strike shows, what the blow does to the hero, and how the effect looks and sounds. The rules
 * take their state as plain arguments and their chance from a passed-in function. ScriptedRandom
 * supplies that function with fixed rolls and lets a test see which ranges were asked for, so the
 * tests can check both the result and whether a draw was made at all.
 */
#include "game/scene/combat/monster_attack_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "scripted_random.h"

namespace skr {
namespace {

using skr::testing::ScriptedRandom;

// The baseline in which a strike is allowed. HP must lie strictly between 0 and the maximum, hence
// 20 of 30, because both ends are refusals in the test below.
MonsterAttackGuard engaged() {
    MonsterAttackGuard g;
    g.monster_attack_able = true;
    g.player_down = false;
    g.input_enabled = true;
    g.awaiting_first_tap = false;
    g.monster_hp = 20;
    g.monster_max_hp = 30;
    g.monster_kind = 3;
    return g;
}

TEST(MonsterMayStrike, OnlyAnEngagedLivingMonster) {
    EXPECT_TRUE(monster_may_strike(engaged()));
    struct Case {
        const char* what;
        void (*change)(MonsterAttackGuard&);
    };
    // Each entry spoils one condition of the allowed baseline, so a failure points at the exact
    // check that was lost. The lambdas capture nothing, which is what lets them convert to plain
    // function pointers.
    const Case refusals[] = {
        {"still appearing", [](MonsterAttackGuard& g) { g.monster_attack_able = false; }},
        {"hero down", [](MonsterAttackGuard& g) { g.player_down = true; }},
        {"behind a popup", [](MonsterAttackGuard& g) { g.input_enabled = false; }},
        {"not tapped since it appeared",
         [](MonsterAttackGuard& g) { g.awaiting_first_tap = true; }},
        {"never hit", [](MonsterAttackGuard& g) { g.monster_hp = g.monster_max_hp; }},
        {"dead", [](MonsterAttackGuard& g) { g.monster_hp = 0; }},
        {"a chest", [](MonsterAttackGuard& g) { g.monster_kind = 11; }},
    };
    for (const Case& c : refusals) {
        // A fresh guard for each case keeps one change from carrying over and hiding a missing
        // check in the next.
        MonsterAttackGuard g = engaged();
        c.change(g);
        EXPECT_FALSE(monster_may_strike(g)) << c.what;
    }
}

// Both halves of the final boss condition are tried separately: 75 with an ordinary kind, and kind
// 0 with 74. Either way the monster keeps its own picture and no random number is consumed.
TEST(MonsterAttackPicture, OwnPictureWithoutADraw) {
    ScriptedRandom random;
    EXPECT_EQ(monster_attack_picture("h007", 3, 75, random.fn()), "h007.png");
    EXPECT_EQ(monster_attack_picture("h012", 0, 74, random.fn()), "h012.png");
    EXPECT_TRUE(random.ranges().empty());
}

TEST(MonsterAttackPicture, FinalBossDrawsOneOfSix) {
    const char* expected[] = {"h004.png", "h006.png", "h011.png",
                              "h015.png", "h017.png", "h018.png"};
    // Walks the whole range 0 to 5, so each roll is tied to one picture and the order of the list
    // matters: roll 2 must give h011.png.
    for (int r = 0; r < 6; ++r) {
        ScriptedRandom random({r});
        EXPECT_EQ(monster_attack_picture("h019", 0, 75, random.fn()), expected[r]);
        ASSERT_EQ(random.ranges().size(), 1u);
        EXPECT_EQ(random.ranges()[0], std::pair(0, 5));
    }
}

struct BlowCase {
    const char* what;
    int player_hp;
    int monster_damage;
    bool defended;
    int will_value;
    // Optional because making no draw is a different expectation from drawing a particular number.
    std::optional<int> will_roll;  // none: the rule must not draw
    BlowResult result;
    int hp_after;
    bool defended_after;
    float fill;
};

void PrintTo(const BlowCase& c, std::ostream* os) { *os << c.what; }

class MonsterBlowRule : public ::testing::TestWithParam<BlowCase> {};

// HP above the damage means hurt: 20 - 5 leaves 15, and 15 of 40 fills 0.375 of the bar. Otherwise
// the blow would kill, and a roll from 1 to 10 no higher than the will value rescues the hero with
// 1 HP and sets the defended flag. A flag already set skips the roll and the blow is fatal. With a
// will value of 0 the roll is still made but cannot succeed.
TEST_P(MonsterBlowRule, HurtRescueOrFatal) {
    const BlowCase& c = GetParam();
    ScriptedRandom random(c.will_roll ? std::vector<int>{*c.will_roll} : std::vector<int>{});
    const MonsterBlow got =
        monster_blow(c.player_hp, 40, c.monster_damage, c.defended, c.will_value, random.fn());
    EXPECT_EQ(got.result, c.result) << c.what;
    EXPECT_EQ(got.player_hp, c.hp_after) << c.what;
    EXPECT_EQ(got.final_blow_defended, c.defended_after) << c.what;
    EXPECT_FLOAT_EQ(got.hp_fill_scale, c.fill) << c.what;
    EXPECT_TRUE(random.all_used()) << c.what;
    if (c.will_roll) {
        // ASSERT rather than EXPECT, because the next line reads the first element and must not
        // run on an empty list.
        ASSERT_EQ(random.ranges().size(), 1u) << c.what;
        EXPECT_EQ(random.ranges()[0], std::pair(1, 10)) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonsterBlowRule,
    ::testing::Values(
        BlowCase{"survivable blow", 20, 5, false, 6, std::nullopt, BlowResult::hurt, 15, false,
                 0.375f},
        BlowCase{"one HP more than the blow", 6, 5, true, 0, std::nullopt, BlowResult::hurt, 1,
                 true, 0.025f},
        BlowCase{"HP equal to the blow is fatal", 5, 5, false, 0, 1, BlowResult::fatal, 0, false,
                 0.0f},
        BlowCase{"no will amulet never saves", 3, 5, false, 0, 1, BlowResult::fatal, 0, false,
                 0.0f},
        BlowCase{"one will amulet saves on a 1", 3, 5, false, 1, 1, BlowResult::rescued, 1, true,
                 0.025f},
        BlowCase{"one will amulet fails on a 2", 3, 5, false, 1, 2, BlowResult::fatal, 0, false,
                 0.0f},
        BlowCase{"the set saves on a 6", 3, 5, false, 6, 6, BlowResult::rescued, 1, true, 0.025f},
        BlowCase{"the set fails on a 7", 3, 5, false, 6, 7, BlowResult::fatal, 0, false, 0.0f},
        BlowCase{"saved once per life", 1, 5, true, 6, std::nullopt, BlowResult::fatal, 0, true,
                 0.0f}));

TEST(MonsterAttackLook, GrowthAndSoundFollowTheAttackImage) {
    struct Case {
        const char* image;
        bool grows;
        const char* sound;
    };
    // Names are given without an extension. Growth stops after h012, but the sounds follow no
    // numeric order, so they are listed one by one. The last two rows fix the fallback: an empty
    // or oddly formed name such as h16 is not read as number 16; it grows and uses hit_013.ogg.
    const Case cases[] = {
        {"h001", true, "hit_001.ogg"},  {"h002", true, "hit_001.ogg"},
        {"h003", true, "hit_003.ogg"},  {"h004", true, "hit_003.ogg"},
        {"h005", true, "hit_001.ogg"},  {"h006", true, "hit_006.ogg"},
        {"h007", true, "hit_006.ogg"},  {"h008", true, "hit_008.ogg"},
        {"h009", true, "hit_001.ogg"},  {"h010", true, "hit_001.ogg"},
        {"h011", true, "hit_006.ogg"},  {"h012", true, "hit_006.ogg"},
        {"h013", false, "hit_013.ogg"}, {"h014", false, "hit_013.ogg"},
        {"h015", false, "hit_015.ogg"}, {"h016", false, "hit_016.ogg"},
        {"h017", false, "hit_013.ogg"}, {"h019", false, "hit_013.ogg"},
        {"", true, "hit_013.ogg"},      {"h16", true, "hit_013.ogg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(attack_effect_grows(c.image), c.grows) << c.image;
        EXPECT_EQ(monster_hit_sound(c.image), c.sound) << c.image;
    }
}

}  // namespace
}  // namespace skr
