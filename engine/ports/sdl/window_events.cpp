/*
 * Turns SDL input and window events into the WindowEvents the host consumes. translate()
 * dispatches on the event type; mouse and touch screen share one finger state, so a single press
 * is live at a time, and controller buttons and the left stick become made-up key events that pass
 * through key_event() like real ones. Positions are scaled by the pixel ratio and touches also by
 * the window size, so both must be set before such events are translated. The right stick's tilt
 * is only stored by its events; it scrolls when the host calls stick_scroll() with the time
 * passed.
 */
#include "engine/ports/sdl/window_events.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {
namespace {

// These keys go by physical position, so the digit row works on layouts where digits need Shift.
// Escape is absent because key_event() deals with it before asking here.
std::optional<DesktopKey> desktop_key(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_SPACE:
            return DesktopKey::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return DesktopKey::Enter;
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1:
            return DesktopKey::Digit1;
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2:
            return DesktopKey::Digit2;
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3:
            return DesktopKey::Digit3;
        case SDL_SCANCODE_4:
        case SDL_SCANCODE_KP_4:
            return DesktopKey::Digit4;
        case SDL_SCANCODE_F3:
            return DesktopKey::F3;
        case SDL_SCANCODE_F11:
            return DesktopKey::F11;
        case SDL_SCANCODE_LEFT:
            return DesktopKey::Left;
        case SDL_SCANCODE_RIGHT:
            return DesktopKey::Right;
        case SDL_SCANCODE_UP:
            return DesktopKey::Up;
        case SDL_SCANCODE_DOWN:
            return DesktopKey::Down;
        case SDL_SCANCODE_TAB:
            return DesktopKey::Tab;
        default:
            return std::nullopt;
    }
}

// Letters follow the keyboard layout (an M is an M on AZERTY too), so they go by key symbol.
std::optional<DesktopKey> letter_key(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_m:
            return DesktopKey::M;
        case SDLK_a:
            return DesktopKey::A;
        case SDLK_o:
            return DesktopKey::O;
        default:
            return std::nullopt;
    }
}

// How far a stick must lean to press its arrow, and back inside which it lets go.
constexpr int kStickPress = 16000;
// The gap between the two thresholds stops a stick held near the press point from flickering:
// pressed at 16000, it stays down at 12000 and lets go below 8000.
constexpr int kStickRelease = 8000;
// A share of full tilt: readings under 8192 of 32767 scroll nothing.
constexpr float kStickDeadZone = 0.25f;
constexpr float kStickNotchesPerSecond = 8;  // at full tilt

// The key a controller button stands for, by scancode; 0 for none.
int button_scancode(Uint8 button) {
    // 0 is SDL_SCANCODE_UNKNOWN, which is no real key, so the caller can test the result as a
    // condition.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return SDL_SCANCODE_SPACE;
        case SDL_CONTROLLER_BUTTON_B:
            return SDL_SCANCODE_ESCAPE;
        case SDL_CONTROLLER_BUTTON_X:
            return SDL_SCANCODE_M;
        case SDL_CONTROLLER_BUTTON_Y:
            return SDL_SCANCODE_A;
        case SDL_CONTROLLER_BUTTON_START:
            return SDL_SCANCODE_O;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return SDL_SCANCODE_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return SDL_SCANCODE_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return SDL_SCANCODE_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return SDL_SCANCODE_RIGHT;
        default:
            return 0;
    }
}

// A keyboard event for the key, as an unmodified keyboard without a layout would send it.
SDL_Event key_for(int scancode, bool down) {
    // Zeroed, so there are no modifiers and no repeat flag, and the checks for those in
    // key_event() let it through.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    // The macro sets SDL's scancode bit, which is right for the arrows but not for keys whose
    // symbol is a character. Those are set by hand below: for M, 'a' + 12 gives SDLK_m, which
    // letter_key() looks for.
    e.key.keysym.sym = SDL_SCANCODE_TO_KEYCODE(scancode);
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        e.key.keysym.sym = 'a' + (scancode - SDL_SCANCODE_A);
    } else if (scancode == SDL_SCANCODE_SPACE) {
        e.key.keysym.sym = SDLK_SPACE;
    } else if (scancode == SDL_SCANCODE_ESCAPE) {
        e.key.keysym.sym = SDLK_ESCAPE;
    }
    return e;
}

}  // namespace

// controller_keys_ records what is held, one entry per controller and scancode. Callers may
// therefore report the same state again and again, as controller_axis() does with each stick
// reading, and only a change goes further.
void WindowEventTranslator::controller_key(int32_t controller, int scancode, bool down,
                                           std::vector<WindowEvent>& out) {
    const std::pair<int32_t, int> held{controller, scancode};
    auto it = std::find(controller_keys_.begin(), controller_keys_.end(), held);
    if (down == (it != controller_keys_.end())) return;  // no change: no repeat, no stray up
    if (down) {
        controller_keys_.push_back(held);
    } else {
        controller_keys_.erase(it);
    }
    // The key goes down with the first controller holding it and up with the last.
    const bool others =
        std::any_of(controller_keys_.begin(), controller_keys_.end(),
                    [&](const auto& k) { return k.second == scancode && k != held; });
    // With controllers 0 and 1 both holding Space, letting go on 0 sends nothing, and letting go
    // on 1 then sends the KeyUp.
    if (!others) key_event(key_for(scancode, down), out);
}

void WindowEventTranslator::controller_button(const SDL_Event& event,
                                              std::vector<WindowEvent>& out) {
    const SDL_ControllerButtonEvent& b = event.cbutton;
    const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
    if (b.button == SDL_CONTROLLER_BUTTON_LEFTSHOULDER ||
        b.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER) {
        // A tab step has no held state, so the release means nothing.
        if (!down) return;
        WindowEvent e{WindowEvent::Kind::TabStep};
        e.dy = b.button == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER ? 1.0f : -1.0f;
        out.push_back(e);
        return;
    }
    if (const int scancode = button_scancode(b.button))
        controller_key(b.which, scancode, down, out);
}

void WindowEventTranslator::controller_axis(const SDL_Event& event, std::vector<WindowEvent>& out) {
    const SDL_ControllerAxisEvent& a = event.caxis;
    if (a.axis == SDL_CONTROLLER_AXIS_RIGHTY) {
        // SDL's axis runs from -32768 to 32767, so the far end would come out just past -1 without
        // the clamp. One value serves all controllers: the latest report counts.
        right_stick_y_ = std::max(-1.0f, static_cast<float>(a.value) / 32767.0f);
        return;
    }
    if (a.axis != SDL_CONTROLLER_AXIS_LEFTX && a.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    const bool x = a.axis == SDL_CONTROLLER_AXIS_LEFTX;
    const int low = x ? SDL_SCANCODE_LEFT : SDL_SCANCODE_UP;
    const int high = x ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_DOWN;
    // Leaning past the press point presses that way's arrow; back near the middle lets go.
    if (a.value <= -kStickPress) controller_key(a.which, low, true, out);
    // Both arrows of the axis are tested on each reading, so a flick across the middle leaves
    // neither stuck. Going from -20000 straight to 20000 releases the low arrow here and presses
    // the high one below.
    if (a.value > -kStickRelease) controller_key(a.which, low, false, out);
    if (a.value >= kStickPress) controller_key(a.which, high, true, out);
    if (a.value < kStickRelease) controller_key(a.which, high, false, out);
}

void WindowEventTranslator::controller_gone(int32_t controller, std::vector<WindowEvent>& out) {
    // Collected first, because controller_key() erases from controller_keys_ and would invalidate
    // the loop over it.
    std::vector<int> held;
    for (const auto& [id, scancode] : controller_keys_) {
        if (id == controller) held.push_back(scancode);
    }
    for (int scancode : held) controller_key(controller, scancode, false, out);
    // An unplugged stick reports no return to the middle, and its last tilt would go on scrolling.
    right_stick_y_ = 0;
}

// Scaled by time, so the speed does not depend on how often the host calls: half tilt away from
// the user for 0.1 seconds gives 0.5 * 8 * 0.1 = 0.4 notches.
void WindowEventTranslator::stick_scroll(double seconds, std::vector<WindowEvent>& out) {
    if (std::fabs(right_stick_y_) < kStickDeadZone || seconds <= 0) return;
    WindowEvent e{WindowEvent::Kind::StickScroll};
    // Pushed away from the user (negative y) scrolls as the wheel turned away does.
    e.dy = static_cast<float>(-right_stick_y_ * kStickNotchesPerSecond * seconds);
    out.push_back(e);
}

void WindowEventTranslator::set_pixel_ratio(float x, float y) {
    // A ratio of zero or less falls back to 1, as it would collapse or mirror the positions.
    ratio_x_ = x > 0 ? x : 1;
    ratio_y_ = y > 0 ? y : 1;
}

void WindowEventTranslator::set_window_size(int width, int height) {
    window_w_ = width;
    window_h_ = height;
}

// Ends a held finger where it was last seen. With finger_ back at None, the button or touch coming
// up later fails its owner check, so no TouchUp follows the TouchCancel.
void WindowEventTranslator::lose_finger(std::vector<WindowEvent>& out) {
    if (finger_ == Finger::None) return;
    finger_ = Finger::None;
    out.push_back({WindowEvent::Kind::TouchCancel, last_x_, last_y_});
}

void WindowEventTranslator::to_background(std::vector<WindowEvent>& out) {
    // Comes before the early return and before Background is queued, so the host hears of the
    // cancelled touch first.
    lose_finger(out);
    if (background_) return;
    background_ = true;
    out.push_back({WindowEvent::Kind::Background});
}

void WindowEventTranslator::to_foreground(std::vector<WindowEvent>& out) {
    if (!background_) return;
    background_ = false;
    out.push_back({WindowEvent::Kind::Foreground});
}

void WindowEventTranslator::finger_event(WindowEvent::Kind kind, float x, float y,
                                         std::vector<WindowEvent>& out) {
    // Kept already scaled for lose_finger(), whose callers have no position to give.
    last_x_ = x * ratio_x_;
    last_y_ = y * ratio_y_;
    out.push_back({kind, last_x_, last_y_});
}

void WindowEventTranslator::touch_event(const SDL_Event& event, std::vector<WindowEvent>& out) {
    using Kind = WindowEvent::Kind;
    const SDL_TouchFingerEvent& t = event.tfinger;
    // SDL gives touch positions as a share of the window: 0.5 across a window 800 wide is 400,
    // which finger_event() then scales to frame pixels. While the window size is still 0, touches
    // land at 0.
    const float x = t.x * static_cast<float>(window_w_);
    const float y = t.y * static_cast<float>(window_h_);
    if (event.type == SDL_FINGERDOWN) {
        // The mouse button blocks a touch as well. The id of a refused finger is not kept, so its
        // moves and its lift are dropped below, and it must lift and press again to count.
        if (finger_ != Finger::None) return;
        finger_ = Finger::Touch;
        touch_finger_id_ = t.fingerId;
        finger_event(Kind::TouchDown, x, y, out);
        return;
    }
    // Also drops what a finger still sends after lose_finger() has cancelled it.
    if (finger_ != Finger::Touch || t.fingerId != touch_finger_id_) return;
    if (event.type == SDL_FINGERMOTION) {
        finger_event(Kind::TouchMove, x, y, out);
    } else {
        finger_ = Finger::None;
        finger_event(Kind::TouchUp, x, y, out);
    }
}

void WindowEventTranslator::key_event(const SDL_Event& event, std::vector<WindowEvent>& out) {
    using Kind = WindowEvent::Kind;
    const SDL_Keysym& sym = event.key.keysym;
    const bool down = event.type == SDL_KEYDOWN;
    // Back goes out on release, so holding the key down, repeats included, gives a single Back.
    if (sym.scancode == SDL_SCANCODE_ESCAPE || sym.scancode == SDL_SCANCODE_AC_BACK) {
        if (!down) out.push_back({Kind::Back});
        return;
    }
    std::optional<DesktopKey> key = desktop_key(sym.scancode);
    if (!key) key = letter_key(sym.sym);
    if (!key) return;
    // Alt+Enter is the other fullscreen key, and then no Enter at all.
    if (*key == DesktopKey::Enter && (sym.mod & KMOD_ALT)) key = DesktopKey::F11;
    // Alt+Tab and the like belong to the desktop.
    if (*key == DesktopKey::Tab) {
        if (sym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return;
        if (sym.mod & KMOD_SHIFT) key = DesktopKey::ShiftTab;
    }
    // The other letters stay free for the desktop's own shortcuts (Ctrl+A and the like).
    if ((*key == DesktopKey::M || *key == DesktopKey::A || *key == DesktopKey::O) &&
        (sym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
        return;
    }
    // Auto-repeat passes only for keys that is_focus_key() accepts; any other key gives one
    // KeyDown per press.
    if (down && event.key.repeat && !is_focus_key(*key)) return;
    WindowEvent e{down ? Kind::KeyDown : Kind::KeyUp};
    e.key = *key;
    out.push_back(e);
}

void WindowEventTranslator::translate(const SDL_Event& event, std::vector<WindowEvent>& out) {
    using Kind = WindowEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens report through the finger events below; SDL's mouse copies of them
            // would be the same finger twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            if (event.button.button != SDL_BUTTON_LEFT || finger_ != Finger::None) return;
            // Marks the mouse as owner of the finger: motion becomes TouchMove, and the button up
            // TouchUp, only while this stands.
            finger_ = Finger::Mouse;
            finger_event(Kind::TouchDown, event.button.x, event.button.y, out);
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            // Stored in window coordinates for wheel events, which may carry no position of their
            // own; the ratio is applied where the point is reported.
            pointer_x_ = event.motion.x;
            pointer_y_ = event.motion.y;
            if (finger_ == Finger::Mouse) {
                finger_event(Kind::TouchMove, event.motion.x, event.motion.y, out);
            } else {
                out.push_back({Kind::PointerMove, pointer_x_ * ratio_x_, pointer_y_ * ratio_y_});
            }
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            if (event.button.button != SDL_BUTTON_LEFT || finger_ != Finger::Mouse) return;
            finger_ = Finger::None;
            finger_event(Kind::TouchUp, event.button.x, event.button.y, out);
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // preciseY can hold fractions of a notch; the whole count steps in when it is 0.
            float dy = event.wheel.preciseY;
            if (dy == 0) dy = static_cast<float>(event.wheel.y);
            // A flipped wheel, as with natural scrolling, reports reversed values; negating
            // restores the usual sign. A purely sideways turn leaves 0 and sends nothing.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            if (dy == 0) return;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            // Where the pointer is now, even if no motion came since it entered the window.
            if (event.wheel.windowID != 0) {
                pointer_x_ = static_cast<float>(event.wheel.mouseX);
                pointer_y_ = static_cast<float>(event.wheel.mouseY);
            }
#endif
            WindowEvent e{Kind::Wheel, pointer_x_ * ratio_x_, pointer_y_ * ratio_y_};
            e.dy = dy;
            out.push_back(e);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            touch_event(event, out);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key_event(event, out);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controller_button(event, out);
            return;
        case SDL_CONTROLLERAXISMOTION:
            controller_axis(event, out);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            controller_gone(event.cdevice.which, out);
            // For a removal, which is the instance id, the same number that button and axis events
            // carry, so it matches the entries in controller_keys_.
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // Remembered for placing touches. The data are window coordinates while the
                    // host gets frame pixels at the ratio last set: a width of 801 at ratio 1.5 is
                    // 1201.5, reported as 1202.
                    set_window_size(event.window.data1, event.window.data2);
                    WindowEvent e{Kind::Resized};
                    e.width = static_cast<int>(std::lround(event.window.data1 * ratio_x_));
                    e.height = static_cast<int>(std::lround(event.window.data2 * ratio_y_));
                    out.push_back(e);
                    return;
                }
                case SDL_WINDOWEVENT_EXPOSED:
                    out.push_back(WindowEvent{Kind::Exposed});
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The button may come up over another window: this window never hears it.
                    lose_finger(out);
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    to_background(out);
                    return;
                // Several of these can follow one another when a window comes back, and some
                // arrive while it was showing all along. Only the first after a Background gets
                // past to_foreground().
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    to_foreground(out);
                    return;
                default:
                    return;
            }
        // The mobile counterparts of the window events above. If both kinds announce the same
        // change, background_ lets only one through.
        case SDL_APP_WILLENTERBACKGROUND:
            to_background(out);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            to_foreground(out);
            return;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.push_back({Kind::Quit});
            return;
        default:
            return;
    }
}

}  // namespace eng
