/*
 * Plays a script on a HeadlessGame frame by frame, and wraps that in a full run from opening the
 * save to the exit status. Each pass of the loop applies the script's due events, then the
 * player's, then tests the end conditions, and only then steps a frame. In run_headless, a failure
 * before the game exists returns at once; later ones only set the status to 1, so the remaining
 * outputs are still attempted.
 */
#include "host/headless/headless_runner.h"

#include <ostream>

#include "engine/store/kv_store.h"
#include "host/common/desktop_input.h"
#include "host/common/save_opening.h"
#include "host/common/scene_dump.h"
#include "host/common/session.h"
#include "host/common/startup_clock.h"
#include "host/headless/headless_game.h"
#include "host/headless/headless_session.h"
#include "host/headless/scripted_services.h"
#include "host/record/headless_extras.h"
#include "host/record/run_tools.h"
#include "host/record/session_recorder.h"

namespace skr {
namespace {

// Absorbs rounding in the clock's running sum, so an event set for a frame boundary is not put off
// by a frame.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

int run_script(HeadlessGame& game, const Script& script, const Options& options, double run_for,
               std::ostream& err, const RunTools* tools) {
    // An empty set stands in when no tools are given, so the code below tests only the single
    // tools.
    const RunTools none;
    const RunTools& t = tools ? *tools : none;
    uint64_t frame = 0;
    std::vector<ScriptAction> played;
    bool quit_noted = false;
    // Script and player events both pass through here before they are played, so the recorder and
    // observer get them in playing order, with the number of the frame about to be stepped.
    auto take = [&](const ScriptEvent& e) {
        quit_noted |= std::holds_alternative<ev::Quit>(e.action);
        if (t.recorder) t.recorder->note(frame, e.action);
        if (t.observer) t.observer->applied(game, e.action);
    };
    bool failed = false;
    size_t next = 0;
    bool first_frame = true;
    const auto& events = script.events;
    // Simulated time only moves while the game is in the foreground, so the clock that decides
    // when events fall due counts background time too; otherwise a script that goes to the
    // background could never reach its `foreground`.
    double clock = 0;
    HeadlessSession session(game);
    while (true) {
        bool quit = false;
        // At 1/60 s a frame, an event at 0.02 s is not yet due at 0 or 0.0167 and plays at 0.0333,
        // before the third frame.
        while (next < events.size() && events[next].at <= clock + kTimeTolerance) {
            take(events[next]);
            // A false result ends the run, and script events after it are not played. Failures
            // that do not end it collect in `failed` and decide the exit status.
            if (!play_event(session, events[next++], err, &failed)) {
                quit = true;
                break;
            }
        }
        if (t.player && !quit) {
            played.clear();
            t.player->before_frame(game, frame, &played);
            for (ScriptAction& a : played) {
                // Wrapped as a script event due now, so that the player's input takes the same
                // path as the script's.
                const ScriptEvent e{clock, std::move(a), 0};
                take(e);
                if (!play_event(session, e, err, &failed)) quit = true;
            }
            if (t.player->finished()) quit = true;
        }
        // Tested after the events and before the step, so events due at the stopping moment still
        // play: with run_for 0, those at time 0 are applied and no frame is stepped.
        if (quit || game.end_requested()) break;
        if (run_for >= 0 && clock >= run_for - kTimeTolerance) break;
        // Without a time limit, a paused game with no script event left has nothing in the script
        // to wake it, and the loop would go on forever.
        if (run_for < 0 && next >= events.size() && game.paused()) break;
        game.step_frame();
        session.desktop_keys().follow_screen();
        ++frame;
        if (t.observer) t.observer->after_frame(game);
        clock += HeadlessGame::kFrameSeconds;
        if (first_frame) {
            first_frame = false;
            if (options.verbose) {
                err << "skorrath: first frame " << milliseconds_since_start()
                    << " ms after start\n";
            }
        }
    }
    // A replay must stop where this run stopped, whatever ended it.
    if (t.recorder && !quit_noted) t.recorder->note(frame, ev::Quit{});
    return failed ? 1 : 0;
}

int run_headless(const Options& options, const HeadlessRun& run, const Script& script,
                 std::ostream& err) {
    std::unique_ptr<eng::KeyValueStore> store = open_save(run.data_dir, err);
    if (!store) return 1;
    HeadlessExtras extras(options, run.frame_width, run.frame_height);
    if (!extras.start(err)) return 1;

    HeadlessGameConfig config;
    config.asset_dir = run.assets_dir;
    config.frame_width = run.frame_width;
    config.frame_height = run.frame_height;
    config.seed = extras.seed();
    config.store = std::move(store);
    config.settings = options.services;
    config.videos = options.videos;
    config.video_seconds = options.video_seconds;
    config.stats_overlay = options.stats_overlay;
    config.reduce_motion = options.reduce_motion.value_or(false);
    // Moved because the config owns the store and cannot be copied; it must not be used after
    // this.
    HeadlessGame game(std::move(config));

    int status = run_script(game, script, options, run.run_for, err, extras.tools());
    if (!extras.finish(game, err)) status = 1;
    if (options.verbose) {
        err << "skorrath: ran " << game.time() << " simulated s in " << milliseconds_since_start()
            << " ms\n";
    }
    if (options.screenshot_file) {
        std::string why;
        if (!game.save_screenshot(*options.screenshot_file, &why)) {
            err << "skorrath: screenshot: " << why << '\n';
            status = 1;
        }
    }
    if (options.dump_file) {
        std::string why;
        if (!write_json_file(game.dump(), *options.dump_file, &why)) {
            err << "skorrath: dump: " << why << '\n';
            status = 1;
        }
    }
    // Flushed first, so that the check below judges the save after its last write attempt.
    game.store().flush();
    if (!all_changes_saved(game.store(), run.data_dir, err)) status = 1;
    return status;
}

}  // namespace skr
