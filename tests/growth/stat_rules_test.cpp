// The stats panel's texts and gauges.

#include "game/scene/growth/stat_rules.h"

#include <gtest/gtest.h>

namespace skr {
namespace {

// Pins the stats panel's helper functions to exact results, without starting a scene: the bonus
// sentence for each stat, the gauge's scale and the two-digit counts.
TEST(StatRulesTest, BonusTextsByStat) {
    const struct {
        StatKind kind;
        int value;
        const char* text;
    } cases[] = {
        {StatKind::str, 0, "(+0% WEAPON DMG)"},
        {StatKind::str, 12, "(+12% WEAPON DMG)"},
        {StatKind::intel, 7, "(+7% SPELL DMG)"},
        {StatKind::dex, 0, "(+0.0 HIT% , +0 CRIT%)"},
        {StatKind::dex, 3, "(+1.5 HIT% , +3 CRIT%)"},
        {StatKind::dex, 99, "(+49.5 HIT% , +99 CRIT%)"},
    };
    // Dexterity gives half a percent of hit and a whole percent of crit per point, so 3 becomes
    // +1.5 and +3.
    for (const auto& c : cases) EXPECT_EQ(stat_bonus_text(c.kind, c.value), c.text);
}

TEST(StatRulesTest, GaugeIsEmptyAtZeroAndFullAt99) {
    EXPECT_FLOAT_EQ(stat_gauge_scale(0), 0.0f);
    EXPECT_FLOAT_EQ(stat_gauge_scale(99), 1.0f);
    // The scale is the value divided by 99, so 33 fills a third.
    EXPECT_NEAR(stat_gauge_scale(33), 1.0f / 3.0f, 1e-6);
}

TEST(StatRulesTest, CountsShowTwoDigits) {
    EXPECT_EQ(two_digit_text(0), "00");
    EXPECT_EQ(two_digit_text(7), "07");
    EXPECT_EQ(two_digit_text(99), "99");
}

}  // namespace
}  // namespace skr
