#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ports/sdl/renderer_choice.h"
#include "game/bridge/platform_services.h"

namespace skr {

// Which rewarded-video services report a video as ready.
struct VideoReadiness {
    bool adcolony = true;
    bool unity = true;
};

// Everything the command line can say. Optional fields left empty take their defaults where the
// host knows more (data and asset folders depend on the environment and the executable's place).
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool verbose = false;
    std::optional<std::string> data_dir;
    std::optional<std::string> assets_dir;
    std::optional<int> frame_width;
    std::optional<int> frame_height;
    std::optional<uint64_t> seed;
    std::optional<std::string> script_file;
    std::optional<double> run_for;
    std::optional<std::string> screenshot_file;
    std::optional<std::string> dump_file;
    // Tools: the session written as a replayable script, every random draw, the bot, the report.
    std::optional<std::string> record_file;
    std::optional<std::string> random_log_file;
    bool autoplay = false;
    std::optional<std::string> report_file;
    std::optional<std::string> report_html_file;
    // A recording played back headless with its own frame, seed and video length.
    std::optional<std::string> replay_file;
    // A folder of CSV files that replace rows of the balance tables for this run.
    std::optional<std::string> tables_dir;
    ServiceSettings services;
    VideoReadiness videos;
    double video_seconds = 5.0;                                 // how long a stand-in video plays
    eng::RendererKind renderer = eng::RendererKind::Automatic;  // which renderer draws the window
    bool stats_overlay = false;  // the frame-statistics corner, a developer aid
    // Calmer motion; unset, a window follows the desktop's animation setting.
    std::optional<bool> reduce_motion;
};

struct ParseResult {
    Options options;
    std::string error;  // one line naming the bad option or value; empty on success
    bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. Accepts "--name value" and "--name=value"; "--"
// ends the options (the game takes no other arguments, so anything after it is an error too).
ParseResult parse_options(const std::vector<std::string>& args);

// Applies one "key=value" service setting; returns an error line, or empty on success.
std::string apply_setting(Options& options, const std::string& key_value);

// Who an option is for, and so under which heading --help and the man page list it.
enum class OptionGroup { Playing, Automation, Developer, About };

// One command-line option: the one row --help, the man page and the parser all read.
struct OptionRow {
    const char* name;   // "--data-dir"
    const char* value;  // what it takes, "DIR"; nullptr for a flag
    OptionGroup group;
    const char* help;  // wrapped where it is printed
    // Takes the value (a flag gets ""); returns what is wrong with it, or "".
    std::string (*apply)(Options& options, const std::string& value);
};
// One KEY of --setting KEY=VALUE, alike.
struct SettingRow {
    const char* key;
    const char* values;
    const char* help;
    std::string (*apply)(Options& options, const std::string& value);  // the reason, or ""
};
const std::vector<OptionRow>& option_table();
const std::vector<SettingRow>& setting_table();
const char* option_group_title(OptionGroup group);

// --help: every option by its group, within 80 columns.
std::string usage_text(const std::string& program);
// The same table as the body of the man page's OPTIONS section, in roff.
std::string options_roff();
// "skorrath X.Y.Z".
std::string version_text();
// What a usage error says after its one line.
std::string help_hint(const std::string& program);

}  // namespace skr
