#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/view.h"
#include "engine/sdl/sdl_backends.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/window_events.h"
#include "scoped_env.h"
#include "test_pictures.h"

namespace {

using Kind = eng::WindowEvent::Kind;
using sdltest::ScopedEnv;

SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event press(int x, int y) { return mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y); }
SDL_Event release(int x, int y) { return mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y); }
SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
SDL_Event key_up(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.scancode = code;
    return e;
}
SDL_Event key_down(SDL_Scancode code) {
    SDL_Event e = key_up(code);
    e.type = SDL_KEYDOWN;
    return e;
}
SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

struct Expected {
    Kind kind;
    float x = 0, y = 0;
    int width = 0, height = 0;
};

TEST(WindowEventTranslator, SequencesOfSdlEventsBecomeHostEvents) {
    struct Case {
        const char* name;
        float ratio;
        std::vector<SDL_Event> in;
        std::vector<Expected> out;
    };
    const Case cases[] = {
        {"a tap with a drag",
         1,
         {motion(5, 5), press(10, 20), motion(12, 25), release(14, 30), motion(1, 1)},
         {{Kind::TouchDown, 10, 20}, {Kind::TouchMove, 12, 25}, {Kind::TouchUp, 14, 30}}},
        {"other buttons are no finger",
         1,
         {mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1),
          mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1), release(3, 3)},
         {}},
        {"a second press while down is the same finger",
         1,
         {press(1, 2), press(3, 4), release(5, 6)},
         {{Kind::TouchDown, 1, 2}, {Kind::TouchUp, 5, 6}}},
        {"high-density screens report frame pixels",
         2,
         {press(10, 20), window(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 400)},
         {{Kind::TouchDown, 20, 40}, {Kind::Resized, 0, 0, 600, 800}}},
        {"escape and the back key count when released",
         1,
         {key_down(SDL_SCANCODE_ESCAPE), key_up(SDL_SCANCODE_ESCAPE), key_up(SDL_SCANCODE_AC_BACK),
          key_up(SDL_SCANCODE_A)},
         {{Kind::Back}, {Kind::Back}}},
        {"minimising after losing focus is one background",
         1,
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
          window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {{Kind::Background}, {Kind::Foreground}}},
        {"gaining focus while in front changes nothing",
         1,
         {window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_RESTORED)},
         {}},
        {"a finger down when focus goes is cancelled",
         1,
         {press(7, 8), motion(9, 9), window(SDL_WINDOWEVENT_FOCUS_LOST), release(9, 9)},
         {{Kind::TouchDown, 7, 8},
          {Kind::TouchMove, 9, 9},
          {Kind::TouchCancel, 9, 9},
          {Kind::Background}}},
        {"the system's app events",
         1,
         {plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERFOREGROUND),
          plain(SDL_APP_TERMINATING)},
         {{Kind::Background}, {Kind::Foreground}, {Kind::Quit}}},
        {"closing the window", 1, {plain(SDL_QUIT)}, {{Kind::Quit}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::WindowEventTranslator translator;
        translator.set_pixel_ratio(c.ratio, c.ratio);
        std::vector<eng::WindowEvent> got;
        for (const SDL_Event& e : c.in) translator.translate(e, got);
        ASSERT_EQ(got.size(), c.out.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].kind, c.out[i].kind);
            EXPECT_FLOAT_EQ(got[i].x, c.out[i].x);
            EXPECT_FLOAT_EQ(got[i].y, c.out[i].y);
            EXPECT_EQ(got[i].width, c.out[i].width);
            EXPECT_EQ(got[i].height, c.out[i].height);
        }
    }
}

TEST(SdlWindowOpen, NoDisplayIsAnErrorNotAnExit) {
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    std::string error;
    EXPECT_FALSE(eng::open_window(540, 960, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST(SdlWindowOpen, SdlsInvisibleFallbackIsNoDisplayUnlessAskedFor) {
    // A hint, unlike the environment variable, is how SDL's own fallback looks from outside.
    struct Case {
        const char* env;
        bool opens;
    };
    const Case cases[] = {{nullptr, false}, {"offscreen", true}, {"x11,offscreen", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env ? c.env : "(unset)");
        ScopedEnv driver("SDL_VIDEODRIVER", c.env);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        std::string error;
        auto window = eng::open_window(200, 300, &error);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        EXPECT_EQ(window != nullptr, c.opens) << error;
        if (!c.opens) {
            EXPECT_NE(error.find("offscreen"), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
}

TEST(SdlWindowOpen, RefusesAnEmptyWindow) {
    std::string error;
    EXPECT_FALSE(eng::SdlWindow::open(0, 960, "Skorrath", &error));
    EXPECT_FALSE(error.empty());
}

// SDL's off-screen video driver gives a real window and window renderer without a display.
class OffscreenWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window_ = eng::open_window(eng::kDefaultWindowWidth, eng::kDefaultWindowHeight, &error);
        ASSERT_TRUE(window_) << error;
    }
    void TearDown() override {
        renderer_.reset();
        window_.reset();
    }

    ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
    std::unique_ptr<eng::SdlWindow> window_;
    std::unique_ptr<eng::Renderer> renderer_;
};

TEST_F(OffscreenWindowTest, OpensAtTheDefaultSizeAndTitle) {
    EXPECT_EQ(window_->frame_width(), 540);
    EXPECT_EQ(window_->frame_height(), 960);
    EXPECT_STREQ(SDL_GetWindowTitle(window_->sdl_window()), "Skorrath");
    EXPECT_TRUE(SDL_GetWindowFlags(window_->sdl_window()) & SDL_WINDOW_RESIZABLE);
}

TEST_F(OffscreenWindowTest, WindowRendererDrawsTheFrame) {
    std::string error;
    renderer_ =
        eng::make_window_renderer(window_->sdl_window(), eng::RendererKind::Automatic, &error);
    ASSERT_TRUE(renderer_) << error;
    ASSERT_TRUE(renderer_->draws());
    const eng::View view = eng::make_view(540, 960, eng::ResolutionPolicy::ShowAll);
    renderer_->begin_frame(view, eng::kBlack);
    // A 540 x 960 frame shows the 640 x 1136 design at 0.84375: the design's 100 x 100 corner at
    // the bottom left is about 84 pixels square.
    renderer_->fill_rect(eng::Affine{}, {100, 100}, {255, 0, 0}, 1);
    renderer_->end_frame();
    auto* sdl = dynamic_cast<eng::SdlRenderer*>(renderer_.get());
    ASSERT_TRUE(sdl);
    eng::Image frame;
    ASSERT_TRUE(sdl->read_pixels(&frame, &error)) << error;
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    EXPECT_TRUE(sdltest::near(sdltest::at(frame, 40, 920), sdltest::kRed));
    EXPECT_TRUE(sdltest::near(sdltest::at(frame, 82, 878), sdltest::kRed));
    EXPECT_TRUE(sdltest::near(sdltest::at(frame, 87, 920), sdltest::kBlackPixel));
    EXPECT_TRUE(sdltest::near(sdltest::at(frame, 40, 870), sdltest::kBlackPixel));
    window_->present();
}

TEST_F(OffscreenWindowTest, EveryRendererKindDrawsTheFrame) {
    for (eng::RendererKind kind : {eng::RendererKind::Automatic, eng::RendererKind::Accelerated,
                                   eng::RendererKind::Software}) {
        SCOPED_TRACE(eng::renderer_kind_name(kind));
        std::string error;
        auto sdl = eng::SdlRenderer::for_window(window_->sdl_window(), kind, &error);
        ASSERT_TRUE(sdl) << error;
        ASSERT_TRUE(sdl->draws());
        if (kind == eng::RendererKind::Software) {
            EXPECT_TRUE(sdl->software()) << sdl->description();
        }
        EXPECT_FALSE(sdl->description().empty());
        const eng::View view = eng::make_view(540, 960, eng::ResolutionPolicy::ShowAll);
        sdl->begin_frame(view, eng::kBlack);
        // A 540 x 960 frame shows the 640 x 1136 design at 0.84375: the design's 100 x 100
        // corner at the bottom left is about 84 pixels square.
        sdl->fill_rect(eng::Affine{}, {100, 100}, {255, 0, 0}, 1);
        sdl->end_frame();
        eng::Image frame;
        ASSERT_TRUE(sdl->read_pixels(&frame, &error)) << error;
        ASSERT_EQ(frame.width, 540);
        ASSERT_EQ(frame.height, 960);
        EXPECT_TRUE(sdltest::near(sdltest::at(frame, 40, 920), sdltest::kRed));
        EXPECT_TRUE(sdltest::near(sdltest::at(frame, 82, 878), sdltest::kRed));
        EXPECT_TRUE(sdltest::near(sdltest::at(frame, 87, 920), sdltest::kBlackPixel));
        EXPECT_TRUE(sdltest::near(sdltest::at(frame, 40, 870), sdltest::kBlackPixel));
        window_->present();
    }
}

TEST_F(OffscreenWindowTest, QueuedEventsComeOutTranslated) {
    SDL_Event quit = plain(SDL_QUIT);
    SDL_PushEvent(&quit);
    SDL_Event escape = key_up(SDL_SCANCODE_ESCAPE);
    SDL_PushEvent(&escape);
    std::vector<eng::WindowEvent> got;
    for (int tries = 0; tries < 10 && got.size() < 2; ++tries) {
        for (const eng::WindowEvent& e : window_->poll_events(10)) {
            if (e.kind == Kind::Quit || e.kind == Kind::Back) got.push_back(e);
        }
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, Kind::Quit);
    EXPECT_EQ(got[1].kind, Kind::Back);
}

}  // namespace
