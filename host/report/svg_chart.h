#pragma once

#include <string>
#include <vector>

namespace skr {

// One line or one row of bars. A value that is not finite (NaN) is a gap: a stage a run never
// reached. `low` and `high`, when given, span a band around the line (or whiskers on the bars),
// such as the 10th and 90th percentiles around a median.
struct ChartSeries {
    std::string name;
    std::string colour;
    std::vector<double> x;  // numeric x; ignored on a chart with categories
    std::vector<double> y;
    std::vector<double> low;
    std::vector<double> high;
};

// A chart a designer reads: a title, axes with ticks, gridlines and their units, and a legend
// when there is more than one series. With categories (stage ids) the x axis names them in
// order and series give one y per category; otherwise x is numeric.
struct Chart {
    enum class Kind { Lines, Bars };
    Kind kind = Kind::Lines;
    std::string title;
    std::string x_title;  // with its unit: "time (hours)"
    std::string y_title;
    bool y_log = false;  // a logarithmic y axis, for gold
    std::vector<std::string> categories;
    std::vector<ChartSeries> series;
};

// The chart as one inline SVG element; "no data" in its middle when there is nothing to draw.
std::string chart_svg(const Chart& chart);

// A number rounded for people: "0.25", "12", "12,246", "3.4K" (with unit letters from 10^4 on:
// K, M, G, T, P, E, as the game writes gold).
std::string human_number(double v);
// Seconds as "1 h 05 min", "12 min 30 s" or "45 s".
std::string human_duration(double seconds);
// Seconds on a clock, for tables: "1:22" (minutes and seconds) or "3:24:06".
std::string clock_text(double seconds);
// Text safe to put inside an HTML or SVG element or attribute.
std::string html_escape(const std::string& text);

// Nice tick values covering [low, high]: steps of 1, 2 or 5 times a power of ten, about
// `count` of them; on a log axis the powers of ten (every few when there are many).
std::vector<double> linear_ticks(double low, double high, int count);
std::vector<double> log_ticks(double low_exponent, double high_exponent, int count);

}  // namespace skr
