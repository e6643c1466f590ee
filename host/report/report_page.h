#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace skr {

// The balance report as one self-contained HTML page: a summary table, charts with ticks,
// gridlines and units (level, gold, damage per tap and per second over time; time spent, deaths
// and level on arrival per stage) and the stage table. No scripts and nothing fetched, so it
// opens offline.
std::string report_page(const nlohmann::json& report);

// The balance tables a report ran with, in a few words: "built-in", or the override files.
std::string tables_text(const nlohmann::json& tables);

}  // namespace skr
