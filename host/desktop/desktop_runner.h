#pragma once

#include <iosfwd>
#include <string>

#include "host/common/options.h"
#include "host/common/script.h"

namespace skr {

struct DesktopRun {
    std::string data_dir;
    std::string assets_dir;
    int frame_width = 540;
    int frame_height = 960;
    double run_for = -1;       // real seconds; below 0: until the window closes or the game ends
    bool fixed_frame = false;  // the frame was asked for: open exactly that, remember nothing
    std::string window_settings_file;  // where the window's size and place are kept between runs
};

// The text main() prints when no window can be opened.
std::string no_display_message(const std::string& reason);

// The game in a window, stepped on fixed 1/60 s ticks as real time passes. A script runs on the
// same clock (ticks since the window opened, counting those spent in the background), so a
// recording of the run replays headless tick for tick. Returns the exit status: 1 when no window
// can be opened (after one line on `err` saying so and how to run headless) or a requested file
// could not be written, else 0.
int run_desktop(const Options& options, const DesktopRun& run, const Script& script,
                std::ostream& err);

}  // namespace skr
