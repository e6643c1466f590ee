/*
 * Checks the text and tick helpers behind the report's charts, then a whole chart as SVG text.
 * Numbers and durations are shortened for reading, ticks must enclose the data, and chart_svg is
 * searched for fragments that show its labels, gridlines and escaping, or its fallback when there
 * is nothing to plot.
 */
#include "host/report/svg_chart.h"

#include <gtest/gtest.h>

#include <cmath>

namespace skr {
namespace {

// Grouped digits hold up to 9,999 and a suffix takes over for larger values, as in 12246 becoming
// 12.2K. A trailing zero is dropped, so 12.04 reads 12, and NaN becomes a dash.
TEST(SvgChart, NumbersAreRoundedForPeople) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},           {0.25, "0.25"},
        {3.4016668, "3.4"}, {12.04, "12"},
        {99.96, "100"},     {1234.5, "1,235"},
        {9999, "9,999"},    {12246.0006, "12.2K"},
        {1e6, "1M"},        {32716112865260368.0, "32.7P"},
        {4.1e18, "4.1E"},   {-2500, "-2,500"},
        {NAN, "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(human_number(c.value), c.text) << c.value;
}

TEST(SvgChart, DurationsReadAsHoursMinutesAndSeconds) {
    EXPECT_EQ(human_duration(45.2), "45 s");
    EXPECT_EQ(human_duration(750), "12 min 30 s");
    // 12246 s is 3 h, 24 min and 6 s; once hours are shown the seconds are left out.
    EXPECT_EQ(human_duration(12246.0006), "3 h 24 min");
}

// Ticks are multiples of the step, so the ends may lie outside the range: -3 to 7 in steps of 2
// runs from -4 to 8.
TEST(SvgChart, TicksAreNiceStepsCoveringTheRange) {
    const struct {
        double low, high;
        int count;
        std::vector<double> ticks;
    } cases[] = {
        {0, 3.4, 8, {0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5}}, {0, 75, 5, {0, 20, 40, 60, 80}},
        {0, 1, 5, {0, 0.2, 0.4, 0.6, 0.8, 1}},         {0, 1900, 5, {0, 500, 1000, 1500, 2000}},
        {-3, 7, 5, {-4, -2, 0, 2, 4, 6, 8}},
    };
    for (const auto& c : cases) {
        const std::vector<double> t =
            linear_ticks(c.low, c.high, c.low == 0 && c.high == 3.4 ? 8 : 5);
        ASSERT_EQ(t.size(), c.ticks.size()) << c.high;
        for (size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], c.ticks[i], 1e-9) << c.high;
    }
    // These ticks step by whole numbers: from 1 in threes, the run goes on to 19 because 16 would
    // stop short of 17.
    EXPECT_EQ(log_ticks(1, 17, 6), (std::vector<double>{1, 4, 7, 10, 13, 16, 19}));
    EXPECT_EQ(log_ticks(0, 3, 6), (std::vector<double>{0, 1, 2, 3}));
}

TEST(SvgChart, AChartHasTicksGridlinesUnitsOrSaysThereIsNoData) {
    Chart c;
    c.title = "Level <over> time";
    c.x_title = "time played (hours)";
    c.y_title = "level";
    c.series.push_back({"level", "#00f", {0.5, 1, 1.5}, {10, 20, 35}, {}, {}});
    const std::string svg = chart_svg(c);
    EXPECT_NE(svg.find("Level &lt;over&gt; time"), std::string::npos);
    EXPECT_NE(svg.find("time played (hours)"), std::string::npos);
    EXPECT_NE(svg.find(">40</text>"), std::string::npos) << "a y tick above the highest level";
    EXPECT_NE(svg.find(">1.6</text>"), std::string::npos) << "an x tick past the last point";
    EXPECT_NE(svg.find("stroke='#ddd'"), std::string::npos) << "gridlines";
    EXPECT_EQ(svg.find("no data"), std::string::npos);

    Chart empty = c;
    empty.series[0].x.clear();
    empty.series[0].y.clear();
    EXPECT_NE(chart_svg(empty).find("no data"), std::string::npos);
    // Points whose y is NaN count as absent even though their x values are still there.
    Chart unreached = c;
    unreached.series[0].y = {NAN, NAN, NAN};
    EXPECT_NE(chart_svg(unreached).find("no data"), std::string::npos);
}

}  // namespace
}  // namespace skr
