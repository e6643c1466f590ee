// skorrath: the desktop game, or with --headless the same game on simulated time.
#include <malloc.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "host/common/data_paths.h"
#include "host/common/gettext_captions.h"
#include "host/common/options.h"
#include "host/common/script.h"
#include "host/common/startup_clock.h"
#include "host/desktop/desktop_runner.h"
#include "host/desktop/window_settings.h"
#include "host/headless/headless_runner.h"
#include "host/record/replay.h"
#include "host/record/scratch_save.h"
#include "host/tables/table_files.h"

namespace {

// Exit status for options or a script that cannot be used; a missing save folder or asset pack
// gives 1 instead.
constexpr int kBadInput = 2;

// Looks for a quit at any place in the script, since one is enough to bound a headless run that
// has no time limit.
bool script_quits(const skr::Script& script) {
    for (const auto& e : script.events) {
        if (std::holds_alternative<skr::ev::Quit>(e.action)) return true;
    }
    return false;
}

// Returns the status as well as printing, so that callers can write the line and leave main in one
// statement.
int bad_input(const std::string& line) {
    std::cerr << "skorrath: " << line << '\n' << skr::help_hint("skorrath") << '\n';
    return kBadInput;
}

// The pack --assets names, else the one found from the executable's place; empty (after one line
// on stderr) when there is none, since a game without its pictures and font shows nothing.
std::string find_assets(const skr::Options& options, const char* argv0) {
    if (options.assets_dir) {
        if (skr::is_asset_pack(*options.assets_dir)) return *options.assets_dir;
        std::cerr << "skorrath: no asset pack in '" << *options.assets_dir
                  << "' (it needs fonts/brisak_bold.ttf and skr_loading.png)\n";
        return "";
    }
    std::string found = skr::default_assets_dir(skr::executable_path(argv0));
    if (found.empty()) {
        std::cerr
            << "skorrath: no asset pack beside the program or in ../share/games/skorrath/assets;"
               " give one with --assets DIR\n";
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    // Pictures and their copies are large blocks that come and go with the screens (the loading
    // picture goes after 3 s): kept out of the heap, each goes back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    skr::milliseconds_since_start();  // starts the clock if nothing else has
    std::vector<std::string> args(argv + 1, argv + argc);
    skr::ParseResult parsed = skr::parse_options(args);
    if (!parsed.ok()) return bad_input(parsed.error);
    skr::Options& options = parsed.options;
    if (options.help) {
        std::cout << skr::usage_text("skorrath");
        return 0;
    }
    if (options.version) {
        std::cout << skr::version_text() << '\n';
        return 0;
    }

    skr::Script script;
    if (options.replay_file) {
        if (options.script_file || options.seed || options.frame_width || options.autoplay) {
            return bad_input(
                "--replay takes the frame and seed from the recording: it goes with neither "
                "--script, --seed, --frame nor --autoplay");
        }
        skr::ReplayPlan plan = skr::load_replay(*options.replay_file, SKORRATH_VERSION);
        if (!plan.ok()) {
            std::cerr << "skorrath: " << plan.error << '\n';
            return kBadInput;
        }
        options.headless = true;
        options.frame_width = plan.header.frame_width;
        options.frame_height = plan.header.frame_height;
        options.seed = plan.header.seed;
        options.video_seconds = plan.header.video_seconds;
        // A session played on changed tables replays on them too, unless told otherwise.
        if (!options.tables_dir && !plan.header.tables_dir.empty()) {
            options.tables_dir = plan.header.tables_dir;
        }
        // A recording cut short (its game was killed) has no quit: it ends with its last event.
        if (!script_quits(plan.script) && !options.run_for) options.run_for = plan.ends_at;
        script = std::move(plan.script);
    }

    if (options.tables_dir) {
        // Absolute, so that a recording of the run names a folder its replay finds from anywhere.
        std::error_code ec;
        const std::filesystem::path whole = std::filesystem::absolute(*options.tables_dir, ec);
        if (!ec) options.tables_dir = whole.lexically_normal().string();
        const skr::TableFiles tables = skr::read_table_files(*options.tables_dir);
        if (!tables.ok()) {
            std::cerr << "skorrath: --tables: " << tables.error << '\n';
            return kBadInput;
        }
        skr::use_table_files(tables);
    }

    const skr::EnvLookup env = skr::process_environment();
    // A replay or a run on changed tables plays on a save of its own unless told which to use.
    skr::ScratchSave scratch;
    if (!options.data_dir && (options.replay_file || options.tables_dir)) {
        std::string why;
        if (!scratch.make(&why)) {
            std::cerr << "skorrath: " << why << '\n';
            return 1;
        }
        options.data_dir = scratch.dir();
        if (!options.headless) {
            std::cerr << "skorrath: --tables: playing on a fresh save that is thrown away at the "
                         "end; give --data-dir DIR to keep one\n";
        }
    }
    std::string data_dir = options.data_dir.value_or(skr::default_data_dir(env));
    if (data_dir.empty()) {
        std::cerr << "skorrath: no save folder is known (neither XDG_DATA_HOME nor HOME is set);"
                     " give one with --data-dir DIR\n";
        return 1;
    }
    options.services.data_folder = data_dir;  // where the share picture may be written
    const std::string assets_dir = find_assets(options, argv[0]);
    if (assets_dir.empty()) return 1;
    // The captions of the player's language travel with the pack, as its pictures do.
    static const skr::GettextCaptions captions(assets_dir + "/locale", env);
    eng::set_caption_catalogue(&captions, captions.language());

    const int width = options.frame_width.value_or(options.headless ? 640 : 540);
    const int height = options.frame_height.value_or(options.headless ? 1136 : 960);

    if (options.script_file) {
        skr::ScriptParse loaded = skr::load_script(*options.script_file, width, height);
        if (!loaded.ok()) {
            std::cerr << "skorrath: " << loaded.error << '\n';
            return kBadInput;
        }
        script = std::move(loaded.script);
    }

    if (options.headless) {
        if (!options.run_for && !script_quits(script) && !options.autoplay) {
            return bad_input(
                "--headless needs --run-for SECONDS, --autoplay or a script that ends with quit");
        }
        skr::HeadlessRun run{data_dir, assets_dir, width, height, options.run_for.value_or(-1)};
        return skr::run_headless(options, run, script, std::cerr);
    }
    if (options.autoplay || options.report_file || options.report_html_file) {
        return bad_input("--autoplay, --report and --report-html need --headless");
    }
    skr::DesktopRun run;
    run.data_dir = data_dir;
    run.assets_dir = assets_dir;
    run.frame_width = width;
    run.frame_height = height;
    run.run_for = options.run_for.value_or(-1);
    run.fixed_frame = options.frame_width.has_value();
    if (std::string config = skr::default_config_dir(env); !config.empty()) {
        run.window_settings_file = skr::window_settings_path(config);
    }
    return skr::run_desktop(options, run, script, std::cerr);
}
