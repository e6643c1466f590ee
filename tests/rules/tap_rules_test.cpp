/*
 * Checks the pure rules behind a tap in combat: whether it hits, how much it hurts, what a touch
 * that begins or ends sets going, and how monster health and bar widths follow. The rules take the
 * dice roll as an argument, so both sides of a threshold can be tested without a random source.
 * The larger rules run as tables of cases, where a row holds the input and the expected result and
 * one test body compares them. The small ones at the end are checked by direct calls.
 */
#include "game/scene/combat/tap_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace skr {
namespace {

// The roll counts in thousandths. The rows fit a threshold of 1000 * (1 - evasion) + 5 * DEX, and
// the roll hits when it is at or below it: DEX 7 against evasion 0.5 gives 500 + 35 = 535.
struct HitCase {
    int dex_total;
    float evasion;
    int roll;
    bool hit;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << "DEX " << c.dex_total << ", evasion " << c.evasion << ", roll " << c.roll;
}

class HitRoll : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitRoll, HitsWhenTheRollIsWithinTheThreshold) {
    const HitCase& c = GetParam();
    EXPECT_EQ(player_attack_success(c.dex_total, c.evasion, c.roll), c.hit);
}

// Thresholds are tested in pairs, the last roll that hits and the first that misses: 800 and 801,
// 700 and 701, 505 and 506. With evasion 1.0 and no DEX the threshold is 0, so even the lowest
// roll used, 1, misses.
INSTANTIATE_TEST_SUITE_P(
    Edges, HitRoll,
    ::testing::Values(HitCase{0, 0.0f, 1000, true}, HitCase{0, 0.2f, 800, true},
                      HitCase{0, 0.2f, 801, false},
                      // Worked in double precision these thresholds would fall to 999 and 699.
                      HitCase{40, 0.2f, 1000, true}, HitCase{0, 0.3f, 700, true},
                      HitCase{0, 0.3f, 701, false},
                      // Each DEX point adds half a percent.
                      HitCase{1, 0.5f, 505, true}, HitCase{1, 0.5f, 506, false},
                      HitCase{7, 0.5f, 535, true}, HitCase{0, 1.0f, 1, false}));

struct DamageCase {
    const char* what;
    // Filled by position in the table below, so reordering the fields of the input struct would
    // silently change what the rows mean.
    TapDamageInput in;
    int roll;
    TapDamage expected;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }

class TapDamageRoll : public ::testing::TestWithParam<DamageCase> {};

// The roll decides only whether the hit is critical; the base damage is the same for any roll, as
// the two rows at the DEX edge show.
TEST_P(TapDamageRoll, BaseAndCritical) {
    const DamageCase& c = GetParam();
    const TapDamage got = player_attack_damage(c.in, c.roll);
    EXPECT_EQ(got.damage, c.expected.damage) << c.what;
    EXPECT_EQ(got.critical, c.expected.critical) << c.what;
}

// The result expected when damage outgrows an int. In the saturating rows, 225 raised by
// 2000000000 percent is about 4.5 billion, roughly twice this limit.
constexpr int kIntMax = std::numeric_limits<int>::max();

// A STR point adds one percent and the result is cut, not rounded: 10 with 5 STR is 10.5, so 10,
// and with 7 more STR it is 11.2, so 11. A critical multiplies by 1.4, plus 0.02 for each strength
// set point: 6 points make 1.52, so 100 becomes 152.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapDamageRoll,
    ::testing::Values(
        DamageCase{"truncated base", {10, 5, 0, 0, 0, 0, 1}, 1, {10, false}},
        DamageCase{"critical at the DEX edge", {10, 5, 0, 10, 0, 0, 1}, 10, {14, true}},
        DamageCase{"no critical past the DEX edge", {10, 5, 0, 10, 0, 0, 1}, 11, {10, false}},
        DamageCase{"health set adds 7 STR", {10, 5, 7, 0, 0, 0, 1}, 100, {11, false}},
        DamageCase{"focus set adds 7 to the chance", {10, 0, 0, 0, 7, 0, 1}, 7, {14, true}},
        DamageCase{"focus set, roll past it", {10, 0, 0, 0, 7, 0, 1}, 8, {10, false}},
        DamageCase{"strength set makes 152 %", {100, 0, 0, 100, 0, 6, 1}, 1, {152, true}},
        DamageCase{"strength 2 makes 144 %", {100, 0, 0, 100, 0, 2, 1}, 100, {144, true}},
        DamageCase{"boss takes criticals", {10, 0, 0, 100, 0, 0, 0}, 1, {14, true}},
        DamageCase{"chests never take criticals", {10, 5, 0, 100, 7, 6, 11}, 1, {10, false}},
        // 2^24 + 1 is not a float: single precision gives 23488102, double 23488103.
        DamageCase{
            "critical in single precision", {16777217, 0, 0, 100, 0, 0, 1}, 1, {23488102, true}},
        DamageCase{"absurd STR saturates", {225, 2000000000, 0, 0, 0, 0, 1}, 50, {kIntMax, false}},
        DamageCase{
            "absurd critical saturates", {225, 2000000000, 0, 100, 0, 6, 1}, 1, {kIntMax, true}}));

struct TouchCase {
    const char* what;
    TouchBeganInput in;
    TouchBeganPlan expected;
};

void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.what; }

class TouchBegan : public ::testing::TestWithParam<TouchCase> {};

// The baseline is a touch above the panel on an untouched monster of an ordinary kind, which makes
// the full plan come out. Health equal to the maximum is what marks the monster as fresh and lets
// the tap restart combat.
TouchBeganInput ready_touch() {
    TouchBeganInput in;
    in.touch_y = 500;
    in.bottom_panel_top = 300;
    in.monster_attack_able = true;
    in.monster_hp = 30;
    in.monster_max_hp = 30;
    in.monster_kind = 2;
    return in;
}

// Each row changes only the fields it is about, so a different plan can be traced to that change.
template <class F>
TouchBeganInput ready_touch_with(F change) {
    TouchBeganInput in = ready_touch();
    change(in);
    return in;
}

// Every field is compared on its own, so a failure names the part of the plan that differs.
TEST_P(TouchBegan, ClaimsLocksAndAttacks) {
    const TouchCase& c = GetParam();
    const TouchBeganPlan got = plan_touch_began(c.in);
    EXPECT_EQ(got.claim, c.expected.claim) << c.what;
    EXPECT_EQ(got.lock, c.expected.lock) << c.what;
    EXPECT_EQ(got.restart_combat, c.expected.restart_combat) << c.what;
    EXPECT_EQ(got.attack, c.expected.attack) << c.what;
    EXPECT_EQ(got.start_auto_tab, c.expected.start_auto_tab) << c.what;
}

// Plans: claim, lock, restart_combat, attack, start_auto_tab.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchBegan,
    ::testing::Values(
        TouchCase{"first tap on a fresh monster", ready_touch(), {true, true, true, true, false}},
        TouchCase{"on the panel's top edge",
                  ready_touch_with([](auto& i) { i.touch_y = 300; }),
                  {true, true, true, true, false}},
        TouchCase{"on the tabs",
                  ready_touch_with([](auto& i) { i.touch_y = 299.5f; }),
                  {false, false, false, false, false}},
        TouchCase{"within the tap lock",
                  ready_touch_with([](auto& i) { i.tap_locked = true; }),
                  {false, false, false, false, false}},
        TouchCase{"auto-tap repeating under a finger",
                  ready_touch_with([](auto& i) {
                      // The touch is still claimed, but it neither locks nor attacks, because the
                      // repeat is already running.
                      i.tap_accepting = false;
                      i.auto_tap_active = true;
                  }),
                  {true, false, false, false, false}},
        TouchCase{"behind a popup",
                  ready_touch_with([](auto& i) {
                      // Auto-tap is on here to show that disabled input also keeps the repeat from
                      // starting.
                      i.input_enabled = false;
                      i.auto_tap_active = true;
                  }),
                  {true, true, false, false, false}},
        TouchCase{"in the background",
                  ready_touch_with([](auto& i) { i.on_background = true; }),
                  {true, true, false, false, false}},
        TouchCase{"monster already hit",
                  ready_touch_with([](auto& i) { i.monster_hp = 12; }),
                  {true, true, false, true, false}},
        TouchCase{"chest never starts combat",
                  ready_touch_with([](auto& i) { i.monster_kind = 11; }),
                  {true, true, false, true, false}},
        TouchCase{"auto-tap with a monster",
                  ready_touch_with([](auto& i) { i.auto_tap_active = true; }),
                  {true, true, true, true, true}},
        TouchCase{"auto-tap while the next monster comes in",
                  ready_touch_with([](auto& i) {
                      // The repeat starts although there is nothing to attack yet, so auto-tap
                      // does not depend on an attackable monster.
                      i.monster_attack_able = false;
                      i.auto_tap_active = true;
                  }),
                  {true, true, false, false, true}},
        TouchCase{"no monster, no auto-tap",
                  ready_touch_with([](auto& i) { i.monster_attack_able = false; }),
                  {true, true, false, false, false}}));

// The last case lifts a finger that was never counted: the count stays at 0 instead of going to
// -1, and the repeat is stopped all the same.
TEST(TouchEnded, StopsTheRepeatWhenTheLastFingerLifts) {
    struct Case {
        int before;
        int after;
        bool stop;
    };
    for (const Case c : {Case{3, 2, false}, Case{1, 0, true}, Case{0, 0, true}}) {
        const TouchEndedPlan got = plan_touch_ended(c.before);
        EXPECT_EQ(got.touchcount, c.after) << c.before;
        EXPECT_EQ(got.stop_auto_tab, c.stop) << c.before;
    }
}

// An exact kill and a huge overkill both end at 0.
TEST(MonsterHp, NeverBelowZero) {
    EXPECT_EQ(monster_hp_after_hit(30, 14), 16);
    EXPECT_EQ(monster_hp_after_hit(30, 30), 0);
    EXPECT_EQ(monster_hp_after_hit(30, kIntMax), 0);
}

TEST(BarFill, FractionOfTheMaximum) {
    EXPECT_FLOAT_EQ(bar_fill_scale(1, 3), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(bar_fill_scale(15, 40), 0.375f);
    EXPECT_EQ(bar_fill_scale(0, 40), 0.0f);
    EXPECT_EQ(bar_fill_scale(143130, 143130), 1.0f);
    // An empty maximum must not give a NaN width.
    EXPECT_EQ(bar_fill_scale(0, 0), 0.0f);
    // Dividing here would give infinity rather than NaN, so a zero maximum needs its own answer
    // whatever the value is.
    EXPECT_EQ(bar_fill_scale(5, 0), 0.0f);
}

}  // namespace
}  // namespace skr
