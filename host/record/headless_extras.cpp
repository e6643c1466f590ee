/*
 * Turns a headless run's options into working tools and wraps them up afterwards. The constructor
 * settles the seed, start opens the files and points tools_ at what was made, and finish writes
 * the reports and closes the files. The run belongs between start and finish, and the options are
 * held by reference, so they must outlive this object.
 */
#include "host/record/headless_extras.h"

#include <ostream>
#include <random>

#include "host/autoplay/autoplay.h"
#include "host/headless/headless_game.h"
#include "host/report/balance_report.h"

namespace skr {

uint64_t fresh_seed() {
    std::random_device device;
    // Two 32-bit draws fill the high and the low half of the seed.
    return (static_cast<uint64_t>(device()) << 32) | device();
}

HeadlessExtras::HeadlessExtras(const Options& options, int frame_width, int frame_height)
    : options_(options),
      frame_width_(frame_width),
      frame_height_(frame_height),
      seed_(options.seed) {
    if (options.record_file && !seed_) seed_ = fresh_seed();
}

// Defaulted here, where Autoplay and BalanceReport are complete types: the header only declares
// them, and unique_ptr cannot delete an incomplete type.
HeadlessExtras::~HeadlessExtras() = default;

bool HeadlessExtras::start(std::ostream& err) {
    bool ok = true;
    std::string why;
    if (options_.record_file) {
        // *seed_ holds a value here, since the constructor draws one when a recording is asked for
        // without a seed.
        const RecordingHeader header{frame_width_, frame_height_,
                                     *seed_,       options_.video_seconds,
                                     {},           options_.tables_dir.value_or("")};
        if (recorder_.open(*options_.record_file, header, &why)) {
            // The readiness the settings gave, so a replay needs no settings of its own.
            using S = ev::VideoReady::Service;
            recorder_.note(0, ev::VideoReady{S::AdColony, options_.videos.adcolony});
            recorder_.note(0, ev::VideoReady{S::Unity, options_.videos.unity});
            tools_.recorder = &recorder_;
        } else {
            // A failure does not return at once, so one start reports the trouble of both files;
            // tools_.recorder stays null.
            err << "skorrath: --record: " << why << '\n';
            ok = false;
        }
    }
    if (options_.random_log_file && !draws_.open(*options_.random_log_file, &why)) {
        err << "skorrath: --log-random: " << why << '\n';
        ok = false;
    }
    if (options_.autoplay) {
        autoplay_ = std::make_unique<Autoplay>();
        tools_.player = autoplay_.get();
    }
    if (options_.report_file || options_.report_html_file) {
        report_ = std::make_unique<BalanceReport>();
        tools_.observer = report_.get();
    }
    return ok;
}

bool HeadlessExtras::finish(HeadlessGame& game, std::ostream& err) {
    bool ok = true;
    std::string why;
    if (report_) {
        report_->finish(game);
        if (options_.report_file && !report_->write_json(*options_.report_file, &why)) {
            err << "skorrath: --report: " << why << '\n';
            ok = false;
        }
        if (options_.report_html_file && !report_->write_html(*options_.report_html_file, &why)) {
            err << "skorrath: --report-html: " << why << '\n';
            ok = false;
        }
    }
    // close answers true for a file that was never opened, so the option needs no check here.
    if (!recorder_.close(&why)) {
        err << "skorrath: --record: " << why << '\n';
        ok = false;
    }
    if (!draws_.close(&why)) {
        err << "skorrath: --log-random: " << why << '\n';
        ok = false;
    }
    return ok;
}

}  // namespace skr
