/*
 * Checks the tutorial's two pure rules with tables of input and expected result, without starting
 * a game. One advances the kill counters after a kill; the other turns the level-2 counters into a
 * tab to open, a number of tab buttons and whether to point.
 */
#include "game/scene/monsters/tutorial_rules.h"

#include <gtest/gtest.h>

namespace skr {
namespace {

// Counts are written {t1, t3, t4}. Level 1 fills t1 up to 3; level 2 fills t3 up to 2 and then t4
// up to 3, so {3, 2, 0} becomes {3, 2, 1}. Levels 3 and 5 change nothing.
TEST(TutorialRules, KillsAdvanceTheCounterOfTheLevelUpToItsCap) {
    const struct {
        int level;
        TutorialKills before, after;
    } cases[] = {
        {1, {0, 0, 0}, {1, 0, 0}}, {1, {2, 0, 0}, {3, 0, 0}}, {1, {3, 0, 0}, {3, 0, 0}},
        {2, {3, 0, 0}, {3, 1, 0}}, {2, {3, 1, 0}, {3, 2, 0}}, {2, {3, 2, 0}, {3, 2, 1}},
        {2, {3, 2, 2}, {3, 2, 3}}, {2, {3, 2, 3}, {3, 2, 3}}, {3, {3, 2, 1}, {3, 2, 1}},
        {5, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const TutorialKills got = count_tutorial_kill(c.level, c.before);
        EXPECT_EQ(got.t1_kills, c.after.t1_kills) << c.level << " " << c.before.t1_kills;
        EXPECT_EQ(got.t3_kills, c.after.t3_kills) << c.level << " " << c.before.t3_kills;
        EXPECT_EQ(got.t4_kills, c.after.t4_kills) << c.level << " " << c.before.t4_kills;
    }
}

TEST(TutorialRules, LevelTwoOpensStatsThenEquipmentThenSpells) {
    const struct {
        // Written as t3 kills, t4 kills, the step-3 flag and the unspent stat points.
        TutorialTabInput in;
        TutorialTab open;
        int buttons;
        bool pointer;
    } cases[] = {
        {{0, 0, false, 1}, TutorialTab::stats, 1, true},
        {{1, 0, false, 0}, TutorialTab::stats, 1, false},  // the point is already spent
        {{2, 0, false, 0}, TutorialTab::equipment, 2, true},
        {{2, 1, true, 0}, TutorialTab::equipment, 2, false},
        {{2, 2, true, 0}, TutorialTab::spells, 3, true},
        {{2, 3, true, 0}, TutorialTab::spells, 3, true},
        {{1, 1, false, 1}, TutorialTab::none, 0, false},
    };
    for (const auto& c : cases) {
        const TutorialTabPlan plan = level_two_tab_plan(c.in);
        // Labels a failure with both counts in one number: t3 at 2 and t4 at 1 print as 21.
        const int at = c.in.t3_kills * 10 + c.in.t4_kills;
        EXPECT_EQ(plan.open, c.open) << at;
        EXPECT_EQ(plan.visible_tab_buttons, c.buttons) << at;
        EXPECT_EQ(plan.pointer, c.pointer) << at;
    }
}

}  // namespace
}  // namespace skr
