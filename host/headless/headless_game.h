#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/ports/null/recording_audio.h"
#include "engine/store/kv_store.h"
#include "host/common/fixed_tick.h"
#include "host/common/options.h"
#include "host/common/session_services.h"

namespace eng {
class Director;
class ObservedAudio;
class RecordingAudio;
class Renderer;
}  // namespace eng

namespace skr {

class AppDelegate;
class ScriptedServices;

struct HeadlessGameConfig {
    std::string asset_dir;
    int frame_width = 640;
    int frame_height = 1136;
    std::optional<uint64_t> seed;  // none: the system's randomness
    // The save; none: a fresh in-memory store.
    std::unique_ptr<eng::KeyValueStore> store;
    ServiceSettings settings;
    VideoReadiness videos;
    double video_seconds = 5.0;
    bool stats_overlay = false;  // the frame-statistics corner in screenshots
    bool reduce_motion = false;
};

// The whole game in-process on simulated time, with no window: what the headless runner, game
// tests and benchmarks share. Only one may exist at a time (the engine's services are
// process-wide). Nothing is drawn unless a screenshot is asked for.
class HeadlessGame {
  public:
    static constexpr float kFrameSeconds = kTickSeconds;

    explicit HeadlessGame(HeadlessGameConfig config);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // One frame of 1/60 s; a tap's release waiting from the previous frame is delivered after it.
    // Drawn into `draw_into` when one is given (benchmarks of the drawing).
    void step_frame(eng::Renderer* draw_into = nullptr);
    // Frames until at least `seconds` more simulated time has passed (stops early if the game
    // asks to end).
    void step(double seconds);

    // Input, in design units (y up) or frame pixels from the top-left. Fingers are numbered; the
    // mouse and a plain tap are finger 0.
    void tap(eng::Vec2 design);  // down now, up after the next frame
    void touch_down(eng::Vec2 design, int finger = 0);
    void touch_move(eng::Vec2 design, int finger = 0);  // only while that finger is down
    void touch_up(int finger = 0);                      // where the finger last was
    void touch_cancel(int finger = 0);                  // lost: let go without acting
    eng::Vec2 frame_to_design(float px, float py) const;
    void key_back();
    void background();
    void foreground();

    double time() const;
    bool end_requested() const;
    bool paused() const;  // in the background

    // The scene as JSON (see make_scene_dump), with the platform calls so far under "services" and
    // what is heard under "audio" (the effects since the previous dump).
    nlohmann::json dump() const;
    // Draws the current frame off-screen and writes it as a PNG of the frame's size.
    bool save_screenshot(const std::string& path, std::string* error);

    eng::Director& director() { return *director_; }
    AppDelegate& app() { return *app_; }
    eng::RecordingAudio& audio() { return *audio_; }
    ScriptedServices& platform() { return *platform_; }
    eng::KeyValueStore& store() { return *services_.store; }

  private:
    void deliver_pending_up();

    // Declared in the order they must be made; destroyed in reverse (scene before services).
    SessionServices services_;
    eng::ObservedAudio* observed_audio_ = nullptr;  // services_.audio
    eng::RecordingAudio* audio_ = nullptr;          // what it passes the calls on to
    std::unique_ptr<ScriptedServices> platform_;
    std::unique_ptr<eng::Director> director_;
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<eng::Renderer> screenshot_renderer_;
    int frame_width_;
    int frame_height_;
    std::map<int, eng::Vec2> fingers_;  // the fingers down, and where
    bool up_pending_ = false;           // finger 0's release after a tap
};

}  // namespace skr
