/*
 * Turns the JSON of one run's balance report into a single HTML page with its style and SVG charts
 * inline. report_page writes a summary table, then charts over playing time from the minute rows,
 * then charts per stage from the totals, and last a table of every visit. Missing numbers travel
 * as NAN from number_at to the charts and formatters. tables_text is shared with the balance lab's
 * pages, so a change to its wording shows there too.
 */
#include "host/report/report_page.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "host/report/svg_chart.h"

namespace skr {
namespace {

// NAN stands for a missing key or a value that is not a number, which keeps it apart from a true
// zero.
double number_at(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : NAN;
}

// Both vectors grow by one for each row, even if the figure is missing, so x and y stay paired.
// Minute 90 is placed at 1.5 hours.
ChartSeries over_hours(const nlohmann::json& minutes, const char* key, const char* name,
                       const char* colour) {
    ChartSeries s{name, colour, {}, {}, {}, {}};
    for (const auto& m : minutes) {
        s.x.push_back(number_at(m, "minute") / 60.0);
        s.y.push_back(number_at(m, key));
    }
    return s;
}

// The series is taken by value and moved in, so callers can pass the result of over_hours
// directly.
Chart hours_chart(const std::string& title, const std::string& y_title, ChartSeries series,
                  bool log = false) {
    Chart c;
    c.title = title;
    c.x_title = "time played (hours)";
    c.y_title = y_title;
    c.y_log = log;
    c.series.push_back(std::move(series));
    return c;
}

}  // namespace

// Anything but an object whose source is "overrides" reads as built-in, including the empty object
// report_page passes when the report has no tables. The result is plain text, for example
// "overrides from DIR: a (12 rows); b (3 rows)", and the caller escapes it.
std::string tables_text(const nlohmann::json& tables) {
    if (!tables.is_object() || tables.value("source", "") != "overrides") return "built-in";
    std::string text = "overrides from " + tables.value("dir", std::string("?")) + ":";
    const auto files = tables.find("files");
    // Without a file list the text ends after the colon.
    if (files == tables.end()) return text;
    bool first = true;
    for (const auto& f : *files) {
        text += first ? " " : "; ";
        first = false;
        text += f.value("file", std::string("?")) + " (" + std::to_string(f.value("rows", 0)) +
                " rows)";
    }
    return text;
}

// The report must hold "summary", "minutes", "stage_totals" and "stages", which are read with
// operator[] on a const json; "tables" is optional.
std::string report_page(const nlohmann::json& report) {
    const nlohmann::json& summary = report["summary"];
    const nlohmann::json& minutes = report["minutes"];

    std::ostringstream page;
    page << "<!DOCTYPE html>\n<html lang='en'><head><meta charset='utf-8'><title>Skorrath "
            "balance report</title><style>body{font-family:sans-serif;margin:20px;max-width:"
            "800px}td,th{padding:2px 8px;text-align:right}th{background:#eee}"
            "table.summary th{text-align:left}svg{display:block;margin:14px 0;"
            "background:#fcfcfc}</style></head><body><h1>Skorrath balance report</h1>"
            "<table class='summary'>";
    // Escapes name and value, so both are passed as plain text.
    auto row = [&](const std::string& name, const std::string& value) {
        page << "<tr><th>" << html_escape(name) << "</th><td>" << html_escape(value)
             << "</td></tr>";
    };
    row("Time played", human_duration(number_at(summary, "simulated_seconds")));
    row("Ending reached", summary.value("ending_reached", false) ? "yes" : "no");
    // The ending sends the hero back to the first stage: how far the run got is told apart from
    // where it stopped.
    row("Furthest stage", std::to_string(summary.value("furthest_stage", 0)));
    row("Stage at the end", std::to_string(summary.value("final_stage", 0)));
    row("Final level", std::to_string(summary.value("final_level", 0)));
    row("Final gold", human_number(number_at(summary, "final_gold")));
    row("Final crystals", std::to_string(summary.value("final_crystals", 0)));
    // The key is absent when the run ended without a sample, and then the row is left out instead
    // of naming stage 0.
    if (summary.contains("slowest_stage")) {
        row("Slowest stage", std::to_string(summary.value("slowest_stage", 0)) + " (" +
                                 human_duration(number_at(summary, "slowest_stage_seconds")) + ")");
    }
    row("Balance tables", tables_text(report.value("tables", nlohmann::json::object())));
    page << "</table>\n";

    page << chart_svg(hours_chart("Player level over time", "level",
                                  over_hours(minutes, "level", "level", "#2060c0")));
    // The last argument puts gold on a logarithmic axis; the other charts over time stay linear.
    page << chart_svg(hours_chart("Gold over time", "gold",
                                  over_hours(minutes, "gold", "gold", "#c09000"), true));
    page << chart_svg(hours_chart("Damage per tap over time", "damage per tap",
                                  over_hours(minutes, "damage_per_tap", "damage", "#8040c0")));
    page << chart_svg(
        hours_chart("Damage per second of tapping over time", "damage per second",
                    over_hours(minutes, "damage_per_second", "damage per second", "#c04080")));

    // The three charts are filled in one pass over the totals, so each stage has the same position
    // in all of them.
    Chart spent, deaths, level;
    // The level chart is not set to bars and keeps the default kind of Chart.
    spent.kind = deaths.kind = Chart::Kind::Bars;
    spent.title = "Time spent per stage";
    spent.y_title = "minutes";
    deaths.title = "Deaths per stage";
    deaths.y_title = "deaths";
    level.title = "Level on first arrival per stage";
    level.y_title = "level";
    spent.x_title = deaths.x_title = level.x_title = "stage";
    // The x values stay empty in these three series, since a value's index pairs it with its
    // category.
    ChartSeries minutes_spent{"minutes", "#40a040", {}, {}, {}, {}};
    ChartSeries deaths_here{"deaths", "#c03030", {}, {}, {}, {}};
    ChartSeries level_here{"level", "#2060c0", {}, {}, {}, {}};
    for (const auto& s : report["stage_totals"]) {
        const int id = s.value("stage", 0);
        spent.categories.push_back(std::to_string(id));
        minutes_spent.y.push_back(number_at(s, "seconds") / 60.0);
        deaths_here.y.push_back(number_at(s, "deaths"));
        // The totals carry no arrival level, so it is looked up in the visits. These are in order
        // of arrival, and the break keeps the first one: a hero who arrives at level 5 and returns
        // at level 20 is plotted at 5. With no matching visit the point is a gap.
        double first_level = NAN;
        for (const auto& visit : report["stages"]) {
            if (visit.value("stage", 0) == id) {
                first_level = number_at(visit, "level_on_arrival");
                break;
            }
        }
        level_here.y.push_back(first_level);
    }
    // Copied only after the loop, when the list is complete; an earlier copy would leave the other
    // two charts without categories.
    deaths.categories = level.categories = spent.categories;
    spent.series.push_back(std::move(minutes_spent));
    deaths.series.push_back(std::move(deaths_here));
    level.series.push_back(std::move(level_here));
    page << chart_svg(spent) << chart_svg(deaths) << chart_svg(level);

    page << "<h2>Stages, in the order they were reached</h2><table><tr><th>stage</th>"
            "<th>arrived</th><th>time there</th><th>taps</th><th>kills</th><th>deaths</th>"
            "<th>level</th><th>gold</th><th>crystals</th><th>boss attempts</th>"
            "<th>boss beaten</th></tr>";
    // One row per visit, so a stage the hero came back to appears several times here, while the
    // charts above show its visits added up. An unbeaten boss leaves the last cell blank.
    for (const auto& s : report["stages"]) {
        page << "<tr><td>" << s.value("stage", 0) << "</td><td>"
             << human_duration(number_at(s, "arrived_seconds")) << "</td><td>"
             << human_duration(number_at(s, "seconds")) << "</td><td>"
             << human_number(number_at(s, "taps")) << "</td><td>" << s.value("kills", 0)
             << "</td><td>" << s.value("deaths", 0) << "</td><td>" << s.value("level_on_arrival", 0)
             << "</td><td>" << human_number(number_at(s, "gold_on_arrival")) << "</td><td>"
             << s.value("crystals_on_arrival", 0) << "</td><td>" << s.value("boss_attempts", 0)
             << "</td><td>" << (s.value("boss_beaten", false) ? "yes" : "") << "</td></tr>";
    }
    page << "</table></body></html>\n";
    return page.str();
}

}  // namespace skr
