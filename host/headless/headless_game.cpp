/*
 * Builds the engine's services, a director and the game's delegate, then moves them on by one
 * fixed tick per frame. Finger input goes through fingers_, which remembers where each finger is,
 * so a release needs no position and one without a press is dropped. The services are installed
 * before the delegate launches and withdrawn only after the scene is gone, an order that both
 * constructor and destructor depend on.
 */
#include "host/headless/headless_game.h"

#include "engine/actions/action.h"
#include "engine/assets/picture_cache.h"
#include "engine/audio/audio.h"
#include "engine/audio/observed_audio.h"
#include "engine/audio/ogg_length.h"
#include "engine/core/director.h"
#include "engine/core/services.h"
#include "engine/display/view.h"
#include "engine/platform/entropy.h"
#include "engine/ports/null/memory_store.h"
#include "engine/ports/sdl/sdl_backends.h"
#include "engine/render/renderer.h"
#include "engine/store/kv_store.h"
#include "engine/text/text_engine.h"
#include "game/app/app_delegate.h"
#include "host/common/background.h"
#include "host/common/scene_dump.h"
#include "host/common/write_failure.h"
#include "host/headless/scripted_services.h"

namespace skr {

HeadlessGame::HeadlessGame(HeadlessGameConfig config)
    : frame_width_(config.frame_width), frame_height_(config.frame_height) {
    services_.pictures = std::make_unique<eng::PictureCache>(config.asset_dir);
    services_.text = eng::make_text_engine();
    auto recorder = std::make_unique<eng::RecordingAudio>();
    // Both raw pointers are taken before ownership moves on: services_ owns the observer, which
    // takes over the recorder. They hold only as long as services_.audio is not replaced.
    audio_ = recorder.get();
    auto observed = std::make_unique<eng::ObservedAudio>(std::move(recorder),
                                                         eng::ogg_lengths_in(config.asset_dir));
    observed_audio_ = observed.get();
    services_.audio = std::move(observed);
    services_.store = config.store ? std::move(config.store) : std::make_unique<eng::MemoryStore>();
    services_.entropy = make_session_entropy(config.seed);
    platform_ =
        std::make_unique<ScriptedServices>(config.settings, config.videos, config.video_seconds);

    const eng::ResolutionPolicy policy = AppDelegate::choose_policy(frame_width_, frame_height_);
    director_ =
        std::make_unique<eng::Director>(eng::make_view(frame_width_, frame_height_, policy));
    // Needs the finished director, and must precede launch() so that the services are in place
    // when the game's first scene is built.
    install_session_services(services_, *director_, SessionClock::simulated);

    eng::set_reduced_motion(config.reduce_motion);
    app_ = std::make_unique<AppDelegate>(*platform_);
    app_->launch(*director_);
    director_->set_stats_overlay(config.stats_overlay);
}

HeadlessGame::~HeadlessGame() {
    // The scene goes while the services it reaches still exist.
    app_.reset();
    director_.reset();
    // Runs while services_ is still alive, since members are destroyed only after this body.
    eng::set_services({});
}

// The platform ticks first, so a video that ends in this tick is reported before the game's step.
// The pending release comes after the step, which gives a tap one whole frame with the finger
// down.
void HeadlessGame::step_frame(eng::Renderer* draw_into) {
    platform_->tick(kFrameSeconds);
    director_->step(kFrameSeconds, draw_into);
    deliver_pending_up();
    services_.store->sync_if_due();
}

void HeadlessGame::step(double seconds) {
    // The small slack absorbs rounding in the summed ticks; without it, a sum a hair short of the
    // goal would cost one more frame.
    const double until = director_->time() + seconds - 1e-9;
    while (director_->time() < until && !director_->end_requested()) {
        // A paused director does not advance; the run would never reach `until`.
        if (director_->paused()) break;
        step_frame();
    }
}

void HeadlessGame::deliver_pending_up() {
    if (!up_pending_) return;
    up_pending_ = false;
    touch_up(0);
}

void HeadlessGame::tap(eng::Vec2 design) {
    touch_down(design);
    // Set after touch_down, which clears the flag for finger 0.
    up_pending_ = true;
}

// Two taps within one frame reach the game as down, up, down: the second finds finger 0 still held
// and lifts it at the first tap's position before pressing at its own.
void HeadlessGame::touch_down(eng::Vec2 design, int finger) {
    // A finger that goes down again is lifted first (a tap's release not yet delivered, or a down
    // without an up in a script).
    if (fingers_.count(finger)) touch_up(finger);
    if (finger == 0) up_pending_ = false;
    fingers_[finger] = design;
    director_->input().touch_down(design, finger);
}

void HeadlessGame::touch_move(eng::Vec2 design, int finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    it->second = design;
    director_->input().touch_move(design, finger);
}

void HeadlessGame::touch_up(int finger) {
    if (finger == 0) up_pending_ = false;
    auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    const eng::Vec2 at = it->second;
    // The entry goes before the input handlers run, hence the copy of its position.
    fingers_.erase(it);
    director_->input().touch_up(at, finger);
}

void HeadlessGame::touch_cancel(int finger) {
    if (finger == 0) up_pending_ = false;
    // erase returns how many entries it removed, so a finger that is not down sends no cancel.
    if (fingers_.erase(finger) == 0) return;
    director_->input().touch_cancel(finger);
}

eng::Vec2 HeadlessGame::frame_to_design(float px, float py) const {
    return director_->view().frame_to_design(px, py);
}

void HeadlessGame::key_back() { director_->input().key_released(eng::KeyCode::Back); }

void HeadlessGame::background() {
    // The callback empties the map and the pending release before it cancels, so a later touch_up
    // for a finger held at this moment is dropped. With no finger down, no cancel is sent.
    send_to_background(*app_, *director_, [this] {
        if (fingers_.empty()) return;
        fingers_.clear();
        up_pending_ = false;
        director_->input().touch_cancel();
    });
}

void HeadlessGame::foreground() { bring_to_foreground(*app_, *director_); }

double HeadlessGame::time() const { return director_->time(); }
bool HeadlessGame::end_requested() const { return director_->end_requested(); }
bool HeadlessGame::paused() const { return director_->paused(); }

nlohmann::json HeadlessGame::dump() const {
    nlohmann::json flags = nlohmann::json::object();
    app_->describe_state(flags);
    nlohmann::json calls = nlohmann::json::array();
    for (const auto& c : platform_->calls()) {
        // Empty arguments are left out: review_init is logged as just {"call": "review_init"}.
        nlohmann::json call = {{"call", c.what}};
        if (!c.arg.empty()) call["arg"] = c.arg;
        if (!c.arg2.empty()) call["arg2"] = c.arg2;
        calls.push_back(std::move(call));
    }
    return make_scene_dump(*director_, flags,
                           {{"services", std::move(calls)},
                            {"audio", describe_audio(observed_audio_->take_snapshot())}});
}

bool HeadlessGame::save_screenshot(const std::string& path, std::string* error) {
    // Made at the first screenshot and kept for later ones, so a run without screenshots never
    // pays for a renderer.
    if (!screenshot_renderer_) {
        screenshot_renderer_ = eng::make_offscreen_renderer(frame_width_, frame_height_);
    }
    if (!screenshot_renderer_->draws()) {
        if (error) *error = "cannot draw off-screen";
        return false;
    }
    // Draws without stepping, so taking a screenshot does not move simulated time.
    director_->draw(*screenshot_renderer_);
    std::string why;
    if (!screenshot_renderer_->save_png(path, &why)) {
        if (error) *error = write_failure(path, why);
        return false;
    }
    return true;
}

}  // namespace skr
