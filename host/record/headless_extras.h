#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>

#include "host/common/options.h"
#include "host/record/random_draw_log.h"
#include "host/record/run_tools.h"
#include "host/record/session_recorder.h"

namespace skr {

class Autoplay;
class BalanceReport;
class HeadlessGame;

// The optional tools a headless run takes from the options: the recording, the draw log, the bot
// and the balance report. Nothing here is made unless its option was given.
class HeadlessExtras {
  public:
    HeadlessExtras(const Options& options, int frame_width, int frame_height);
    ~HeadlessExtras();

    // The seed the game must use: the one given, else (when recording) one drawn now.
    std::optional<uint64_t> seed() const { return seed_; }
    // Opens the files; false with one line per failure on err.
    bool start(std::ostream& err);
    const RunTools* tools() { return &tools_; }
    // Writes the report and closes the files; false with one line per failure on err.
    bool finish(HeadlessGame& game, std::ostream& err);

  private:
    const Options& options_;
    int frame_width_;
    int frame_height_;
    std::optional<uint64_t> seed_;
    SessionRecorder recorder_;
    RandomDrawLog draws_;
    std::unique_ptr<Autoplay> autoplay_;
    std::unique_ptr<BalanceReport> report_;
    RunTools tools_;
};

// A seed for a run that must be replayable but was given none.
uint64_t fresh_seed();

}  // namespace skr
