/*
 * Follows input from raw SDL events to the host's own window events, then checks real windows and
 * renderers on SDL's off-screen driver. Small builders make SDL events, and table tests feed whole
 * sequences to a translator, because its answers depend on what came before: a finger that is
 * down, a held key, the last pointer place. Controller input is checked by comparing it with the
 * keyboard events it should equal. The remaining tests open windows, read drawn frames back, and
 * push queued or virtual-joystick input through poll_events.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/display/view.h"
#include "engine/ports/sdl/sdl_backends.h"
#include "engine/ports/sdl/sdl_renderer.h"
#include "engine/ports/sdl/window_events.h"
#include "scoped_env.h"
#include "test_pictures.h"

namespace {

using Kind = eng::WindowEvent::Kind;
using sdltest::ScopedEnv;

// SDL_Event is a union, so each builder sets the type and then writes only the member that belongs
// to that type.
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
// Sets the physical key alone. Keys recognised by their place, such as Space, need no more, while
// letters also need the layout's symbol, which with() adds.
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
// Works on a copy and writes the key member of the union, so it is meant for key events only.
SDL_Event with(SDL_Event e, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}
SDL_Event wheel(float precise_y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The whole-number field drops fractions: a turn of 0.25 leaves y at 0, and only preciseY
    // still shows the movement.
    e.wheel.y = static_cast<Sint32>(precise_y);
    e.wheel.preciseY = precise_y;
    e.wheel.direction = direction;
    return e;
}
// As SDL reports it from a real window: with the pointer's place in the window.
SDL_Event wheel_at(float precise_y, int x, int y) {
    SDL_Event e = wheel(precise_y);
    e.wheel.windowID = 1;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}
// Finger positions are fractions of the window, not pixels: 0.5, 0.25 in a 200 x 400 window is the
// point 100, 100.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// SDL marks mouse events that it makes up from touches with this mouse id. The mark goes into the
// button member, so the helper fits presses and releases.
SDL_Event from_touch(SDL_Event e) {
    e.button.which = SDL_TOUCH_MOUSEID;
    return e;
}
// For a size change, data1 and data2 are the new width and height in window units, before the
// pixel ratio is applied.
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

// A field that a case leaves out still counts: position, size and dy are compared for every event,
// so an omitted one demands zero. The key is compared for key events only, so its default does not
// matter elsewhere.
struct Expected {
    Kind kind;
    float x = 0, y = 0;
    int width = 0, height = 0;
    eng::DesktopKey key = eng::DesktopKey::Space;
    float dy = 0;
};
Expected key(Kind kind, eng::DesktopKey k) { return {kind, 0, 0, 0, 0, k}; }
// The empty braces fill the key, which is not compared for a wheel event.
Expected scrolled(float dy, float x, float y) { return {Kind::Wheel, x, y, 0, 0, {}, dy}; }

// One pointer is followed at a time. Motion is a TouchMove while it is down and a PointerMove
// otherwise; a second press or a second finger adds nothing, and a release without a press gives
// nothing. Losing the focus cancels a finger at its last place, 9, 9 in that case, and the release
// that follows is then ignored.
TEST(WindowEventTranslator, SequencesOfSdlEventsBecomeHostEvents) {
    // The ratio turns window units into frame pixels for positions and sizes: at 2, a press at 10,
    // 20 lands at 20, 40 and a 300 x 400 window becomes 600 x 800. Wheel amounts are not scaled.
    struct Case {
        const char* name;
        float ratio;
        std::vector<SDL_Event> in;
        std::vector<Expected> out;
    };
    // Letters go by the layout's symbol, so the key in the Q position counts as A when the layout
    // says so. Held arrows repeat but Space does not. A flipped wheel has its sign turned, so 2
    // becomes -2, and a wheel event of 0 gives nothing. Minimising or hiding sends the game to the
    // background once, however many window events accompany it, while losing the focus alone does
    // not.
    const Case cases[] = {
        {"a tap with a drag; the pointer moves without a button too",
         1,
         {motion(5, 5), press(10, 20), motion(12, 25), release(14, 30), motion(1, 1)},
         {{Kind::PointerMove, 5, 5},
          {Kind::TouchDown, 10, 20},
          {Kind::TouchMove, 12, 25},
          {Kind::TouchUp, 14, 30},
          {Kind::PointerMove, 1, 1}}},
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
        {"losing the focus alone keeps the game in front",
         1,
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {}},
        {"hiding and showing the window",
         1,
         {window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN)},
         {{Kind::Background}, {Kind::Foreground}}},
        {"play keys go down and up once, repeats left out",
         1,
         {key_down(SDL_SCANCODE_SPACE), with(key_down(SDL_SCANCODE_SPACE), SDLK_SPACE, 0, 1),
          key_up(SDL_SCANCODE_SPACE), key_down(SDL_SCANCODE_KP_3), key_down(SDL_SCANCODE_F3)},
         {key(Kind::KeyDown, eng::DesktopKey::Space), key(Kind::KeyUp, eng::DesktopKey::Space),
          key(Kind::KeyDown, eng::DesktopKey::Digit3), key(Kind::KeyDown, eng::DesktopKey::F3)}},
        {"letters by the layout's symbol, not with Ctrl",
         1,
         {with(key_down(SDL_SCANCODE_SEMICOLON), SDLK_m),
          with(key_down(SDL_SCANCODE_A), SDLK_a, KMOD_LCTRL),
          with(key_down(SDL_SCANCODE_O), SDLK_o), with(key_down(SDL_SCANCODE_Q), SDLK_a)},
         {key(Kind::KeyDown, eng::DesktopKey::M), key(Kind::KeyDown, eng::DesktopKey::O),
          key(Kind::KeyDown, eng::DesktopKey::A)}},
        {"Alt+Enter is the fullscreen key, Enter alone taps",
         1,
         {with(key_down(SDL_SCANCODE_RETURN), SDLK_RETURN, KMOD_LALT),
          key_down(SDL_SCANCODE_RETURN), key_down(SDL_SCANCODE_F11)},
         {key(Kind::KeyDown, eng::DesktopKey::F11), key(Kind::KeyDown, eng::DesktopKey::Enter),
          key(Kind::KeyDown, eng::DesktopKey::F11)}},
        {"focus keys repeat while held; Shift+Tab is its own key, Ctrl or Alt+Tab the desktop's",
         1,
         {key_down(SDL_SCANCODE_DOWN), with(key_down(SDL_SCANCODE_DOWN), SDLK_DOWN, 0, 1),
          key_up(SDL_SCANCODE_DOWN), key_down(SDL_SCANCODE_LEFT), key_down(SDL_SCANCODE_RIGHT),
          key_down(SDL_SCANCODE_UP), with(key_down(SDL_SCANCODE_TAB), SDLK_TAB),
          with(key_down(SDL_SCANCODE_TAB), SDLK_TAB, KMOD_LSHIFT),
          with(key_down(SDL_SCANCODE_TAB), SDLK_TAB, KMOD_LALT),
          with(key_down(SDL_SCANCODE_TAB), SDLK_TAB, KMOD_RCTRL)},
         {key(Kind::KeyDown, eng::DesktopKey::Down), key(Kind::KeyDown, eng::DesktopKey::Down),
          key(Kind::KeyUp, eng::DesktopKey::Down), key(Kind::KeyDown, eng::DesktopKey::Left),
          key(Kind::KeyDown, eng::DesktopKey::Right), key(Kind::KeyDown, eng::DesktopKey::Up),
          key(Kind::KeyDown, eng::DesktopKey::Tab), key(Kind::KeyDown, eng::DesktopKey::ShiftTab)}},
        {"the wheel scrolls where the pointer is, in frame pixels",
         2,
         {motion(10, 20), wheel(-1), wheel(0.25f), wheel(2, SDL_MOUSEWHEEL_FLIPPED), wheel(0)},
         {{Kind::PointerMove, 20, 40},
          scrolled(-1, 20, 40),
          scrolled(0.25f, 20, 40),
          scrolled(-2, 20, 40)}},
        {"a real window's wheel says where the pointer is",
         2,
         {wheel_at(1, 30, 5), wheel(-1)},
         {scrolled(1, 60, 10), scrolled(-1, 60, 10)}},
        {"the first finger of a touch screen is the finger; a second waits",
         1,
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
          finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
          finger(SDL_FINGERUP, 8, 0.2f, 0.2f), finger(SDL_FINGERUP, 7, 0.5f, 0.75f),
          finger(SDL_FINGERDOWN, 8, 0, 0)},
         {{Kind::TouchDown, 100, 100},
          {Kind::TouchMove, 100, 200},
          {Kind::TouchUp, 100, 300},
          {Kind::TouchDown, 0, 0}}},
        {"SDL's mouse copies of touches are not a second finger",
         1,
         {from_touch(press(5, 5)), finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), from_touch(release(5, 5)),
          press(9, 9), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
         {{Kind::TouchDown, 100, 200}, {Kind::TouchUp, 100, 200}}},
        {"gaining focus while in front changes nothing",
         1,
         {window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_RESTORED)},
         {}},
        {"a finger down when focus goes is cancelled",
         1,
         {press(7, 8), motion(9, 9), window(SDL_WINDOWEVENT_FOCUS_LOST), release(9, 9)},
         {{Kind::TouchDown, 7, 8}, {Kind::TouchMove, 9, 9}, {Kind::TouchCancel, 9, 9}}},
        {"the system's app events",
         1,
         {plain(SDL_APP_WILLENTERBACKGROUND), plain(SDL_APP_DIDENTERFOREGROUND),
          plain(SDL_APP_TERMINATING)},
         {{Kind::Background}, {Kind::Foreground}, {Kind::Quit}}},
        {"closing the window", 1, {plain(SDL_QUIT)}, {{Kind::Quit}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh translator for each case, since a finger left down or a hidden window would
        // otherwise change the answers of the next one.
        eng::WindowEventTranslator translator;
        translator.set_pixel_ratio(c.ratio, c.ratio);
        // Finger fractions are multiplied by this size, which is where the 100, 200 and 300 in the
        // touch cases come from.
        translator.set_window_size(200, 400);
        std::vector<eng::WindowEvent> got;
        for (const SDL_Event& e : c.in) translator.translate(e, got);
        // Stops on a wrong count, because the loop below indexes both lists with the same i.
        ASSERT_EQ(got.size(), c.out.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].kind, c.out[i].kind);
            EXPECT_FLOAT_EQ(got[i].x, c.out[i].x);
            EXPECT_FLOAT_EQ(got[i].y, c.out[i].y);
            EXPECT_EQ(got[i].width, c.out[i].width);
            EXPECT_EQ(got[i].height, c.out[i].height);
            if (got[i].kind == Kind::KeyDown || got[i].kind == Kind::KeyUp) {
                EXPECT_EQ(got[i].key, c.out[i].key);
            }
            EXPECT_FLOAT_EQ(got[i].dy, c.out[i].dy);
        }
    }
}

// The instance id ties events to one controller. Its default is shared by the builders below, so a
// press, a stick move and a removal belong to the same pad unless a case says otherwise.
SDL_Event pad_button(Uint8 button, bool down, SDL_JoystickID which = 3) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    e.cbutton.which = which;
    return e;
}
// Values run from -32768 to 32767, and on the sticks' vertical axes SDL counts away from the
// player as negative.
SDL_Event pad_axis(Uint8 axis, Sint16 value, SDL_JoystickID which = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    e.caxis.which = which;
    return e;
}
SDL_Event pad_gone(SDL_JoystickID which = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = which;
    return e;
}

// Leaves pixel ratio and window size unset, so it suits key and controller events, which carry no
// position.
std::vector<eng::WindowEvent> translated(const std::vector<SDL_Event>& in) {
    eng::WindowEventTranslator translator;
    std::vector<eng::WindowEvent> got;
    for (const SDL_Event& e : in) translator.translate(e, got);
    return got;
}

// Both lists come from a translator, so the key can be compared for each event, even one like Back
// that does not use it. A failed ASSERT leaves this helper only, not the test that called it.
void expect_same_events(const std::vector<eng::WindowEvent>& got,
                        const std::vector<eng::WindowEvent>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
        EXPECT_EQ(got[i].key, want[i].key) << i;
    }
}

TEST(WindowEventTranslator, AControllerPlaysAsItsKeysDo) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> pad;
        std::vector<SDL_Event> keys;  // what the same play is on the keyboard
    };
    // A stick needs more tilt to press than to stay pressed: 20000 presses Right, 12000 still
    // holds it and gives no event, and 3000 lets go. This gap keeps a stick near the threshold
    // from chattering. A key held by two pads goes down once and comes up only when the last one
    // lets go or is unplugged. After an unplugged pad has released Space, its late button release
    // adds nothing.
    const Case cases[] = {
        {"A taps and holds as Space",
         {pad_button(SDL_CONTROLLER_BUTTON_A, true), pad_button(SDL_CONTROLLER_BUTTON_A, false)},
         {key_down(SDL_SCANCODE_SPACE), key_up(SDL_SCANCODE_SPACE)}},
        {"B is back, on release as Escape",
         {pad_button(SDL_CONTROLLER_BUTTON_B, true), pad_button(SDL_CONTROLLER_BUTTON_B, false)},
         {key_down(SDL_SCANCODE_ESCAPE), key_up(SDL_SCANCODE_ESCAPE)}},
        {"X, Y and Start are M, A and O",
         {pad_button(SDL_CONTROLLER_BUTTON_X, true), pad_button(SDL_CONTROLLER_BUTTON_Y, true),
          pad_button(SDL_CONTROLLER_BUTTON_START, true)},
         {with(key_down(SDL_SCANCODE_M), SDLK_m), with(key_down(SDL_SCANCODE_A), SDLK_a),
          with(key_down(SDL_SCANCODE_O), SDLK_o)}},
        {"the D-pad is the arrow keys",
         {pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
          pad_button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false),
          pad_button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true)},
         {with(key_down(SDL_SCANCODE_LEFT), SDLK_LEFT), with(key_up(SDL_SCANCODE_LEFT), SDLK_LEFT),
          with(key_down(SDL_SCANCODE_DOWN), SDLK_DOWN)}},
        {"the left stick presses an arrow past half-way and lets go near the middle",
         {pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 20000), pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 12000),
          pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 3000), pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -32768)},
         {with(key_down(SDL_SCANCODE_RIGHT), SDLK_RIGHT),
          with(key_up(SDL_SCANCODE_RIGHT), SDLK_RIGHT), with(key_down(SDL_SCANCODE_UP), SDLK_UP)}},
        {"unplugged while A is held: Space comes up",
         {pad_button(SDL_CONTROLLER_BUTTON_A, true), pad_gone(),
          pad_button(SDL_CONTROLLER_BUTTON_A, false)},
         {key_down(SDL_SCANCODE_SPACE), key_up(SDL_SCANCODE_SPACE)}},
        {"two controllers hold Space once between them",
         {pad_button(SDL_CONTROLLER_BUTTON_A, true, 1),
          pad_button(SDL_CONTROLLER_BUTTON_A, true, 2), pad_gone(2),
          pad_button(SDL_CONTROLLER_BUTTON_A, false, 1)},
         {key_down(SDL_SCANCODE_SPACE), key_up(SDL_SCANCODE_SPACE)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_same_events(translated(c.pad), translated(c.keys));
    }
}

TEST(WindowEventTranslator, ShouldersStepThroughTheTabsAndTheRightStickScrolls) {
    eng::WindowEventTranslator translator;
    std::vector<eng::WindowEvent> got;
    // Three button events give two steps, since letting go of a shoulder button reports nothing.
    // The right one steps by 1 and the left one by -1.
    for (const SDL_Event& e : {pad_button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true),
                               pad_button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false),
                               pad_button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true)}) {
        translator.translate(e, got);
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, Kind::TabStep);
    EXPECT_FLOAT_EQ(got[0].dy, 1);
    EXPECT_EQ(got[1].kind, Kind::TabStep);
    EXPECT_FLOAT_EQ(got[1].dy, -1);

    struct Case {
        Sint16 y;
        double seconds;
        std::optional<float> notches;  // none: no scroll
    };
    // Full tilt scrolls 8 notches a second: half a second gives 4 and a quarter gives 2. Half tilt
    // for a whole second also gives 4. The sign is turned, so pushing the stick away, a negative
    // axis value, scrolls by a positive amount.
    const Case cases[] = {{0, 0.1, std::nullopt},
                          {4000, 0.1, std::nullopt},  // resting slightly off the middle
                          {-32767, 0.5, 4.0f},        // pushed away: up, as the wheel turned away
                          {32767, 0.25, -2.0f},
                          {-16384, 1.0, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        std::vector<eng::WindowEvent> scroll;
        // The axis event only records the tilt and must add nothing itself; stick_scroll then
        // turns the tilt and the elapsed seconds into an event. The translator is shared by the
        // cases, so each axis event replaces the tilt left by the one before.
        translator.translate(pad_axis(SDL_CONTROLLER_AXIS_RIGHTY, c.y), scroll);
        translator.stick_scroll(c.seconds, scroll);
        ASSERT_EQ(scroll.size(), c.notches ? 1u : 0u);
        if (c.notches) {
            EXPECT_EQ(scroll[0].kind, Kind::StickScroll);
            EXPECT_NEAR(scroll[0].dy, *c.notches, 0.01);
        }
    }
}

TEST(SdlWindowOpen, NoDisplayIsAnErrorNotAnExit) {
    // Asks for X11 and takes away the display it would connect to, so opening has to fail whatever
    // desktop the tests run on. A null value leaves the variable unset.
    ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    std::string error;
    EXPECT_FALSE(eng::open_window(540, 960, &error));
    EXPECT_FALSE(error.empty());
    // The message must be a single line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST(SdlWindowOpen, SdlsInvisibleFallbackIsNoDisplayUnlessAskedFor) {
    // A hint, unlike the environment variable, is how SDL's own fallback looks from outside.
    struct Case {
        const char* env;
        bool opens;
    };
    // The off-screen driver counts as a display only when the environment variable names it, alone
    // or in a list. With the variable unset, the same driver reached through the hint has to be
    // refused.
    const Case cases[] = {{nullptr, false}, {"offscreen", true}, {"x11,offscreen", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env ? c.env : "(unset)");
        ScopedEnv driver("SDL_VIDEODRIVER", c.env);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        std::string error;
        auto window = eng::open_window(200, 300, &error);
        // Hints belong to the whole process, so this one is cleared before the checks and cannot
        // reach later tests.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        EXPECT_EQ(window != nullptr, c.opens) << error;
        if (!c.opens) {
            // The refusal has to name the driver that SDL ended up with.
            EXPECT_NE(error.find("offscreen"), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
}

TEST(SdlWindowOpen, RefusesAnEmptyWindow) {
    std::string error;
    // One zero side is enough for a refusal, even with a valid height.
    EXPECT_FALSE(eng::SdlWindow::open(0, 960, "Skorrath", &error));
    EXPECT_FALSE(error.empty());
}

// SDL's off-screen video driver gives a real window and window renderer without a display.
class OffscreenWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        window_ = eng::open_window(eng::kDefaultWindowWidth, eng::kDefaultWindowHeight, &error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // window_ without checking it.
        ASSERT_TRUE(window_) << error;
    }
    void TearDown() override {
        // The renderer draws into the window, so it has to go first.
        renderer_.reset();
        window_.reset();
    }

    // Set while the fixture is constructed, so the driver is already chosen when SetUp opens the
    // window. Being the first member, it is also destroyed last, after the window.
    ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
    std::unique_ptr<eng::SdlWindow> window_;
    std::unique_ptr<eng::Renderer> renderer_;
};

TEST_F(OffscreenWindowTest, OpensAtTheDefaultSizeAndTitleWithAMinimumAndAnIcon) {
    EXPECT_EQ(window_->frame_width(), 540);
    EXPECT_EQ(window_->frame_height(), 960);
    EXPECT_STREQ(SDL_GetWindowTitle(window_->sdl_window()), "Skorrath");
    EXPECT_TRUE(SDL_GetWindowFlags(window_->sdl_window()) & SDL_WINDOW_RESIZABLE);
    int min_w = 0, min_h = 0;
    // The window was opened without a word about a minimum, so these limits must come from
    // open_window itself.
    SDL_GetWindowMinimumSize(window_->sdl_window(), &min_w, &min_h);
    EXPECT_EQ(min_w, eng::kMinWindowWidth);
    EXPECT_EQ(min_h, eng::kMinWindowHeight);
    std::string error;
    // The asset directory is a macro that joins the path as a string literal, so the build has to
    // define it as a quoted string.
    EXPECT_TRUE(window_->set_icon(SKORRATH_ASSET_DIR "/icons/skorrath_64.png", &error)) << error;
    EXPECT_FALSE(window_->set_icon(SKORRATH_ASSET_DIR "/icons/none.png", &error));
    // A failed load must name the file in its message.
    EXPECT_NE(error.find("none.png"), std::string::npos) << error;
}

TEST_F(OffscreenWindowTest, WindowRendererDrawsTheFrame) {
    std::string error;
    // Kept in the fixture rather than in a local, so that TearDown destroys it before the window
    // even when a check below stops the test early.
    renderer_ =
        eng::make_window_renderer(window_->sdl_window(), eng::RendererKind::Automatic, &error);
    ASSERT_TRUE(renderer_) << error;
    ASSERT_TRUE(renderer_->draws());
    // ShowAll takes the smaller of the two scales: 540 / 640 = 0.84375 against 960 / 1136 = 0.845.
    const eng::View view = eng::make_view(540, 960, eng::ResolutionPolicy::ShowAll);
    renderer_->begin_frame(view, eng::kBlack);
    // A 540 x 960 frame shows the 640 x 1136 design at 0.84375: the design's 100 x 100 corner at
    // the bottom left is about 84 pixels square.
    renderer_->fill_rect(eng::Affine{}, {100, 100}, {255, 0, 0}, 1);
    // A picture, resampled to the frame's scale in the window's own pixel layout: its channels
    // keep their places.
    const sdltest::Rgba orange{200, 90, 20, 255};
    // Moves the picture 300 design units right and up, to frame columns 253 to 337. The design
    // counts from the bottom and the frame from the top, so the probe at 295, 665 falls near the
    // picture's middle.
    eng::Affine at_300;
    at_300.tx = at_300.ty = 300;
    // Red, green and blue all differ in this orange, so swapped channels would show; the red
    // square alone could not tell green from blue.
    renderer_->draw_image(sdltest::solid_picture(100, 100, orange), {0, 0, 100, 100}, at_300,
                          {100, 100}, eng::kWhite, 1, false);
    renderer_->end_frame();
    // Reading pixels back needs the SDL renderer itself, and the cast also proves that this is the
    // kind that was made.
    auto* sdl = dynamic_cast<eng::SdlRenderer*>(renderer_.get());
    ASSERT_TRUE(sdl);
    eng::Image frame;
    // Read before present, because SDL does not keep the back buffer's contents once a frame has
    // been presented.
    ASSERT_TRUE(sdl->read_pixels(&frame, &error)) << error;
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    // The square covers about columns 0 to 84 and the bottom 84 rows. Two probes lie inside, one
    // of them near the far corner at 82, 878; the next two lie just past the right edge at column
    // 87 and just above the top edge at row 870.
    EXPECT_TRUE(sdltest::near(sdltest::at(frame, 40, 920), sdltest::kRed));
    EXPECT_TRUE(sdltest::near(sdltest::at(frame, 82, 878), sdltest::kRed));
    EXPECT_TRUE(sdltest::near(sdltest::at(frame, 87, 920), sdltest::kBlackPixel));
    EXPECT_TRUE(sdltest::near(sdltest::at(frame, 40, 870), sdltest::kBlackPixel));
    EXPECT_TRUE(sdltest::near(sdltest::at(frame, 295, 665), orange));
    window_->present();
}

TEST_F(OffscreenWindowTest, EveryRendererKindDrawsTheFrame) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver behind the accelerated renderer keeps allocations it never frees and is
    // unloaded before the leak report, so they cannot be matched by library name.
    __lsan::ScopedDisabler driver_allocations_are_not_ours;
#endif
    for (eng::RendererKind kind : {eng::RendererKind::Automatic, eng::RendererKind::Accelerated,
                                   eng::RendererKind::Software}) {
        SCOPED_TRACE(eng::renderer_kind_name(kind));
        std::string error;
        // SDL allows one renderer per window, so this one lives inside the loop body and is gone
        // before the next kind is tried.
        auto sdl = eng::SdlRenderer::for_window(window_->sdl_window(), kind, &error);
        ASSERT_TRUE(sdl) << error;
        ASSERT_TRUE(sdl->draws());
        // Software is the one kind whose outcome is fixed here. The other two only have to draw
        // correctly and describe themselves.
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
        // As above, the pixels have to be read before the frame is presented.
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

// Events of the kinds given, as the window translates them, within a second at most.
std::vector<eng::WindowEvent> next_events(eng::SdlWindow& window, std::vector<Kind> kinds,
                                          size_t count) {
    std::vector<eng::WindowEvent> got;
    // Fifty polls of up to 20 milliseconds make the one second. The loop ends once enough events
    // have come, but a whole batch is kept, so the result can hold more than count and the
    // callers' exact size checks notice a surplus.
    for (int tries = 0; tries < 50 && got.size() < count; ++tries) {
        for (const eng::WindowEvent& e : window.poll_events(20)) {
            if (std::find(kinds.begin(), kinds.end(), e.kind) != kinds.end()) got.push_back(e);
        }
    }
    return got;
}

TEST_F(OffscreenWindowTest, AControllerPluggedInLaterPlaysAndLetsGoWhenPulledOut) {
    // SDL's virtual joystick is a real controller to SDL: plugged in after the window opened.
    // An off-screen window never has the focus, without which SDL drops a controller's events.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Called before the virtual pad is attached, so the pad arrives as a newly plugged-in device.
    window_->start_controllers();
    // This is a device index, which the checks and the later detach use. Events and open joysticks
    // go by the instance id instead, hence the conversion below.
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index));
    window_->poll_events(20);  // the window opens it on hearing it arrive
    // SDL finds a joystick by instance id only while it is open, so a null here means the poll
    // above did not open the controller.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr) << "the window did not open the controller";

    const std::vector<Kind> keys{Kind::KeyDown, Kind::KeyUp, Kind::TabStep, Kind::StickScroll};
    // The virtual controller reports the state it has at each update, so each change is
    // polled before the next.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, 1);
    auto got = next_events(*window_, keys, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, Kind::KeyDown);
    EXPECT_EQ(got[0].key, eng::DesktopKey::M);
    // Released in a step of its own: pressing and releasing between two polls would leave the
    // virtual pad looking unchanged.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, 0);
    got = next_events(*window_, keys, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, Kind::KeyUp);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    got = next_events(*window_, keys, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, Kind::TabStep);

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTY, -32767);
    // Waits for two events after a single axis change, so the second must come from the tilt being
    // held and not from new input. The narrower filter leaves other kinds out of the count.
    got = next_events(*window_, {Kind::StickScroll}, 2);
    ASSERT_EQ(got.size(), 2u) << "a tilted stick keeps scrolling";
    EXPECT_GT(got[0].dy, 0);
    // The stick is centred before the next step, because keys includes StickScroll and a tilted
    // stick would go on adding events to the exact counts below.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTY, 0);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    got = next_events(*window_, keys, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].key, eng::DesktopKey::Space);
    // Detached with A still down and no release sent, so the KeyUp that follows can come only from
    // the removal. The stick pointer is not used after this.
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    got = next_events(*window_, keys, 1);
    ASSERT_EQ(got.size(), 1u) << "pulling the controller out lets go of Space";
    EXPECT_EQ(got[0].kind, Kind::KeyUp);
    EXPECT_EQ(got[0].key, eng::DesktopKey::Space);
    // The hint holds for the whole process, so it is put back for the tests that follow.
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(OffscreenWindowTest, QueuedEventsComeOutTranslated) {
    SDL_Event quit = plain(SDL_QUIT);
    SDL_PushEvent(&quit);
    SDL_Event escape = key_up(SDL_SCANCODE_ESCAPE);
    // SDL_PushEvent copies the event into the queue, so local variables are enough. The order of
    // pushing is the order checked below.
    SDL_PushEvent(&escape);
    std::vector<eng::WindowEvent> got;
    // Polls repeatedly, since opening the window may have queued events of its own ahead of these;
    // the filter drops anything that is not Quit or Back.
    for (int tries = 0; tries < 10 && got.size() < 2; ++tries) {
        for (const eng::WindowEvent& e : window_->poll_events(10)) {
            if (e.kind == Kind::Quit || e.kind == Kind::Back) got.push_back(e);
        }
    }
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].kind, Kind::Quit);
    EXPECT_EQ(got[1].kind, Kind::Back);
}

TEST_F(OffscreenWindowTest, QueuedTouchScreenFingersKeysAndTheWheelComeOutTranslated) {
    // As a touch screen or a pen reports through SDL: fingers placed 0..1 across the window.
    std::vector<SDL_Event> queued = {
        finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 4, 0.9f, 0.9f),
        finger(SDL_FINGERUP, 3, 0.5f, 0.5f), key_down(SDL_SCANCODE_F11), wheel(-1)};
    // Five events go in and four come out: finger 4 lands while finger 3 is down, so it gives
    // nothing.
    for (SDL_Event& e : queued) SDL_PushEvent(&e);
    std::vector<eng::WindowEvent> got;
    for (int tries = 0; tries < 10 && got.size() < 4; ++tries) {
        for (const eng::WindowEvent& e : window_->poll_events(10)) {
            // Leaves out the size and foreground reports that the window may make by itself.
            if (e.kind != Kind::Resized && e.kind != Kind::Foreground) got.push_back(e);
        }
    }
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].kind, Kind::TouchDown);
    // The fractions are taken of the 540 x 960 window: 0.5 x 540 = 270 and 0.25 x 960 = 240. The
    // finger then lifts at 0.5 x 960 = 480.
    EXPECT_FLOAT_EQ(got[0].x, 270);
    EXPECT_FLOAT_EQ(got[0].y, 240);
    EXPECT_EQ(got[1].kind, Kind::TouchUp);
    EXPECT_FLOAT_EQ(got[1].y, 480);
    EXPECT_EQ(got[2].kind, Kind::KeyDown);
    EXPECT_EQ(got[2].key, eng::DesktopKey::F11);
    EXPECT_EQ(got[3].kind, Kind::Wheel);
    EXPECT_FLOAT_EQ(got[3].dy, -1);
}

}  // namespace
