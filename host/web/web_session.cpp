#include "host/web/web_session.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "engine/actions/action.h"
#include "engine/core/picture_warmup.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ports/web/browser_store.h"
#include "engine/ports/web/canvas_renderer.h"
#include "engine/ports/web/canvas_text_engine.h"
#include "engine/ports/web/web_audio.h"
#include "engine/text/caption_languages.h"
#include "host/common/background.h"
#include "host/common/scene_dump.h"
#include "host/common/script.h"
#include "host/common/write_failure.h"
#include "host/web/page_bindings.h"

namespace skr {
namespace {

// A longer gap (a stalled tab) is not handed to the game as one step.
constexpr double kMaxStep = 0.1;
constexpr double kFrameMs = 1000.0 / 60;
// Of the 16.67 ms a frame has at 60 Hz, 4 are left alone, so no further picture is begun once
// about 12.67 ms have gone.
constexpr double kKeepFreeMs = 4;

// The page's canvas fills the window at any aspect. A frame wider than the design shows all of it
// between bars, which the fixed-width policy would cut at the top and bottom; the game's own
// choice holds for the taller ones.
eng::View view_for(int w, int h) {
    // Cross-multiplying compares the aspects without a division, so a zero height does no harm
    // here. With a design of 2 by 3, say, a 900 by 900 frame gives 2700 > 1800 and shows all; a
    // 600 by 900 frame gives 1800 on both sides, is not wider, and leaves the choice to the game.
    const bool wider = static_cast<float>(w) * eng::kDesignSize.height >
                       static_cast<float>(h) * eng::kDesignSize.width;
    return eng::make_view(
        w, h, wider ? eng::ResolutionPolicy::ShowAll : AppDelegate::choose_policy(w, h));
}

// The share picture is written here, in the page's memory, and handed from here to the browser.
constexpr const char* kShareFolder = "/share";

ServiceSettings web_settings() {
    ServiceSettings settings;
    mkdir(kShareFolder, 0700);
    settings.data_folder = kShareFolder;
    settings.save_failure_hint = kBrowserStorageFullHint;
    return settings;
}

// Wall-clock time, which can jump when the system clock is set; the frame's time budget is
// measured with emscripten_get_now instead.
uint64_t browser_clock_ms() { return static_cast<uint64_t>(emscripten_date_now()); }

// The system's reduce-motion wish, as the browser reports it.
EM_JS(int, browser_wants_still, (), {
    const query = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)');
    return query && query.matches ? 1 : 0;
});

// A frame off the screen is drawn as the canvas is, or none at all if the browser will not make
// one.
std::unique_ptr<eng::Renderer> make_offscreen(int w, int h) {
    std::string why;
    if (auto r = eng::CanvasRenderer::offscreen(w, h, &why)) return r;
    std::cerr << "skorrath: " << why << "; nothing will be drawn\n";
    // The caller gets a renderer in either case and has no null to test for.
    return std::make_unique<eng::NullRenderer>();
}

}  // namespace

// The renderer is made before the session, because a constructor could not report the failure by
// returning nullptr.
std::unique_ptr<WebSession> WebSession::start(const Setup& setup, std::string* error) {
    auto renderer = eng::CanvasRenderer::for_canvas(error);
    if (!renderer) return nullptr;
    return std::unique_ptr<WebSession>(new WebSession(setup, std::move(renderer)));
}

WebSession::WebSession(const Setup& setup, std::unique_ptr<eng::CanvasRenderer> renderer)
    : renderer_(std::move(renderer)), platform_(web_settings(), setup.video_seconds) {
    // Captions come first, so text the app creates during launch finds the catalogue already set.
    choose_captions(setup);
    overlay_ = std::make_unique<VideoOverlayRenderer>(*renderer_);
    services_.store = std::make_unique<eng::BrowserStore>();
    services_.pictures = std::make_unique<eng::PictureCache>(setup.assets_dir);
    services_.text = std::make_unique<eng::CanvasTextEngine>();
    services_.audio = std::make_unique<eng::WebAudio>(setup.assets_dir);
    services_.entropy = make_session_entropy(setup.seed);
    director_ = std::make_unique<eng::Director>(
        view_for(renderer_->frame_width(), renderer_->frame_height()));
    install_engine_services(services_, *director_, {make_offscreen, browser_clock_ms});
    // Asked once, before launch, so the first scene can honour it; a later change of the setting
    // is not picked up here.
    eng::set_reduced_motion(browser_wants_still() != 0);
    app_ = std::make_unique<AppDelegate>(platform_);
    app_->launch(*director_);
    // The frame-statistics corner is a developer aid here as on the desktop: F3 shows it.
    director_->set_stats_overlay(false);
    desktop_ = std::make_unique<DesktopInput>(*app_, *director_);
}

WebSession::~WebSession() {
    // Users go before what they use: the input refers to the app and the director, and the overlay
    // to the renderer. The engine-wide services and catalogue are cleared only after the director
    // is gone, while services_ and captions_ still exist.
    desktop_.reset();
    app_.reset();
    director_.reset();
    eng::set_services({});
    eng::set_caption_catalogue(nullptr);
    overlay_.reset();
    renderer_.reset();
}

// The captions of the first browser language the pack has a catalogue for, else English.
void WebSession::choose_captions(const Setup& setup) {
    std::vector<std::string> wanted;
    for (const std::string& tag : setup.languages) eng::add_language_names(tag, wanted);
    const std::string locale_dir = setup.assets_dir + "/locale";
    const std::string language = eng::first_catalogued_language(wanted, locale_dir);
    if (language.empty()) return;
    std::ifstream in(eng::catalogue_path(locale_dir, language), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (captions_.load(bytes)) {
        // The engine is given a pointer to the member, so captions_ must stay alive until the
        // destructor sets the catalogue back to null.
        eng::set_caption_catalogue(&captions_, language);
    } else {
        std::cerr << "skorrath: the " << language << " captions cannot be read; English it is\n";
    }
}

void WebSession::frame(double dt) {
    const double start_ms = emscripten_get_now();
    // After a 2 second stall the game and the video move on by 0.1 s, while the director's frame
    // measurement still gets the full 2 s.
    const double step = std::min(dt, kMaxStep);
    platform_.update(step);
    overlay_->set_seconds_left(platform_.video().seconds_left());
    // The video has already been advanced above, so it counts down even while the director is
    // paused. A pending lift waits until frames run again.
    if (director_->paused()) return;
    director_->set_measured_frame_seconds(dt);
    desktop_->follow_screen();
    director_->step(static_cast<float>(step), overlay_.get());
    // Lifting after the step lets the game see a script's tap held down for one whole frame.
    if (up_pending_) {
        up_pending_ = false;
        touch_up(0);
    }
    if (!first_frame_done_) {
        first_frame_done_ = true;
        skr_page_first_frame();
    }
    use_spare_time(start_ms);
}

// What the first frames left out (pictures under the loading picture) is decoded between frames,
// while the frame has time to spare.
void WebSession::use_spare_time(double frame_start_ms) {
    eng::Node* scene = director_->scene();
    // The clock is read before each picture, counting from the start of the frame: a step that
    // took 13 ms leaves no time for any, and one slow picture can still overrun.
    while (scene && emscripten_get_now() - frame_start_ms < kFrameMs - kKeepFreeMs &&
           eng::prepare_next_picture(*scene)) {
    }
}

void WebSession::pointer_down(int id, float x, float y) { touch_down(x, y, id); }
void WebSession::pointer_move(int id, float x, float y) { touch_move(x, y, id); }

void WebSession::pointer_up(int id, float x, float y) {
    // A pointer that lost the touch to a newer one is ignored. The lift uses its own position,
    // unlike touch_up, which has none and uses the last one known.
    if (finger_ != id) return;
    finger_.reset();
    director_->input().touch_up(director_->view().frame_to_design(x, y));
}

void WebSession::pointer_cancel(int id) { touch_cancel(id); }

void WebSession::back_key() {
    // Back closes a showing video first and does not reach the game as well.
    if (platform_.video().showing()) {
        close_video();
    } else if (!director_->paused()) {
        key_back();
    }
}

void WebSession::key(const std::string& name, bool down) {
    const std::optional<eng::DesktopKey> key = desktop_key_named(name);
    if (!key) return;
    // Releases pass even during a video, so a key held when it began does not stay down; only
    // presses are held back.
    if (!down) {
        desktop_->key_up(*key);
    } else if (!platform_.video().showing()) {
        desktop_->key_down(*key);
    }
}

void WebSession::wheel(float notches, float x, float y) {
    desktop_->pointer_used();
    // The pointer's place is kept current during a video; only the notches are dropped.
    desktop_->pointer_at(x, y);
    if (!platform_.video().showing()) desktop_->wheel(notches);
}

void WebSession::set_hidden(bool hidden) {
    if (hidden) {
        background();
    } else {
        foreground();
    }
}

std::string WebSession::play(const std::string& line) {
    const eng::View& view = director_->view();
    // The line becomes a one-event script at time 0, so "tap 100 200" is parsed as "at 0 tap 100
    // 200", by the same rules as a script file.
    const ScriptParse parsed =
        parse_script("at 0 " + line + "\n", "event", view.frame_width, view.frame_height);
    if (!parsed.ok()) return parsed.error;
    std::ostringstream err;
    bool failed = false;
    for (const ScriptEvent& e : parsed.script.events) {
        if (!play_event(*this, e, err, &failed)) err << "skorrath: a page does not quit\n";
    }
    return err.str();
}

void WebSession::tap(float x, float y) {
    touch_down(x, y, 0);
    // An empty finger_ does not equal 0, so a refused press with no finger held leaves no lift
    // pending.
    up_pending_ = finger_ == 0;
}

void WebSession::touch_down(float x, float y, int finger) {
    const eng::Vec2 p = director_->view().frame_to_design(x, y);
    // A press on the letterbox bars is not a touch on the game.
    if (platform_.video().showing() || director_->paused() || !director_->view().shows(p)) return;
    // Refused presses have returned by now, so they disturb neither held keys nor the current
    // finger. If finger 2 lands while 1 is held, 1 is cancelled and its later moves and lift are
    // ignored. Clearing up_pending_ keeps an earlier tap's lift from ending this press.
    desktop_->release_keys();
    desktop_->pointer_used();
    eng::InputDispatcher& input = director_->input();
    if (finger_) input.touch_cancel();
    up_pending_ = false;
    finger_ = finger;
    finger_at_ = p;
    input.touch_down(p);
}

void WebSession::touch_move(float x, float y, int finger) {
    if (finger_ != finger) return;
    // There is no check for the bars here, so a drag that began on the game goes on across them.
    finger_at_ = director_->view().frame_to_design(x, y);
    director_->input().touch_move(finger_at_);
}

void WebSession::touch_up(int finger) {
    if (finger_ != finger) return;
    finger_.reset();
    director_->input().touch_up(finger_at_);
}

void WebSession::touch_cancel(int finger) {
    if (finger_ != finger) return;
    finger_.reset();
    director_->input().touch_cancel();
}

void WebSession::key_back() { director_->input().key_released(eng::KeyCode::Back); }

void WebSession::background() {
    send_to_background(*app_, *director_, [this] {
        // The release of a held key or finger may not reach a hidden page, so both are let go
        // here; a late lift then finds no finger and does nothing.
        desktop_->release_keys();
        finger_.reset();
        director_->input().touch_cancel();
    });
}

void WebSession::foreground() { bring_to_foreground(*app_, *director_); }

bool WebSession::screenshot(const std::string& file, std::string* why) {
    // Draws afresh without stepping, so the picture shows the present state, with the video
    // overlay if one is playing.
    director_->draw(*overlay_);
    std::string error;
    if (renderer_->save_png(file, &error)) return true;
    *why = write_failure(file, error);
    return false;
}

void WebSession::assets_arrived(const std::set<std::string>& files) {
    eng::Node* scene = director_->scene();
    if (!scene || files.empty()) return;
    // A lambda cannot name itself, so it receives itself as self to walk the children.
    auto refresh = [&](auto& self, eng::Node& node) -> void {
        if (auto* sprite = dynamic_cast<eng::Sprite*>(&node);
            sprite && files.count(sprite->picture_file())) {
            // Copied, so the name stays valid while set_picture replaces what the sprite holds.
            const std::string file = sprite->picture_file();
            if (sprite->picture_rect()) {
                sprite->set_picture(file, *sprite->picture_rect());
            } else {
                sprite->set_picture(file);
            }
        }
        for (const eng::NodePtr& child : node.children()) self(self, *child);
    };
    refresh(refresh, *scene);
    if (eng::Node* backdrop = director_->backdrop()) refresh(refresh, *backdrop);
    // The stand-ins only the cache still holds go; the next draw reads the arrived files.
    services_.pictures->purge_unused();
}

void WebSession::resize(int width, int height) {
    // An empty size, as from a collapsed canvas, keeps the last view; any other may switch the
    // policy too.
    if (width > 0 && height > 0) director_->set_view(view_for(width, height));
}

void WebSession::redraw_whole() { renderer_->redraw_whole(); }

int64_t WebSession::last_drawn_pixels() const { return renderer_->last_drawn_pixels(); }

nlohmann::json WebSession::scene_json() const {
    nlohmann::json flags = nlohmann::json::object();
    app_->describe_state(flags);
    return make_scene_dump(*director_, flags);
}

std::string WebSession::dump_scene() const { return scene_json().dump(); }

bool WebSession::dump(const std::string& file, std::string* why) {
    return write_json_file(scene_json(), file, why);
}

}  // namespace skr
