/*
 * Condenses the JSON reports of many runs into one summary and sets two summaries side by side.
 * stages_of reduces a report to one StageRun per stage, summarize_runs gathers these by stage and
 * describes them through spread_of, and compare_summaries subtracts the medians. A missing value
 * travels as NaN inside the code and as null in the JSON: number turns anything that is not a
 * number into NaN, and spread_of drops it before counting.
 */
#include "host/report/balance_lab.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/state/stage_id.h"

namespace skr {
namespace {

constexpr size_t kTopStages = 5;

// Interpolates linearly between the two nearest values; the input must be in ascending order and q
// within 0 to 1. For {10, 20, 40} and q = 0.9 the position is 1.8, so the result is 20 + (40 - 20)
// * 0.8 = 36.
double percentile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return NAN;
    const double at = q * static_cast<double>(sorted.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(at));
    // Keeps the upper index in range when the position falls on the last value, as with q = 1 or a
    // single value.
    const size_t hi = std::min(lo + 1, sorted.size() - 1);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (at - static_cast<double>(lo));
}

double number(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : NAN;
}

// Everything one run says about one stage.
struct StageRun {
    double arrived = NAN;  // first arrival, before the ending sent the hero back
    double level = NAN;
    double gold = NAN;
    double seconds = 0;
    double deaths = 0;
    bool boss_beaten = false;
};

std::map<int, StageRun> stages_of(const nlohmann::json& report) {
    std::map<int, StageRun> out;
    bool ended = false;
    int previous = 0;
    for (const auto& visit : report.value("stages", nlohmann::json::array())) {
        const int id = visit.value("stage", 0);
        // A step straight from the final stage to the first marks the ending. Later visits are
        // skipped, so a second round adds no stages and fills no arrival values.
        if (previous == kFinalStage && id == kFirstStage) ended = true;
        previous = id;
        if (ended) continue;
        StageRun& s = out[id];
        // Only the first visit with a known arrival time counts; coming back to a stage later does
        // not overwrite its time, level or gold.
        if (std::isnan(s.arrived)) {
            s.arrived = number(visit, "arrived_seconds");
            s.level = number(visit, "level_on_arrival");
            s.gold = number(visit, "gold_on_arrival");
        }
    }
    for (const auto& total : report.value("stage_totals", nlohmann::json::array())) {
        const auto it = out.find(total.value("stage", 0));
        // Totals for a stage without a counted visit are dropped, so they cannot make a stage look
        // reached.
        if (it == out.end()) continue;
        // A totals entry that lacks this number gives NaN, replacing the 0 from before, and the
        // run then drops out of that spread.
        it->second.seconds = number(total, "seconds");
        it->second.deaths = number(total, "deaths");
        it->second.boss_beaten = total.value("boss_beaten", false);
    }
    return out;
}

double median_of(const nlohmann::json& stage, const char* key) {
    const auto it = stage.find(key);
    return it != stage.end() && it->is_object() ? number(*it, "median") : NAN;
}

// The stages ranked by one median, highest first, the mean breaking ties.
nlohmann::json top_stages(const nlohmann::json& stages, const char* key) {
    // Pointers are sorted instead of the stage objects, which avoids copying them; stages must
    // stay unchanged until the output is built.
    std::vector<const nlohmann::json*> ranked;
    for (const auto& s : stages) ranked.push_back(&s);
    // The sort is stable, so stages equal in both median and mean keep their order, which is by id
    // when the list comes from summarize_runs.
    std::stable_sort(ranked.begin(), ranked.end(), [key](const auto* a, const auto* b) {
        const double ma = median_of(*a, key), mb = median_of(*b, key);
        if (ma != mb) return ma > mb;
        // Indexing a const object needs the key to exist, so every stage passed in must hold a
        // spread under this key.
        return number((*a)[key], "mean") > number((*b)[key], "mean");
    });
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = 0; i < ranked.size() && i < kTopStages; ++i) {
        const nlohmann::json& s = *ranked[i];
        out.push_back(
            {{"stage", s["stage"]}, {"median", s[key]["median"]}, {"mean", s[key]["mean"]}});
    }
    return out;
}

// Returns a pointer into summary, good only while summary lives unchanged, or null when the stage
// or the whole list is absent.
const nlohmann::json* stage_in(const nlohmann::json& summary, int id) {
    const auto stages = summary.find("stages");
    if (stages == summary.end()) return nullptr;
    for (const auto& s : *stages) {
        if (s.value("stage", 0) == id) return &s;
    }
    return nullptr;
}

}  // namespace

// Takes its own copy, since it both filters and sorts. For {30, NaN, 10} two values remain: runs
// is 2, median and mean are 20, p10 is 12 and p90 is 28.
Spread spread_of(std::vector<double> values) {
    // This has to come before the sort: NaN has no place in an ordering, and std::sort needs a
    // consistent one.
    values.erase(
        std::remove_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); }),
        values.end());
    Spread s;
    s.runs = values.size();
    if (values.empty()) return {NAN, NAN, NAN, NAN, 0};
    std::sort(values.begin(), values.end());
    s.median = percentile(values, 0.5);
    s.p10 = percentile(values, 0.1);
    s.p90 = percentile(values, 0.9);
    double sum = 0;
    for (double v : values) sum += v;
    s.mean = sum / static_cast<double>(values.size());
    return s;
}

nlohmann::json spread_json(const Spread& s) {
    // NaN becomes an explicit null, which number reads back as NaN when two summaries are
    // compared.
    auto value = [](double v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(); };
    return {{"median", value(s.median)},
            {"p10", value(s.p10)},
            {"p90", value(s.p90)},
            {"mean", value(s.mean)},
            {"runs", s.runs}};
}

nlohmann::json summarize_runs(const std::vector<nlohmann::json>& reports,
                              const std::vector<std::string>& seeds) {
    std::vector<std::map<int, StageRun>> runs;
    // Serves as an ordered set of the stages found in any run; the bool is never read, and the
    // map's order puts the stages in the output by id.
    std::map<int, bool> seen;
    std::vector<double> ending_times;
    size_t endings = 0;
    for (const auto& r : reports) {
        runs.push_back(stages_of(r));
        for (const auto& [id, s] : runs.back()) seen[id] = true;
        const nlohmann::json summary = r.value("summary", nlohmann::json::object());
        if (summary.value("ending_reached", false)) {
            ++endings;
            // Only runs that reached the ending add a time. One without a usable time still counts
            // in endings, so ending_reached_by can exceed the runs of the spread.
            ending_times.push_back(number(summary, "simulated_seconds"));
        }
    }
    nlohmann::json stages = nlohmann::json::array();
    for (const auto& [id, unused] : seen) {
        std::vector<double> arrived, spent, deaths, level, gold;
        size_t beaten = 0;
        for (const auto& run : runs) {
            const auto it = run.find(id);
            // A run that never got here is left out instead of counting as zero. If 3 of 4 runs
            // reached a stage, reached_by is 3 and its spreads describe those 3 alone.
            if (it == run.end()) continue;
            arrived.push_back(it->second.arrived);
            spent.push_back(it->second.seconds);
            deaths.push_back(it->second.deaths);
            level.push_back(it->second.level);
            gold.push_back(it->second.gold);
            if (it->second.boss_beaten) ++beaten;
        }
        stages.push_back({{"stage", id},
                          {"reached_by", arrived.size()},
                          {"boss_beaten_by", beaten},
                          {"time_to_stage_seconds", spread_json(spread_of(arrived))},
                          {"seconds_spent", spread_json(spread_of(spent))},
                          {"deaths", spread_json(spread_of(deaths))},
                          {"level_on_arrival", spread_json(spread_of(level))},
                          {"gold_on_arrival", spread_json(spread_of(gold))}});
    }
    // Every run names the tables it played with; a lab run gives them all the same.
    nlohmann::json tables = reports.empty() ? nlohmann::json{{"source", "built-in"}}
                                            : reports.front().value("tables", nlohmann::json{});
    for (const auto& r : reports) {
        // One differing run is enough, and the result stays "mixed" whatever the later reports
        // hold.
        if (r.value("tables", nlohmann::json{}) != tables) tables = {{"source", "mixed"}};
    }
    nlohmann::json out = {{"runs", reports.size()},
                          {"seeds", seeds},
                          {"ending_reached_by", endings},
                          {"time_to_ending_seconds", spread_json(spread_of(ending_times))},
                          {"tables", tables},
                          {"stages", stages}};
    // The rankings read the finished stage list back out of the summary, so it must be in place
    // first.
    out["slowest_stages"] = top_stages(out["stages"], "seconds_spent");
    out["deadliest_stages"] = top_stages(out["stages"], "deaths");
    return out;
}

// Both inputs need the shape summarize_runs gives. Differences are b minus a, so a positive one
// means that b is higher.
nlohmann::json compare_summaries(const nlohmann::json& a, const nlohmann::json& b,
                                 const std::string& label_a, const std::string& label_b) {
    std::map<int, bool> ids;
    for (const auto* s : {&a, &b}) {
        // The stages of both sides are merged, so one reached on a single side still gets a row,
        // with null for the other side's values.
        for (const auto& st : s->value("stages", nlohmann::json::array())) ids[st["stage"]] = true;
    }
    auto value = [](double v) { return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(); };
    nlohmann::json stages = nlohmann::json::array();
    for (const auto& [id, unused] : ids) {
        const nlohmann::json* sa = stage_in(a, id);
        const nlohmann::json* sb = stage_in(b, id);
        nlohmann::json row = {{"stage", id}};
        for (const char* key : {"time_to_stage_seconds", "seconds_spent", "deaths",
                                "level_on_arrival", "gold_on_arrival"}) {
            // A side without the stage gives NaN, which carries through the arithmetic below and
            // leaves difference and percent null as well.
            const double ma = sa ? median_of(*sa, key) : NAN;
            const double mb = sb ? median_of(*sb, key) : NAN;
            // The percentage is relative to a: medians of 200 and 250 give a difference of 50 and
            // 25 percent. With a at 0 there is no base to divide by, so percent is null while the
            // difference is still given.
            row[key] = {{"a", value(ma)},
                        {"b", value(mb)},
                        {"difference", value(mb - ma)},
                        {"percent", value(ma != 0 ? (mb - ma) / ma * 100 : NAN)}};
        }
        stages.push_back(std::move(row));
    }
    // The empty object stands in for an absent entry, so number finds no median and the result is
    // NaN, written as null.
    const double ta = number(a.value("time_to_ending_seconds", nlohmann::json::object()), "median");
    const double tb = number(b.value("time_to_ending_seconds", nlohmann::json::object()), "median");
    return {{"a",
             {{"label", label_a},
              {"tables", a.value("tables", nlohmann::json{})},
              {"runs", a.value("runs", 0)}}},
            {"b",
             {{"label", label_b},
              {"tables", b.value("tables", nlohmann::json{})},
              {"runs", b.value("runs", 0)}}},
            {"time_to_ending_seconds",
             {{"a", value(ta)}, {"b", value(tb)}, {"difference", value(tb - ta)}}},
            {"stages", stages}};
}

}  // namespace skr
