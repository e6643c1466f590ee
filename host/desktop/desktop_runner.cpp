#include "host/desktop/desktop_runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <ostream>
#include <thread>

#include "engine/actions/action.h"
#include "engine/assets/picture_cache.h"
#include "engine/audio/audio.h"
#include "engine/audio/observed_audio.h"
#include "engine/audio/ogg_length.h"
#include "engine/core/director.h"
#include "engine/core/picture_warmup.h"
#include "engine/core/services.h"
#include "engine/platform/entropy.h"
#include "engine/ports/sdl/sdl_backends.h"
#include "engine/ports/sdl/sdl_renderer.h"
#include "engine/store/kv_store.h"
#include "game/app/app_delegate.h"
#include "game/scene/loading_image.h"
#include "host/common/background.h"
#include "host/common/data_paths.h"
#include "host/common/desktop_input.h"
#include "host/common/fixed_tick.h"
#include "host/common/save_opening.h"
#include "host/common/scene_dump.h"
#include "host/common/session.h"
#include "host/common/session_services.h"
#include "host/common/startup_clock.h"
#include "host/common/url_opener.h"
#include "host/common/video_overlay.h"
#include "host/common/write_failure.h"
#include "host/desktop/desktop_dialogs.h"
#include "host/desktop/desktop_services.h"
#include "host/desktop/desktop_window.h"
#include "host/desktop/early_picture.h"
#include "host/desktop/motion_preference.h"
#include "host/desktop/notice_overlay.h"
#include "host/record/headless_extras.h"
#include "host/record/random_draw_log.h"
#include "host/record/window_recording.h"

namespace skr {
namespace {

using Clock = std::chrono::steady_clock;

// The game steps on fixed ticks of 1/60 s, as many as real time has owed, so that a headless
// replay of a recording (which steps the same ticks) meets every event at the same tick. A longer
// gap (a dialog, a stall) is not caught up: at most kMaxTicks per pass.
constexpr float kTick = kTickSeconds;
constexpr int kMaxTicks = 6;
constexpr double kFrameSeconds = 1.0 / 60;

// Without any display named in the environment SDL's probing only prints noise (Wayland's
// complaints about XDG_RUNTIME_DIR) before failing or falling back, so it is not even tried.
// With a display named, SDL is pointed at just the kinds named, for the same reason.
bool display_named(std::string* why) {
    auto set = [](const char* var) {
        const char* v = std::getenv(var);
        return v && *v;
    };
    if (set("SDL_VIDEODRIVER")) return true;
    if (set("WAYLAND_DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, set("DISPLAY") ? "wayland,x11" : "wayland");
        return true;
    }
    if (set("DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        return true;
    }
    *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
}

eng::View view_for(int w, int h) { return eng::make_view(w, h, AppDelegate::choose_policy(w, h)); }

// Everything one windowed session owns, made and torn down in a safe order.
class DesktopSession : public Session {
  public:
    DesktopSession(const Options& options, const DesktopRun& run, std::ostream& err)
        : options_(options), run_(run), err_(err) {}

    ~DesktopSession() {
        if (window_) remember_game_window(*window_, window_plan(), err_);
        desktop_.reset();
        app_.reset();
        loading_screen_.reset();
        director_.reset();
        eng::set_services({});
        overlay_.reset();
        notice_.reset();
        renderer_.reset();  // before its window
        window_.reset();
    }

    int start() {
        std::string why;
        if (!display_named(&why)) {
            err_ << no_display_message(why) << '\n';
            return 1;
        }
        EarlyPicture first_picture(run_.assets_dir, kLoadingPicture);
        window_ = open_game_window(window_plan(), &why);
        if (!window_) {
            err_ << no_display_message(why) << '\n';
            return 1;
        }
        phase("window");
        auto renderer =
            eng::SdlRenderer::for_window(window_->sdl_window(), options_.renderer, &why);
        if (!renderer) {
            err_ << "skorrath: " << why << '\n';
            return 1;
        }
        if (options_.verbose) {
            err_ << "skorrath: drawing with " << renderer->description() << " ("
                 << renderer->choice() << ")\n";
        }
        sdl_renderer_ = renderer.get();
        renderer_ = std::move(renderer);
        notice_ = std::make_unique<NoticeOverlayRenderer>(*renderer_);
        overlay_ = std::make_unique<VideoOverlayRenderer>(*notice_);
        phase("renderer");
        services_.pictures = std::make_unique<eng::PictureCache>(run_.assets_dir);
        first_picture.hand_to(*services_.pictures);
        director_ = std::make_unique<eng::Director>(
            view_for(window_->frame_width(), window_->frame_height()));
        show_loading_screen();
        window_->start_controllers();
        services_.store = open_save(run_.data_dir, err_);
        if (!services_.store) return 1;
        phase("save");

        services_.text = eng::make_text_engine();
        phase("text");
        auto observed = std::make_unique<eng::ObservedAudio>(eng::make_mixer_audio(run_.assets_dir),
                                                             eng::ogg_lengths_in(run_.assets_dir));
        audio_ = observed.get();
        services_.audio = std::move(observed);
        phase("audio");
        std::optional<uint64_t> seed = options_.seed;
        if (options_.record_file && !seed) seed = fresh_seed();  // a replay needs to know it
        services_.entropy = make_session_entropy(seed);
        if (options_.random_log_file && !draws_.open(*options_.random_log_file, &why)) {
            err_ << "skorrath: --log-random: " << why << '\n';
            return 1;
        }

        DesktopServices::Hooks hooks;
        SDL_Window* sdl_window = window_->sdl_window();
        hooks.confirm_share = [sdl_window](const std::string& text, const std::string& folder) {
            return ask_to_save_share(sdl_window, text, folder);
        };
        hooks.open = [this](const std::string& url, std::string* error) {
            if (web_.open(url, error)) return true;
            notice_->show(kNoBrowserLine);
            return false;
        };
        hooks.report = [this](const std::string& line) { err_ << line << '\n'; };
        hooks.pictures_dir = pictures_dir(process_environment());
        platform_ = std::make_unique<DesktopServices>(options_.services, options_.videos,
                                                      options_.video_seconds, hooks);

        PlatformServices* game_services = platform_.get();
        if (options_.record_file) {
            recording_ = std::make_unique<WindowRecording>();
            if (!recording_->open(options_, director_->view(), *seed, &why)) {
                err_ << "skorrath: --record: " << why << '\n';
                return 1;
            }
            game_services = &recording_->services(*platform_);
        }
        // A recorded run reads time from its ticks, as its replay will.
        install_session_services(services_, *director_,
                                 recording_ ? SessionClock::simulated : SessionClock::real);

        eng::set_reduced_motion(
            options_.reduce_motion.value_or(desktop_wants_still(process_environment())));
        app_ = std::make_unique<AppDelegate>(*game_services);
        app_->launch(*director_);
        director_->set_stats_overlay(options_.stats_overlay);
        desktop_ = std::make_unique<DesktopInput>(*app_, *director_,
                                                  [this] { window_->toggle_fullscreen(); });
        phase("scene");
        return 0;
    }

    int loop(const Script& script) {
        const auto& events = script.events;
        size_t next = 0;
        double clock = 0;     // ticks stepped, in seconds, counting paused ones
        double owed = kTick;  // real time not yet stepped; the first frame is owed at once
        auto last = Clock::now();
        while (!quit_ && !director_->end_requested()) {
            if (recording_) recording_->set_frame(ticks_);
            // A paused game has nothing to draw: sleep in the event wait instead of spinning.
            const bool paused = director_->paused() && !platform_->video().showing();
            for (const eng::WindowEvent& e : window_->poll_events(paused ? 50 : 0)) handle(e);
            services_.store->sync_if_due();

            auto now = Clock::now();
            double real_dt = std::chrono::duration<double>(now - last).count();
            last = now;
            owed = std::min(owed + real_dt, kMaxTicks * static_cast<double>(kTick));
            bool stepped = false;
            while (owed >= kTick && !quit_ && !director_->end_requested()) {
                owed -= kTick;
                if (recording_) recording_->set_frame(ticks_);
                while (next < events.size() && events[next].at <= clock + 1e-9) {
                    if (!play_event(*this, events[next++], err_, &failed_)) quit_ = true;
                }
                if (quit_ || director_->end_requested()) break;
                if (run_.run_for >= 0 && clock >= run_.run_for - 1e-9) {
                    quit_ = true;
                    break;
                }
                platform_->update(kTick);
                const bool was_paused = director_->paused();
                director_->step(kTick, nullptr);
                desktop_->follow_screen();
                ++ticks_;
                clock = static_cast<double>(ticks_) * kTick;
                if (!was_paused) {
                    stepped = true;
                    if (up_pending_) {
                        up_pending_ = false;
                        if (recording_) recording_->set_frame(ticks_);
                        director_->input().touch_up(finger_);
                    }
                }
            }
            if (quit_ || director_->end_requested()) break;
            // The share question may have blocked for a long while.
            last = std::max(last, Clock::now() - std::chrono::milliseconds(100));
            overlay_->set_seconds_left(platform_->video().seconds_left());
            tell_failed_openings(real_dt);

            if (stepped) {
                director_->set_measured_frame_seconds(real_dt);
                // A frame that looks as the last one did is not shown again.
                if (director_->draw(*overlay_) || uncovered_) {
                    sdl_renderer_->present(uncovered_);
                    uncovered_ = false;
                }
                // The scene's own loading picture is drawn now: the copy shown before it existed
                // may go (its picture stays with the scene's).
                loading_screen_.reset();
                use_spare_time(now);
                wait_for_next_frame(now);
            } else if (!paused) {
                // No tick was due yet: wait for the next one rather than spin.
                std::this_thread::sleep_for(std::chrono::duration<double>(kTick - owed));
            }
        }
        std::string why;
        if (options_.screenshot_file && !screenshot(*options_.screenshot_file, &why)) {
            err_ << "skorrath: screenshot: " << why << '\n';
            failed_ = true;
        }
        if (options_.dump_file && !dump(*options_.dump_file, &why)) {
            err_ << "skorrath: dump: " << why << '\n';
            failed_ = true;
        }
        services_.store->flush();
        if (!all_changes_saved(*services_.store, run_.data_dir, err_)) failed_ = true;
        if (recording_) {
            recording_->set_frame(ticks_);
            recording_->note(ev::Quit{});
            if (!recording_->close(&why)) {
                err_ << "skorrath: --record: " << why << '\n';
                failed_ = true;
            }
        }
        if (!draws_.close(&why)) {
            err_ << "skorrath: --log-random: " << why << '\n';
            failed_ = true;
        }
        return failed_ ? 1 : 0;
    }

  private:
    static constexpr const char* kNoBrowserLine = "No web browser could open the page";

    // An opener that started but gave up (no browser) is told in the game and on stderr.
    void tell_failed_openings(double dt) {
        notice_->advance(dt);
        while (std::optional<std::string> url = web_.take_failure()) {
            notice_->show(kNoBrowserLine);
            err_ << "skorrath: no web browser could open " << *url << '\n';
        }
    }

    // The loading picture goes on screen as soon as the window can draw, before the save is
    // opened and the scene built: of the scene's first frame, it is all that shows.
    void show_loading_screen() {
        eng::Services early;
        early.pictures = services_.pictures.get();
        eng::set_services(early);
        loading_screen_ = AppDelegate::loading_screen(director_->view());
        director_->run_scene(loading_screen_);
        director_->draw(*overlay_);
        sdl_renderer_->present(false);
        if (options_.verbose) {
            err_ << "skorrath: first frame on screen " << milliseconds_since_start()
                 << " ms after start\n";
        }
        phase("loading screen");
    }

    GameWindowPlan window_plan() const {
        GameWindowPlan plan;
        if (run_.fixed_frame) {
            plan.frame_width = run_.frame_width;
            plan.frame_height = run_.frame_height;
        }
        plan.settings_file = run_.window_settings_file;
        plan.icon_file = run_.assets_dir + "/icons/skorrath_64.png";
        return plan;
    }

    // With --verbose, how long each start-up step took.
    void phase(const char* name) {
        if (!options_.verbose) return;
        const double now = milliseconds_since_start();
        err_ << "skorrath: " << name << " ready at " << now << " ms (+" << now - last_phase_
             << ")\n";
        last_phase_ = now;
    }

    // What the first frames left out (pictures under the loading picture, sounds preloading only
    // noted) is loaded between frames, while the frame has time to spare.
    void use_spare_time(Clock::time_point frame_start) {
        constexpr double kKeepFree = 0.004;
        const auto until =
            frame_start + std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(kFrameSeconds - kKeepFree));
        eng::Node* scene = director_->scene();
        while (Clock::now() < until &&
               ((scene && eng::prepare_next_picture(*scene)) || services_.audio->load_pending())) {
        }
    }

    void wait_for_next_frame(Clock::time_point frame_start) {
        auto until = frame_start + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(kFrameSeconds));
        auto left = until - Clock::now();
        if (left > Clock::duration::zero()) {
            std::this_thread::sleep_for(left);
        }
    }

    void handle(const eng::WindowEvent& e) {
        using K = eng::WindowEvent::Kind;
        const bool video = platform_->video().showing();
        eng::InputDispatcher& input = director_->input();
        switch (e.kind) {
            case K::TouchDown:
                desktop_->release_keys();
                desktop_->pointer_used();
                // A press on the letterbox bars is not a touch on the game.
                if (const eng::Vec2 p = director_->view().frame_to_design(e.x, e.y);
                    !video && !director_->paused() && director_->view().shows(p)) {
                    if (recording_) recording_->down(p);
                    input.touch_down(p);
                }
                break;
            case K::TouchMove: {
                const eng::Vec2 p = director_->view().frame_to_design(e.x, e.y);
                if (recording_ && input.finger_down(0)) recording_->move(p);
                input.touch_move(p);
                break;
            }
            case K::TouchUp: {
                const eng::Vec2 p = director_->view().frame_to_design(e.x, e.y);
                if (recording_ && input.finger_down(0)) recording_->up(p);
                input.touch_up(p);
                break;
            }
            case K::TouchCancel:
                if (recording_ && input.finger_down(0)) recording_->note(ev::Cancel{0});
                input.touch_cancel();
                break;
            case K::PointerMove:
                // The move that hides the key focus changes what Enter does: a replay needs it.
                if (recording_ && desktop_->focus_shown()) {
                    recording_->move(director_->view().frame_to_design(e.x, e.y));
                }
                desktop_->pointer_used();
                desktop_->pointer_at(e.x, e.y);
                break;
            case K::KeyDown:
                // Fullscreen still switches while a video plays; nothing else reaches the game.
                if (!video || e.key == eng::DesktopKey::F11) {
                    if (recording_) recording_->note(ev::Key{e.key, ev::Key::Phase::Down});
                    desktop_->key_down(e.key);
                }
                break;
            case K::KeyUp:
                if (recording_) recording_->note(ev::Key{e.key, ev::Key::Phase::Up});
                desktop_->key_up(e.key);
                break;
            case K::Wheel:
                desktop_->pointer_used();
                desktop_->pointer_at(e.x, e.y);
                if (!video) {
                    if (recording_) {
                        recording_->wheel(director_->view().frame_to_design(e.x, e.y), e.dy);
                    }
                    desktop_->wheel(e.dy);
                }
                break;
            case K::TabStep:
                // As the digit key of that tab, so a recording replays it as the key.
                if (!video) {
                    if (auto key = desktop_->tab_key(e.dy > 0 ? 1 : -1)) {
                        if (recording_) recording_->note(ev::Key{*key, ev::Key::Phase::Press});
                        desktop_->key_press(*key);
                    }
                }
                break;
            case K::StickScroll:
                if (!video && !director_->paused()) {
                    if (auto at = desktop_->scroll_any(e.dy); at && recording_) {
                        recording_->wheel(*at, e.dy);
                    }
                }
                break;
            case K::Back:
                if (video) {
                    close_video();
                } else if (!director_->paused()) {
                    if (recording_) recording_->note(ev::KeyBack{});
                    input.key_released(eng::KeyCode::Back);
                }
                break;
            case K::Exposed:
                uncovered_ = true;
                break;
            case K::Resized:
                if (e.width > 0 && e.height > 0) director_->set_view(view_for(e.width, e.height));
                break;
            case K::Background:
                background();
                break;
            case K::Foreground:
                foreground();
                break;
            case K::Quit:
                quit_ = true;
                break;
        }
    }

    // The session as scripts play it: frame pixels, as the window's own events.
    void tap(float x, float y) override {
        // The release follows after the next frame, as a real click would.
        finger_ = director_->view().frame_to_design(x, y);
        director_->input().touch_down(finger_);
        up_pending_ = true;
    }

    void touch_down(float x, float y, int finger) override {
        fingers_[finger] = director_->view().frame_to_design(x, y);
        director_->input().touch_down(fingers_[finger], finger);
    }

    void touch_move(float x, float y, int finger) override {
        eng::InputDispatcher& input = director_->input();
        if (!input.finger_down(finger)) return;
        fingers_[finger] = director_->view().frame_to_design(x, y);
        input.touch_move(fingers_[finger], finger);
    }

    void touch_up(int finger) override { director_->input().touch_up(fingers_[finger], finger); }

    void touch_cancel(int finger) override {
        if (finger == 0) up_pending_ = false;
        director_->input().touch_cancel(finger);
    }

    void key_back() override { director_->input().key_released(eng::KeyCode::Back); }

    DesktopInput& desktop_keys() override { return *desktop_; }

    void background() override {
        send_to_background(*app_, *director_, [this] {
            if (recording_) recording_->note(ev::Background{});
            desktop_->release_keys();
            director_->input().touch_cancel();
        });
    }

    void foreground() override {
        bring_to_foreground(*app_, *director_, [this] {
            if (recording_) recording_->note(ev::Foreground{});
        });
    }

    bool screenshot(const std::string& path, std::string* why) override {
        director_->draw(*overlay_);
        std::string error;
        if (renderer_->save_png(path, &error)) return true;
        *why = write_failure(path, error);
        return false;
    }

    bool dump(const std::string& path, std::string* why) override {
        nlohmann::json flags = nlohmann::json::object();
        app_->describe_state(flags);
        const nlohmann::json audio = {{"audio", describe_audio(audio_->take_snapshot())}};
        return write_json_file(make_scene_dump(*director_, flags, audio), path, why);
    }

    // The desktop services answer for themselves; service answers in a script are for headless
    // runs.
    bool answer(const ServiceAnswer&) override { return false; }

    void close_video() override {
        if (!platform_->video().showing()) return;
        if (recording_) recording_->note(ev::VideoClose{});
        platform_->close_video();
    }

    void about_to_play(const ScriptAction& action) override {
        if (recording_) recording_->note(action);
    }

    const Options& options_;
    const DesktopRun& run_;
    std::ostream& err_;
    std::unique_ptr<eng::SdlWindow> window_;
    std::unique_ptr<eng::Renderer> renderer_;
    eng::SdlRenderer* sdl_renderer_ = nullptr;  // renderer_
    bool uncovered_ = false;                    // the window's picture needs sending again
    std::unique_ptr<NoticeOverlayRenderer> notice_;
    std::unique_ptr<VideoOverlayRenderer> overlay_;
    WebOpener web_;
    SessionServices services_;
    std::unique_ptr<DesktopServices> platform_;
    std::unique_ptr<eng::Director> director_;
    eng::NodePtr loading_screen_;  // until the scene's first frame
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<DesktopInput> desktop_;
    eng::Vec2 finger_{};                // where the script's tapping finger is
    std::map<int, eng::Vec2> fingers_;  // where the script's other fingers are
    eng::ObservedAudio* audio_ = nullptr;
    RandomDrawLog draws_;
    std::unique_ptr<WindowRecording> recording_;
    uint64_t ticks_ = 0;
    bool up_pending_ = false;
    bool quit_ = false;
    bool failed_ = false;
    double last_phase_ = 0;
};

}  // namespace

std::string no_display_message(const std::string& reason) {
    const std::string lead = "no display to open a window on";
    std::string why = reason;
    if (why.rfind(lead, 0) == 0) why = why.substr(why.find_first_not_of(": ", lead.size()));
    return "skorrath: " + lead + " (" + why + "); to play without a window, run with --headless";
}

int run_desktop(const Options& options, const DesktopRun& run, const Script& script,
                std::ostream& err) {
    DesktopSession session(options, run, err);
    if (int status = session.start(); status != 0) return status;
    return session.loop(script);
}

}  // namespace skr
