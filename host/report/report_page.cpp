/*
 * Lays out the JSON from BalanceReport::to_json() as HTML text. report_page() first pulls the
 * chart values out of the minute rows and stage totals, then writes the summary, the charts and
 * the table of visits in that order. Both chart functions start from frame(), which draws title
 * and axes, and scale their values so that the largest fills the plot area. Text goes in as it is,
 * so titles, names and labels must hold no markup characters.
 */
#include "host/report/report_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

namespace skr {
namespace {

// These leave a plot area 680 wide (760 - 70 - 10) and 200 high (260 - 30 - 30), from x 70 to 750
// and y 30 to 230. The right margin of 10 is written out in frame() and in both charts, so change
// it in all of them.
constexpr int kWidth = 760;
constexpr int kHeight = 260;
constexpr int kLeft = 70;
constexpr int kBottom = 30;
constexpr int kTop = 30;

// Four significant digits: 417.26 becomes 417.3, and 123456 becomes 1.235e+05.
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    return buf;
}

// x and y must be equally long: line_chart() counts along x and indexes y with the same number.
struct Series {
    std::vector<double> x;
    std::vector<double> y;
};

// Leaves the svg element open for the caller to draw in and close. With an empty x_name the x
// label is left out and x_max is not used.
std::string frame(const std::string& title, const std::string& x_name, double x_max,
                  const std::string& y_name, double y_max) {
    std::ostringstream s;
    s << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kWidth << "' height='" << kHeight
      << "'><text x='" << kWidth / 2 << "' y='18' text-anchor='middle' font-weight='bold'>" << title
      << "</text><line x1='" << kLeft << "' y1='" << kHeight - kBottom << "' x2='" << kWidth - 10
      << "' y2='" << kHeight - kBottom << "' stroke='black'/><line x1='" << kLeft << "' y1='"
      << kTop << "' x2='" << kLeft << "' y2='" << kHeight - kBottom << "' stroke='black'/>";
    if (!x_name.empty()) {
        s << "<text x='" << kWidth - 10 << "' y='" << kHeight - 8 << "' text-anchor='end'>"
          << x_name << " (max " << num(x_max) << ")</text>";
    }
    s << "<text x='4' y='" << kTop - 6 << "'>" << y_name << " (max " << num(y_max) << ")</text>";
    return s.str();
}

std::string line_chart(const std::string& title, const std::string& x_name,
                       const std::string& y_name, const Series& s, const char* colour) {
    // An empty series has no largest element to read, so 1 stands in. The floor of 1e-9 keeps a
    // series of zeros from dividing by zero.
    const double x_max =
        s.x.empty() ? 1 : std::max(1e-9, *std::max_element(s.x.begin(), s.x.end()));
    const double y_max =
        s.y.empty() ? 1 : std::max(1e-9, *std::max_element(s.y.begin(), s.y.end()));
    std::ostringstream out;
    out << frame(title, x_name, x_max, y_name, y_max) << "<polyline fill='none' stroke='" << colour
        << "' stroke-width='2' points='";
    const double w = kWidth - kLeft - 10, h = kHeight - kTop - kBottom;
    for (size_t i = 0; i < s.x.size(); ++i) {
        // SVG's y grows downwards, so the height is taken off the base line at 230: half of y_max
        // lands at 230 - 100 = 130. In the same way a quarter of x_max lands at 70 + 170 = 240.
        out << num(kLeft + s.x[i] / x_max * w) << "," << num(kHeight - kBottom - s.y[i] / y_max * h)
            << " ";
    }
    out << "'/></svg>\n";
    return out.str();
}

std::string bar_chart(const std::string& title, const std::string& y_name,
                      const std::vector<std::string>& labels, const std::vector<double>& values,
                      const char* colour) {
    const double y_max =
        values.empty() ? 1 : std::max(1e-9, *std::max_element(values.begin(), values.end()));
    std::ostringstream out;
    out << frame(title, "", 0, y_name, y_max);  // the stages name themselves under their bars
    const double w = kWidth - kLeft - 10, h = kHeight - kTop - kBottom;
    // Each bar gets an equal slot: 20 stages give 680 / 20 = 34, with a bar 32 wide that starts 1
    // in from the slot's left edge.
    const double step = values.empty() ? w : w / static_cast<double>(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const double bh = values[i] / y_max * h;
        const double x = kLeft + step * static_cast<double>(i);
        // Once slots are narrower than 3, the bar stays 1 wide instead of shrinking to nothing or
        // below.
        out << "<rect x='" << num(x + 1) << "' y='" << num(kHeight - kBottom - bh) << "' width='"
            << num(std::max(1.0, step - 2)) << "' height='" << num(bh) << "' fill='" << colour
            << "'><title>" << labels[i] << ": " << num(values[i]) << "</title></rect>";
        // Up to 40 bars all get a label; beyond that only those at index 0, 5, 10 and so on do, so
        // the text does not run together. The title inside each rect still names its bar.
        if (values.size() <= 40 || i % 5 == 0) {
            out << "<text x='" << num(x + step / 2) << "' y='" << kHeight - kBottom + 12
                << "' font-size='9' text-anchor='middle'>" << labels[i] << "</text>";
        }
    }
    out << "</svg>\n";
    return out.str();
}

}  // namespace

// The report must have the shape to_json() gives: looking up a missing key in a const json object
// is undefined rather than an error.
std::string report_page(const nlohmann::json& report) {
    Series level, gold;
    for (const auto& m : report["minutes"]) {
        const double hours = m["minute"].get<double>() / 60.0;
        level.x.push_back(hours);
        level.y.push_back(m["level"].get<double>());
        gold.x.push_back(hours);
        // Adding 1 keeps no gold at 0, where log10(0) would be minus infinity; 999 gold plots as
        // 3.
        gold.y.push_back(std::log10(1.0 + m["gold"].get<double>()));
    }
    std::vector<std::string> labels;
    std::vector<double> minutes_spent, deaths;
    // The three lists are filled together, so index i is the same stage in both bar charts.
    for (const auto& s : report["stage_totals"]) {
        labels.push_back(std::to_string(s["stage"].get<int>()));
        minutes_spent.push_back(s["seconds"].get<double>() / 60.0);
        deaths.push_back(s["deaths"].get<double>());
    }
    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html><head><meta charset='utf-8'><title>Skorrath balance "
            "report</title><style>body{font-family:sans-serif;margin:20px}td,th{padding:2px "
            "8px;text-align:right}svg{display:block;margin:12px 0;background:#fafafa}</style>"
            "</head><body><h1>Skorrath balance report</h1><table>";
    // Rows come out sorted by key, as the library's default object type keeps them, not in the
    // order to_json() lists them.
    for (const auto& [key, value] : report["summary"].items()) {
        page << "<tr><th>" << key << "</th><td>" << value.dump() << "</td></tr>";
    }
    page << "</table>\n";
    page << line_chart("Player level over time", "hours", "level", level, "#2060c0");
    page << line_chart("Gold over time (log10 of 1 + gold)", "hours", "log10 gold", gold,
                       "#c09000");
    page << bar_chart("Time spent per stage", "minutes", labels, minutes_spent, "#40a040");
    page << bar_chart("Deaths per stage", "deaths", labels, deaths, "#c03030");
    page << "<h2>Stages</h2><table><tr><th>stage</th><th>arrived (h)</th><th>minutes</th>"
            "<th>taps</th><th>kills</th><th>deaths</th><th>level</th><th>gold</th>"
            "<th>crystals</th><th>boss attempts</th></tr>";
    // One row per arrival, so a stage visited twice appears twice here while the bar charts show
    // its sum. Seconds become hours and minutes: an arrival at 5400 prints as 1.5.
    for (const auto& s : report["stages"]) {
        page << "<tr><td>" << s["stage"] << "</td><td>"
             << num(s["arrived_seconds"].get<double>() / 3600) << "</td><td>"
             << num(s["seconds"].get<double>() / 60) << "</td><td>" << s["taps"] << "</td><td>"
             << s["kills"] << "</td><td>" << s["deaths"] << "</td><td>" << s["level_on_arrival"]
             << "</td><td>" << s["gold_on_arrival"] << "</td><td>" << s["crystals_on_arrival"]
             << "</td><td>" << s["boss_attempts"] << "</td></tr>";
    }
    page << "</table></body></html>\n";
    return page.str();
}

}  // namespace skr
