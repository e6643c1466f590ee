#pragma once

#include <iosfwd>
#include <string>

#include "host/common/options.h"
#include "host/common/script.h"

namespace skr {

class HeadlessGame;
struct RunTools;

// Settings of a headless run that main() resolved from the options and the environment.
struct HeadlessRun {
    std::string data_dir;
    std::string assets_dir;
    int frame_width = 640;
    int frame_height = 1136;
    double run_for = -1;  // simulated seconds; below 0: until `quit` or the game ends
};

// Plays a script against the game at 60 frames per simulated second. An event is delivered at
// the first frame boundary where the simulated time has reached its time, in file order for equal
// times. Returns the exit status: 0 when the run ended normally and every requested file was
// written, 1 otherwise (with one line per failure on `err`).
// With tools, a player adds its events before each frame, and every event applied is recorded
// and shown to the observer; a run also ends when the player has finished.
int run_script(HeadlessGame& game, const Script& script, const Options& options, double run_for,
               std::ostream& err, const RunTools* tools = nullptr);

// The whole headless mode: opens the save, builds the game, runs the script, writes the final
// screenshot and dump.
int run_headless(const Options& options, const HeadlessRun& run, const Script& script,
                 std::ostream& err);

}  // namespace skr
