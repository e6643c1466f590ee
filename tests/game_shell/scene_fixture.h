#pragma once

// A whole game scene on simulated time, for tests of any subsystem:
//
//   skr::testing::SceneFixture f({.frame_width = 480, .frame_height = 800});
//   f.store.set_int("player_level", 4);  // the save, before launch
//   f.start_game();                       // launch and run the 3-second start sequence
//   f.tap({320, 700});
//   EXPECT_EQ(f.scene().flags.popup_open, false);
//
// Everything the engine reaches through eng::services() is a member; the services in force
// before the fixture are restored when it goes.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/picture_cache.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/services.h"
#include "engine/display/view.h"
#include "engine/platform/entropy.h"
#include "engine/ports/null/memory_store.h"
#include "engine/ports/null/recording_audio.h"
#include "engine/ports/sdl/sdl_backends.h"
#include "engine/render/renderer.h"
#include "engine/store/kv_store.h"
#include "engine/text/text_engine.h"
#include "game/app/app_delegate.h"
#include "game/scene/hello_world.h"
#include "host/headless/scripted_services.h"

namespace skr::testing {

struct SceneOptions {
    int frame_width = 640;
    int frame_height = 1136;
    uint64_t seed = 1;
};

class SceneFixture {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit SceneFixture(SceneOptions options = {})
        : entropy(eng::make_seeded_entropy(options.seed)),
          pictures(SKORRATH_ASSET_DIR),
          text(eng::make_text_engine()),
          director(eng::make_view(
              options.frame_width, options.frame_height,
              AppDelegate::choose_policy(options.frame_width, options.frame_height))),
          app(platform) {
        saved_ = eng::services();
        eng::Services s;
        s.pictures = &pictures;
        s.text = text.get();
        s.audio = &audio;
        s.store = &store;
        s.entropy = entropy.get();
        s.director = &director;
        s.make_offscreen = [](int, int) { return std::make_unique<eng::NullRenderer>(); };
        eng::set_services(s);
        // Process-wide statics outlive a scene; every test starts from a quiet platform.
        HelloWorld::hide_succeed = 0;
        HelloWorld::share_succeed = 0;
        HelloWorld::on_background = false;
        HelloWorld::touchcount = 0;
    }

    ~SceneFixture() {
        director.run_scene(nullptr);
        eng::set_services(saved_);
    }

    SceneFixture(const SceneFixture&) = delete;
    SceneFixture& operator=(const SceneFixture&) = delete;

    // Builds and runs the scene from the current store (the loading picture shows).
    void launch() {
        app.launch(director);
        ASSERT_NE(app.scene(), nullptr);
    }
    // Launches and steps past the 3-second start sequence.
    void start_game() {
        launch();
        step(3.0);
    }

    // Frames of 1/60 s until `seconds` have passed.
    void step(double seconds) {
        const long frames = std::lround(seconds * 60.0);
        for (long i = 0; i < frames; ++i) director.step(kFrame, &renderer);
    }

    // Input in design units, as the host delivers it.
    void touch_down(eng::Vec2 p) { director.input().touch_down(p); }
    void touch_up(eng::Vec2 p) { director.input().touch_up(p); }
    void tap(eng::Vec2 p) {
        touch_down(p);
        touch_up(p);
    }
    // A tap in frame pixels from the top-left corner, as a script gives it.
    void tap_frame(float px, float py) { tap(director.view().frame_to_design(px, py)); }
    // Taps the middle of a node's content.
    void tap_node(const eng::Node& node) { tap(center_of(node)); }
    void back_key() { director.input().key_released(eng::KeyCode::Back); }

    HelloWorld& scene() { return *app.scene(); }
    eng::Node* node(const std::string& name) { return scene().find_by_name(name); }
    static eng::Vec2 center_of(const eng::Node& node) {
        const eng::Size s = node.content_size();
        return node.to_world({s.width * 0.5f, s.height * 0.5f});
    }
    eng::Size visible_size() const { return director.view().visible_size; }

    eng::NullRenderer renderer;
    eng::RecordingAudio audio;
    eng::MemoryStore store;
    std::unique_ptr<eng::Entropy> entropy;
    eng::PictureCache pictures;
    std::unique_ptr<eng::TextEngine> text;
    eng::Director director;
    ScriptedServices platform;
    AppDelegate app;

  private:
    eng::Services saved_;
};

}  // namespace skr::testing
