/*
 * Turns a Chart into one SVG string. chart_svg builds a Plot, whose constructor fixes the axis
 * ranges from the data, then has it write axes, bars or lines, and the legend into one stream in
 * that order. SVG paints in document order, so the data covers the gridlines. The outermost ticks
 * set the ends of an axis, which is why the tick functions must reach at least as far as the data.
 * The formatting helpers below also serve callers outside the chart.
 */
#include "host/report/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace skr {
namespace {

// Sizes are in SVG user units. The margins hold the title, legend, tick labels and axis titles,
// leaving a plot area of 662 by 208.
constexpr double kWidth = 760;
constexpr double kHeight = 300;
constexpr double kLeft = 78;
constexpr double kRight = 20;
constexpr double kTop = 40;
constexpr double kBottom = 52;
constexpr double kPlotW = kWidth - kLeft - kRight;
constexpr double kPlotH = kHeight - kTop - kBottom;

// Trailing zeros go only when there is a decimal point, so 2.50 becomes "2.5" and 3.00 becomes
// "3", while 100 printed with no decimals keeps its zeros.
std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    // A small negative such as -0.001 at two decimals has been trimmed from "-0.00" to "-0" by
    // now.
    if (s == "-0") s = "0";
    return s;
}

// Commas go in from the right, so an insertion never shifts the places still to come: 1234567
// becomes "1234,567", then "1,234,567". The sign is added last, and left out when the value rounds
// to 0.
std::string with_commas(double v) {
    const long long n = std::llround(std::abs(v));
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, ",");
    return (v < 0 && n != 0 ? "-" : "") + digits;
}

// A coordinate in the SVG: one decimal is finer than a pixel.
std::string px(double v) { return fixed(v, 1); }

// Ends and ticks of one axis. On the y axis, empty ticks mean that no value could be drawn.
struct Range {
    double low = 0;
    double high = 1;
    std::vector<double> ticks;  // in axis units (exponents on a log axis)
};

// Zero and negative values have no logarithm, so a log axis treats them as gaps.
bool usable(double v, bool log) { return std::isfinite(v) && (!log || v > 0); }

// Looks at the band limits as well as y, so bands and whiskers fit inside the plot. On a log axis
// the whole range is kept in exponents.
Range y_range(const Chart& c) {
    double low = INFINITY, high = -INFINITY;
    for (const ChartSeries& s : c.series) {
        for (const auto* values : {&s.y, &s.low, &s.high}) {
            for (double v : *values) {
                if (!usable(v, c.y_log)) continue;
                const double a = c.y_log ? std::log10(v) : v;
                low = std::min(low, a);
                high = std::max(high, a);
            }
        }
    }
    Range r;
    // Nothing usable was found: the ticks stay empty, and has_data reports that.
    if (!std::isfinite(low)) return r;
    if (c.y_log) {
        r.low = std::floor(low);
        // At least one decade, so values that are all 100 span exponents 2 to 3 and y_of never
        // divides by zero.
        r.high = std::max(std::ceil(high), r.low + 1);
        r.ticks = log_ticks(r.low, r.high, 6);
        // With a step of several decades the last tick can lie past the data, and it must still
        // fall inside the plot.
        r.high = std::max(r.high, r.ticks.back());
    } else {
        // The bottom is never above zero, so positive values are seen at their true proportion.
        // The tiny addition keeps the top above the bottom when all values are 0.
        r.ticks = linear_ticks(std::min(0.0, low), std::max(high, std::min(0.0, low) + 1e-9), 5);
        r.low = r.ticks.front();
        r.high = r.ticks.back();
    }
    return r;
}

// The axis starts at 0, so only the largest finite x matters. With none, or none above 0, it runs
// from 0 to 1.
Range x_range(const Chart& c) {
    Range r;
    double high = -INFINITY;
    for (const ChartSeries& s : c.series) {
        for (double v : s.x) {
            if (std::isfinite(v)) high = std::max(high, v);
        }
    }
    if (!std::isfinite(high) || high <= 0) high = 1;
    r.ticks = linear_ticks(0, high, 8);
    r.low = r.ticks.front();
    r.high = r.ticks.back();
    return r;
}

// Maps values to coordinates and writes the parts of the chart. It keeps a reference to the Chart,
// which must outlive it.
class Plot {
  public:
    Plot(const Chart& c) : chart_(c), y_(y_range(c)) {
        // With categories x_ keeps its defaults, since positions then come from the index.
        if (c.categories.empty()) x_ = x_range(c);
    }

    // At least one slot, so a chart without categories does not divide by zero.
    double slots() const { return std::max<double>(1, chart_.categories.size()); }
    // The middle of slot i: with two categories each slot is 331 wide and the first centre is at
    // 243.5.
    double x_of_category(size_t i) const { return kLeft + (i + 0.5) * kPlotW / slots(); }
    double x_of(double v) const { return kLeft + (v - x_.low) / (x_.high - x_.low) * kPlotW; }
    // SVG y grows downwards, so the low end maps to 248 and the high end to 40. It takes a plain
    // value and does the logarithm itself.
    double y_of(double v) const {
        const double a = chart_.y_log ? std::log10(v) : v;
        return kTop + kPlotH - (a - y_.low) / (y_.high - y_.low) * kPlotH;
    }
    // NaN marks a point whose series has fewer x than y values; the drawing loops skip it.
    double point_x(const ChartSeries& s, size_t i) const {
        if (!chart_.categories.empty()) return x_of_category(i);
        return i < s.x.size() ? x_of(s.x[i]) : NAN;
    }
    bool has_data() const { return !y_.ticks.empty(); }

    void axes(std::ostringstream& out) const {
        for (double t : y_.ticks) {
            // Log ticks are exponents, while y_of and the label need the value itself: tick 3 is
            // passed as 1000.
            const double y = y_of(chart_.y_log ? std::pow(10.0, t) : t);
            out << "<line x1='" << px(kLeft) << "' y1='" << px(y) << "' x2='" << px(kLeft + kPlotW)
                << "' y2='" << px(y) << "' stroke='#ddd'/><text x='" << px(kLeft - 6) << "' y='"
                << px(y + 4) << "' text-anchor='end' font-size='11'>"
                << human_number(chart_.y_log ? std::pow(10.0, t) : t) << "</text>";
        }
        if (chart_.categories.empty()) {
            for (double t : x_.ticks) {
                const double x = x_of(t);
                out << "<line x1='" << px(x) << "' y1='" << px(kTop) << "' x2='" << px(x)
                    << "' y2='" << px(kTop + kPlotH) << "' stroke='#ddd'/><text x='" << px(x)
                    << "' y='" << px(kTop + kPlotH + 15) << "' text-anchor='middle' font-size='11'>"
                    << human_number(t) << "</text>";
            }
        } else {
            const size_t n = chart_.categories.size();
            // At most 40 labels, so they stay readable: 100 categories give a step of 3 and 34
            // labels.
            const size_t every = n <= 40 ? 1 : (n + 39) / 40;
            for (size_t i = 0; i < n; i += every) {
                out << "<text x='" << px(x_of_category(i)) << "' y='" << px(kTop + kPlotH + 14)
                    << "' text-anchor='middle' font-size='10'>" << html_escape(chart_.categories[i])
                    << "</text>";
            }
        }
        out << "<rect x='" << px(kLeft) << "' y='" << px(kTop) << "' width='" << px(kPlotW)
            << "' height='" << px(kPlotH) << "' fill='none' stroke='#444'/>";
        out << "<text x='" << px(kLeft + kPlotW / 2) << "' y='" << px(kHeight - 10)
            << "' text-anchor='middle' font-size='12'>" << html_escape(chart_.x_title) << "</text>";
        out << "<text transform='translate(16," << px(kTop + kPlotH / 2)
            << ") rotate(-90)' text-anchor='middle' font-size='12'>" << html_escape(chart_.y_title)
            << (chart_.y_log ? " (log scale)" : "") << "</text>";
    }

    void lines(std::ostringstream& out) const {
        for (const ChartSeries& s : chart_.series) {
            // Drawn first, so the line and its points lie on top.
            band(out, s);
            std::ostringstream path;
            bool pen_down = false;
            for (size_t i = 0; i < s.y.size(); ++i) {
                const double x = point_x(s, i);
                // Lifting the pen makes the next usable point start with a move, so the line
                // breaks at a gap instead of bridging it.
                if (!usable(s.y[i], chart_.y_log) || !std::isfinite(x)) {
                    pen_down = false;
                    continue;
                }
                path << (pen_down ? " L" : " M") << px(x) << " " << px(y_of(s.y[i]));
                pen_down = true;
            }
            out << "<path d='" << path.str() << "' fill='none' stroke='" << s.colour
                << "' stroke-width='2'/>";
            // The circles carry the tooltips. They also show a point between two gaps, for which
            // the path holds a move and no line.
            for (size_t i = 0; i < s.y.size(); ++i) {
                const double x = point_x(s, i);
                if (!usable(s.y[i], chart_.y_log) || !std::isfinite(x)) continue;
                out << "<circle cx='" << px(x) << "' cy='" << px(y_of(s.y[i])) << "' r='2' fill='"
                    << s.colour << "'><title>" << html_escape(s.name) << " " << where(s, i) << ": "
                    << human_number(s.y[i]) << "</title></circle>";
            }
        }
    }

    // Bars are placed by index and never read x. The series share 80% of a slot side by side: with
    // 10 categories and two series a slot is 66.2 wide, each bar gets 26.48, and the first starts
    // 6.62 into the slot.
    void bars(std::ostringstream& out) const {
        const double slot = kPlotW / slots();
        const double group = slot * 0.8;
        const double width = group / std::max<size_t>(1, chart_.series.size());
        // A log axis has no zero, so its bars stand on the bottom of the plot; linear ones start
        // at zero.
        const double base = y_of(chart_.y_log ? std::pow(10.0, y_.low) : std::max(0.0, y_.low));
        for (size_t k = 0; k < chart_.series.size(); ++k) {
            const ChartSeries& s = chart_.series[k];
            for (size_t i = 0; i < s.y.size(); ++i) {
                if (!usable(s.y[i], chart_.y_log)) continue;
                const double x = kLeft + i * slot + (slot - group) / 2 + k * width;
                const double top = y_of(s.y[i]);
                // A negative value ends below the base, and SVG allows no negative height, hence
                // the smaller y and the absolute difference.
                out << "<rect x='" << px(x) << "' y='" << px(std::min(top, base)) << "' width='"
                    << px(std::max(1.0, width - 1)) << "' height='" << px(std::abs(base - top))
                    << "' fill='" << s.colour << "'><title>" << html_escape(s.name) << " "
                    << where(s, i) << ": " << human_number(s.y[i]) << "</title></rect>";
                // Whiskers are decided bar by bar, so shorter low and high lists are fine here,
                // unlike in band.
                if (i < s.low.size() && i < s.high.size() && usable(s.low[i], chart_.y_log) &&
                    usable(s.high[i], chart_.y_log)) {
                    const double mid = x + width / 2;
                    out << "<line x1='" << px(mid) << "' y1='" << px(y_of(s.low[i])) << "' x2='"
                        << px(mid) << "' y2='" << px(y_of(s.high[i]))
                        << "' stroke='#222' stroke-width='1'/>";
                }
            }
        }
    }

    // A single series needs no key unless it has a band or whiskers to explain.
    void legend(std::ostringstream& out) const {
        if (chart_.series.size() < 2 && (chart_.series.empty() || chart_.series[0].low.empty())) {
            return;
        }
        double x = kLeft + kPlotW;
        // Laid out from the right edge leftwards, so going through the series backwards leaves
        // them in order when read from the left.
        for (auto it = chart_.series.rbegin(); it != chart_.series.rend(); ++it) {
            std::string label = it->name;
            if (!it->low.empty()) {
                label += chart_.kind == Chart::Kind::Bars ? " (whiskers: p10 to p90)"
                                                          : " (band: p10 to p90)";
            }
            // The text width is estimated at 6.5 per byte: a 10-byte label moves x by 79,
            // including 14 for the colour box.
            x -= 14 + 6.5 * static_cast<double>(label.size());
            out << "<rect x='" << px(x) << "' y='" << px(kTop - 14)
                << "' width='10' height='10' fill='" << it->colour << "'/><text x='" << px(x + 14)
                << "' y='" << px(kTop - 5) << "' font-size='11'>" << html_escape(label)
                << "</text>";
            x -= 10;
        }
    }

  private:
    std::string where(const ChartSeries& s, size_t i) const {
        if (!chart_.categories.empty()) {
            return i < chart_.categories.size() ? "at " + chart_.categories[i] : "";
        }
        return i < s.x.size() ? "at " + human_number(s.x[i]) : "";
    }

    void band(std::ostringstream& out, const ChartSeries& s) const {
        // The loops below index both limits by the position in y, so the lengths must match.
        if (s.low.size() != s.y.size() || s.high.size() != s.y.size()) return;
        // One polygon per unbroken run of points: up along the highs, back along the lows.
        size_t i = 0;
        while (i < s.y.size()) {
            std::vector<size_t> run;
            for (; i < s.y.size() && usable(s.low[i], chart_.y_log) &&
                   usable(s.high[i], chart_.y_log) && std::isfinite(point_x(s, i));
                 ++i) {
                run.push_back(i);
            }
            // Steps over the unusable point; otherwise the outer loop would stay on it forever.
            if (run.empty()) {
                ++i;
                continue;
            }
            out << "<polygon fill='" << s.colour << "' fill-opacity='0.18' stroke='none' points='";
            for (size_t j : run) out << px(point_x(s, j)) << "," << px(y_of(s.high[j])) << " ";
            for (auto j = run.rbegin(); j != run.rend(); ++j) {
                out << px(point_x(s, *j)) << "," << px(y_of(s.low[*j])) << " ";
            }
            out << "'/>";
        }
    }

    const Chart& chart_;
    Range y_;
    Range x_;
};

}  // namespace

// Rounds the raw step to 1, 2, 5 or 10 times its power of ten. For 0 to 47 with count 5 the raw
// step is 9.4, which becomes 10, and the ticks run from 0 to 50. The first is at or below low and
// the last at or above high, give or take rounding.
std::vector<double> linear_ticks(double low, double high, int count) {
    if (!(high > low)) high = low + 1;
    const double raw = (high - low) / std::max(1, count);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double norm = raw / magnitude;
    const double step = (norm < 1.5 ? 1 : norm < 3 ? 2 : norm < 7 ? 5 : 10) * magnitude;
    std::vector<double> ticks;
    // The small addition stops a low that is already a multiple of the step from rounding down to
    // the tick before it.
    const double first = std::floor(low / step + 1e-9) * step;
    for (double t = first; t < high + step - 1e-9 * step; t += step) {
        // Repeated adding can leave a tiny remainder where 0 belongs.
        ticks.push_back(std::abs(t) < step * 1e-9 ? 0 : t);
    }
    if (ticks.size() < 2) ticks.push_back(first + step);
    return ticks;
}

// The step in decades is rounded up: exponents 0 to 7 with count 6 give a step of 2 and the ticks
// 0, 2, 4, 6, 8. The loop runs past hi so that the last tick reaches it.
std::vector<double> log_ticks(double low_exponent, double high_exponent, int count) {
    const int lo = static_cast<int>(std::floor(low_exponent));
    int hi = static_cast<int>(std::ceil(high_exponent));
    if (hi <= lo) hi = lo + 1;
    const int every = std::max(1, (hi - lo + count - 1) / std::max(1, count));
    std::vector<double> ticks;
    for (int e = lo; e < hi + every; e += every) ticks.push_back(e);
    return ticks;
}

std::string human_number(double v) {
    if (!std::isfinite(v)) return "-";
    const double a = std::abs(v);
    if (a < 10) return fixed(v, 2);
    if (a < 100) return fixed(v, 1);
    if (a < 10000) return with_commas(v);
    static const char* kUnits[] = {"K", "M", "G", "T", "P", "E"};
    int unit = 0;
    double m = v / 1000;
    // Stops at the last unit, so larger numbers get more digits before the E.
    while (std::abs(m) >= 1000 && unit < 5) {
        m /= 1000;
        ++unit;
    }
    const double am = std::abs(m);
    return fixed(m, am >= 100 ? 0 : am >= 10 ? 1 : 2) + kUnits[unit];
}

// Rounds before choosing the form, so 59.6 becomes "1 min 00 s" and never "60 s". Negative times
// count as 0, and from an hour on the spare seconds are dropped.
std::string human_duration(double seconds) {
    if (!std::isfinite(seconds)) return "-";
    const long long s = std::llround(std::max(0.0, seconds));
    char buf[48];
    if (s < 60) {
        std::snprintf(buf, sizeof buf, "%lld s", s);
    } else if (s < 3600) {
        std::snprintf(buf, sizeof buf, "%lld min %02lld s", s / 60, s % 60);
    } else {
        std::snprintf(buf, sizeof buf, "%lld h %02lld min", s / 3600, (s % 3600) / 60);
    }
    return buf;
}

// The leading part is not padded: 82 gives "1:22" and 12246 gives "3:24:06".
std::string clock_text(double seconds) {
    if (!std::isfinite(seconds)) return "-";
    const long long s = std::llround(std::max(0.0, seconds));
    char buf[48];
    if (s < 3600) {
        std::snprintf(buf, sizeof buf, "%lld:%02lld", s / 60, s % 60);
    } else {
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
    }
    return buf;
}

// Works byte by byte, so UTF-8 text passes through unchanged. Apply it once: a second pass would
// escape the ampersands of the first. The single quote matters because the SVG above quotes its
// attributes with it.
std::string html_escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string chart_svg(const Chart& chart) {
    const Plot plot(chart);
    std::ostringstream out;
    out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << kWidth << "' height='" << kHeight
        << "' font-family='sans-serif'><text x='" << px(kLeft) << "' y='18' font-weight='bold' "
        << "font-size='14'>" << html_escape(chart.title) << "</text>";
    // Without y ticks there is no scale to draw on, so an empty frame replaces axes, data and
    // legend.
    if (!plot.has_data()) {
        out << "<rect x='" << px(kLeft) << "' y='" << px(kTop) << "' width='" << px(kPlotW)
            << "' height='" << px(kPlotH) << "' fill='none' stroke='#444'/><text x='"
            << px(kLeft + kPlotW / 2) << "' y='" << px(kTop + kPlotH / 2)
            << "' text-anchor='middle' fill='#888' font-size='16'>no data</text></svg>\n";
        return out.str();
    }
    plot.axes(out);
    if (chart.kind == Chart::Kind::Bars) {
        plot.bars(out);
    } else {
        plot.lines(out);
    }
    plot.legend(out);
    out << "</svg>\n";
    return out.str();
}

}  // namespace skr
