#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace skr {

// The balance report as one self-contained HTML page: a summary table and four SVG charts (level
// and gold over time, time spent and deaths per stage). No scripts and nothing fetched, so it
// opens offline.
std::string report_page(const nlohmann::json& report);

}  // namespace skr
