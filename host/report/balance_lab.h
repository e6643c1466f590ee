#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace skr {

// The middle and the spread of one figure across runs (a percentile between two runs is
// interpolated linearly). `runs` counts the runs that had the figure at all.
struct Spread {
    double median = 0;
    double p10 = 0;
    double p90 = 0;
    double mean = 0;
    size_t runs = 0;
};
Spread spread_of(std::vector<double> values);
nlohmann::json spread_json(const Spread& s);

// The distributions across many runs of the bot (the balance reports of one seed each): time to
// each stage (its first arrival, in the game up to the ending), time spent and deaths per stage,
// level and gold on first arrival, how many beat its boss, time to the ending, and the slowest
// and deadliest stages. `seeds` name the runs in the order of `reports`.
nlohmann::json summarize_runs(const std::vector<nlohmann::json>& reports,
                              const std::vector<std::string>& seeds);

// Two summaries side by side: per stage the medians of A and B and B's difference from A.
nlohmann::json compare_summaries(const nlohmann::json& a, const nlohmann::json& b,
                                 const std::string& label_a, const std::string& label_b);

// The offline pages: one summary (DIR/index.html of a lab run), or a comparison of two, both
// tunings on the same axes.
std::string lab_page(const nlohmann::json& summary);
std::string compare_page(const nlohmann::json& comparison, const nlohmann::json& a,
                         const nlohmann::json& b);

}  // namespace skr
