// The balance lab's offline pages: the distributions of one set of runs, or two side by side.
#include <cmath>
#include <sstream>

#include "host/report/balance_lab.h"
#include "host/report/report_page.h"
#include "host/report/svg_chart.h"

namespace skr {
namespace {

// Also draws the single series of a page that shows one summary, so a lone run set looks the same
// as side A of a comparison.
constexpr const char* kColourA = "#2060c0";
constexpr const char* kColourB = "#e07020";

// One chart of a figure per stage: which spread, how it is scaled for its unit, how it is drawn.
struct StageFigure {
    const char* title;
    const char* y_title;
    // Name of the spread inside each entry of a summary's "stages" array. figure_series uses the
    // same key for both sides of a comparison.
    const char* key;
    double scale;  // seconds to hours or minutes
    Chart::Kind kind;
    bool log;
};

constexpr StageFigure kFigures[] = {
    {"Time to reach each stage", "time played (hours)", "time_to_stage_seconds", 1 / 3600.0,
     Chart::Kind::Lines, false},
    {"Time spent per stage", "minutes", "seconds_spent", 1 / 60.0, Chart::Kind::Bars, false},
    {"Deaths per stage", "deaths", "deaths", 1, Chart::Kind::Bars, false},
    {"Level on first arrival", "level", "level_on_arrival", 1, Chart::Kind::Lines, false},
    {"Gold on first arrival", "gold", "gold_on_arrival", 1, Chart::Kind::Lines, true},
};

// A missing key and a value that is not a number, such as null, both give NAN. NAN survives the
// scaling and subtraction done later, so a lacking figure ends as a gap or a dash and is never
// mistaken for a real zero.
double number(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : NAN;
}

const char* kPageStyle =
    "<style>body{font-family:sans-serif;margin:20px;max-width:820px}"
    "td,th{padding:2px 6px;text-align:right;font-size:13px}td{white-space:nowrap}"
    "th{background:#eee}table.summary th{text-align:left}"
    "svg{display:block;margin:14px 0;background:#fcfcfc}</style>";

// Leaves the body element open: the caller appends its content and then the closing body and html
// tags. The title is escaped here, so it is passed as plain text.
std::string page_head(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang='en'><head><meta charset='utf-8'><title>" +
           html_escape(title) + "</title>" + kPageStyle + "</head><body><h1>" + html_escape(title) +
           "</h1>";
}

// The ids are text because they serve both as the chart's categories and as the value
// figure_series matches on. Their order is that of the "stages" array and sets the order along the
// axis. Either kind of document works, since only "stages" and "stage" are read.
std::vector<std::string> stage_ids(const nlohmann::json& comparison_or_summary) {
    std::vector<std::string> ids;
    for (const auto& s : comparison_or_summary["stages"]) {
        ids.push_back(std::to_string(s.value("stage", 0)));
    }
    return ids;
}

// A summary's figure on the given stages (a stage it lacks is a gap), its spread as the band.
ChartSeries figure_series(const nlohmann::json& summary, const StageFigure& f,
                          const std::vector<std::string>& ids, const std::string& name,
                          const char* colour) {
    // Only y, low and high are filled. The x values stay empty because a point's place is its
    // index in ids.
    ChartSeries s{name, colour, {}, {}, {}, {}};
    for (const std::string& id : ids) {
        const nlohmann::json* spread = nullptr;
        for (const auto& st : summary["stages"]) {
            // The key is tested before it is read, because operator[] on a const json requires the
            // key to exist. A stage that lacks this figure is treated like a stage that is absent.
            if (std::to_string(st.value("stage", 0)) == id && st.contains(f.key)) {
                spread = &st[f.key];
            }
        }
        // One value goes into each of the three vectors for every id, even when nothing was found,
        // so index i means the same stage in all of them. Skipping a missing stage would shift the
        // later points onto the wrong categories.
        s.y.push_back(spread ? number(*spread, "median") * f.scale : NAN);
        s.low.push_back(spread ? number(*spread, "p10") * f.scale : NAN);
        s.high.push_back(spread ? number(*spread, "p90") * f.scale : NAN);
    }
    return s;
}

// The vector is taken by value and moved into the chart, so one function draws both the single
// series of lab_page and the pair of compare_page.
std::string figure_chart(const StageFigure& f, const std::vector<std::string>& ids,
                         std::vector<ChartSeries> series) {
    Chart c;
    c.kind = f.kind;
    c.title = f.title;
    c.x_title = "stage";
    c.y_title = f.y_title;
    c.y_log = f.log;
    c.categories = ids;
    c.series = std::move(series);
    return chart_svg(c);
}

// Gives "median (p10 to p90)". With duration set, the value must be in seconds and the scale is
// ignored; otherwise the scale is applied before formatting.
std::string spread_text(const nlohmann::json& spread, double scale, bool duration) {
    auto show = [&](const char* key) {
        const double v = number(spread, key);
        return duration ? clock_text(v) : human_number(v * scale);
    };
    // The median alone decides whether there is a figure to show, so a spread without one becomes
    // a single dash instead of three empty parts.
    if (!std::isfinite(number(spread, "median"))) return "-";
    return show("median") + " (" + show("p10") + " to " + show("p90") + ")";
}

// The sign is written separately and the formatters get the magnitude, so clock_text is not handed
// a negative time. A difference of -90 seconds gives "-" followed by the clock text of 90; zero
// gets no sign.
std::string signed_text(double v, bool duration) {
    if (!std::isfinite(v)) return "-";
    const std::string sign = v > 0 ? "+" : v < 0 ? "-" : "";
    return sign + (duration ? clock_text(std::abs(v)) : human_number(std::abs(v)));
}

// The leading space is there because the text is appended to signed_text in the same cell. It is
// empty for a missing value, as the dash for the difference already stands there. Only the plus is
// added by hand: a negative value keeps its sign when passed on.
std::string percent_text(double v) {
    if (!std::isfinite(v)) return "";
    return " (" + std::string(v > 0 ? "+" : "") + human_number(v) + " %)";
}

}  // namespace

// The summary must hold the seeds, tables, ending time, stages and both rankings, since these are
// read with operator[] on a const json. The plain counts go through value() and fall back to 0.
std::string lab_page(const nlohmann::json& summary) {
    std::ostringstream page;
    page << page_head("Skorrath balance lab") << "<table class='summary'>";
    // Escapes both cells, so callers pass plain text; text escaped beforehand would show its
    // entities on the page.
    auto row = [&](const std::string& name, const std::string& value) {
        page << "<tr><th>" << html_escape(name) << "</th><td>" << html_escape(value)
             << "</td></tr>";
    };
    const auto& seeds = summary["seeds"];
    std::string seed_text = std::to_string(seeds.size()) + " runs";
    // front() and back() need at least one element. They give the first and last seed in run
    // order, not the smallest and largest: seeds 3, 1, 9 read as "3 to 9". Each seed must be a
    // JSON string, or get throws.
    if (!seeds.empty()) {
        seed_text += ", seeds " + seeds.front().get<std::string>() + " to " +
                     seeds.back().get<std::string>();
    }
    row("Runs", seed_text);
    row("Ending reached", std::to_string(summary.value("ending_reached_by", 0)) + " of " +
                              std::to_string(summary.value("runs", 0)));
    row("Time to the ending (h:mm:ss)", spread_text(summary["time_to_ending_seconds"], 1, true));
    row("Balance tables", tables_text(summary["tables"]));
    page << "</table><p>Lines and bars are the median across runs; the shaded band and the "
            "whiskers span the 10th to the 90th percentile.</p>\n";

    // Built once and shared by every chart below, so all of them have the same stages in the same
    // places.
    const std::vector<std::string> ids = stage_ids(summary);
    for (const StageFigure& f : kFigures) {
        page << figure_chart(f, ids, {figure_series(summary, f, ids, "median", kColourA)});
    }

    // Rows keep the order in which the summary lists them; nothing is sorted here. The title is
    // written without escaping, so it has to be ready HTML, as the two literals below are.
    auto ranking = [&](const char* title, const char* key, bool duration) {
        page << "<h2>" << title << "</h2><table><tr><th>stage</th><th>median</th><th>mean</th>"
             << "</tr>";
        for (const auto& s : summary[key]) {
            const double m = number(s, "median"), mean = number(s, "mean");
            page << "<tr><td>" << s.value("stage", 0) << "</td><td>"
                 << (duration ? human_duration(m) : human_number(m)) << "</td><td>"
                 << (duration ? human_duration(mean) : human_number(mean)) << "</td></tr>";
        }
        page << "</table>";
    };
    ranking("Slowest stages (time spent)", "slowest_stages", true);
    ranking("Deadliest stages (deaths)", "deadliest_stages", false);

    page << "<h2>Every stage: median (10th to 90th percentile)</h2><table><tr><th>stage</th>"
            "<th>reached by</th><th>time to reach (h:mm:ss)</th><th>time spent</th><th>deaths</th>"
            "<th>level on arrival</th><th>gold on arrival</th><th>boss beaten by</th></tr>";
    // Times stay in seconds here because spread_text formats them as clock text, while the charts
    // scale the same figures to hours or minutes. A figure without a median shows a dash, and the
    // rest of the row is still written.
    for (const auto& s : summary["stages"]) {
        page << "<tr><td>" << s.value("stage", 0) << "</td><td>" << s.value("reached_by", 0)
             << "</td><td>" << spread_text(s["time_to_stage_seconds"], 1, true) << "</td><td>"
             << spread_text(s["seconds_spent"], 1, true) << "</td><td>"
             << spread_text(s["deaths"], 1, false) << "</td><td>"
             << spread_text(s["level_on_arrival"], 1, false) << "</td><td>"
             << spread_text(s["gold_on_arrival"], 1, false) << "</td><td>"
             << s.value("boss_beaten_by", 0) << "</td></tr>";
    }
    page << "</table></body></html>\n";
    return page.str();
}

// Labels, stage list and differences come from the comparison, while the spreads and run counts
// come from a and b. These must therefore be the two summaries the comparison was built from, in
// the same order, or the charts would contradict the table.
std::string compare_page(const nlohmann::json& comparison, const nlohmann::json& a,
                         const nlohmann::json& b) {
    const std::string label_a = comparison["a"].value("label", std::string("A"));
    const std::string label_b = comparison["b"].value("label", std::string("B"));
    std::ostringstream page;
    page << page_head("Skorrath balance lab: two tunings") << "<table class='summary'>"
         << "<tr><th></th><th>" << html_escape("A: " + label_a) << "</th><th>"
         << html_escape("B: " + label_b) << "</th></tr>";
    page << "<tr><th>Balance tables</th><td>" << html_escape(tables_text(a["tables"]))
         << "</td><td>" << html_escape(tables_text(b["tables"])) << "</td></tr>";
    page << "<tr><th>Runs</th><td>" << a.value("runs", 0) << "</td><td>" << b.value("runs", 0)
         << "</td></tr>";
    page << "<tr><th>Ending reached</th><td>" << a.value("ending_reached_by", 0) << "</td><td>"
         << b.value("ending_reached_by", 0) << "</td></tr>";
    page << "<tr><th>Time to the ending (h:mm:ss)</th><td>"
         << html_escape(spread_text(a["time_to_ending_seconds"], 1, true)) << "</td><td>"
         << html_escape(spread_text(b["time_to_ending_seconds"], 1, true)) << "</td></tr>";
    // The difference is read ready-made from the comparison, not worked out from the two medians
    // above. The cell spans both columns because it belongs to neither side.
    page << "<tr><th>B minus A</th><td colspan='2'>"
         << html_escape(
                signed_text(number(comparison["time_to_ending_seconds"], "difference"), true))
         << "</td></tr></table><p>Both tunings on the same axes: the lines and bars are "
            "medians, the bands and whiskers the 10th to the 90th percentile.</p>\n";

    // Taken from the comparison so that both series share one axis. A stage missing from one
    // summary leaves a gap in that series without moving the other.
    const std::vector<std::string> ids = stage_ids(comparison);
    for (const StageFigure& f : kFigures) {
        page << figure_chart(f, ids,
                             {figure_series(a, f, ids, "A: " + label_a, kColourA),
                              figure_series(b, f, ids, "B: " + label_b, kColourB)});
    }

    page << "<h2>Per stage: medians of A and B, and B minus A</h2><table><tr><th>stage</th>"
            "<th>time to reach A (h:mm:ss)</th><th>B</th><th>B - A</th><th>deaths A</th><th>B</th>"
            "<th>B - A</th><th>level A</th><th>B</th><th>B - A</th><th>gold A</th><th>B</th>"
            "<th>B / A</th></tr>";
    for (const auto& s : comparison["stages"]) {
        const auto& t = s["time_to_stage_seconds"];
        const auto& d = s["deaths"];
        const auto& l = s["level_on_arrival"];
        const auto& g = s["gold_on_arrival"];
        // Floating-point division lets one test cover the odd cases: a missing side gives NAN, and
        // zero gold for A gives infinity or NAN, all printed as a dash. With 2000 for A and 3000
        // for B the cell shows the ratio 1.5.
        const double gold_ratio = number(g, "b") / number(g, "a");
        page << "<tr><td>" << s.value("stage", 0) << "</td><td>" << clock_text(number(t, "a"))
             << "</td><td>" << clock_text(number(t, "b")) << "</td><td>"
             << signed_text(number(t, "difference"), true) << percent_text(number(t, "percent"))
             << "</td><td>" << human_number(number(d, "a")) << "</td><td>"
             << human_number(number(d, "b")) << "</td><td>"
             << signed_text(number(d, "difference"), false) << "</td><td>"
             << human_number(number(l, "a")) << "</td><td>" << human_number(number(l, "b"))
             << "</td><td>" << signed_text(number(l, "difference"), false) << "</td><td>"
             << human_number(number(g, "a")) << "</td><td>" << human_number(number(g, "b"))
             << "</td><td>" << (std::isfinite(gold_ratio) ? human_number(gold_ratio) : "-")
             << "</td></tr>";
    }
    page << "</table></body></html>\n";
    return page.str();
}

}  // namespace skr
