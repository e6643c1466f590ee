/*
 * Turns SDL mouse, touch, keyboard, window and app events into WindowEvents, scaling positions
 * from window coordinates to frame pixels. translate() picks by event type and passes touches,
 * keys and state changes to helpers, which append to the caller's vector. One finger is followed
 * at a time: finger_ says whether the mouse or a touch holds it, and neither can press again until
 * it is released or lost. Touches arrive as fractions of the window, so the window size has to be
 * known before the first one.
 */
#include "engine/sdl/window_events.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <optional>

namespace eng {
namespace {

// Goes by physical key position, so the digit row works on layouts where it types other symbols
// without Shift. nullopt sends key_event() on to letter_key().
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
    // SDL's key symbols ignore Shift, so a capital M arrives as SDLK_m too.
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

}  // namespace

// These keys keep their auto-repeat in key_event(), so holding an arrow keeps moving; the others
// report one press however long they are held.
bool is_focus_key(DesktopKey key) {
    switch (key) {
        case DesktopKey::Left:
        case DesktopKey::Right:
        case DesktopKey::Up:
        case DesktopKey::Down:
        case DesktopKey::Tab:
        case DesktopKey::ShiftTab:
            return true;
        default:
            return false;
    }
}

// A zero, negative or NaN ratio becomes 1, so a bad value cannot collapse every position to the
// corner.
void WindowEventTranslator::set_pixel_ratio(float x, float y) {
    ratio_x_ = x > 0 ? x : 1;
    ratio_y_ = y > 0 ? y : 1;
}

// In window coordinates, not frame pixels: touch_event() multiplies by this size first and the
// pixel ratio is applied afterwards.
void WindowEventTranslator::set_window_size(int width, int height) {
    window_w_ = width;
    window_h_ = height;
}

// A loss brings no position of its own, so the cancel carries the last one reported. With finger_
// cleared, a late release is dropped and no TouchUp follows the TouchCancel.
void WindowEventTranslator::lose_finger(std::vector<WindowEvent>& out) {
    if (finger_ == Finger::None) return;
    finger_ = Finger::None;
    out.push_back({WindowEvent::Kind::TouchCancel, last_x_, last_y_});
}

// The finger goes first, so the host sees TouchCancel before Background.
void WindowEventTranslator::to_background(std::vector<WindowEvent>& out) {
    lose_finger(out);
    if (background_) return;
    background_ = true;
    out.push_back({WindowEvent::Kind::Background});
}

// One return may be announced by several SDL events, such as restored and then focus gained; the
// first clears the flag and the rest add nothing.
void WindowEventTranslator::to_foreground(std::vector<WindowEvent>& out) {
    if (!background_) return;
    background_ = false;
    out.push_back({WindowEvent::Kind::Foreground});
}

void WindowEventTranslator::finger_event(WindowEvent::Kind kind, float x, float y,
                                         std::vector<WindowEvent>& out) {
    // Kept already scaled, so lose_finger() must not apply the ratio again. With a ratio of 2,
    // window point (100, 50) is stored as (200, 100).
    last_x_ = x * ratio_x_;
    last_y_ = y * ratio_y_;
    out.push_back({kind, last_x_, last_y_});
}

void WindowEventTranslator::touch_event(const SDL_Event& event, std::vector<WindowEvent>& out) {
    using Kind = WindowEvent::Kind;
    const SDL_TouchFingerEvent& t = event.tfinger;
    // SDL gives touches as 0 to 1 across the window: 0.5 in a window 800 wide is 400, which a
    // ratio of 2 then makes 800 frame pixels.
    const float x = t.x * static_cast<float>(window_w_);
    const float y = t.y * static_cast<float>(window_h_);
    if (event.type == SDL_FINGERDOWN) {
        // A second finger, or a touch while the mouse button is held, is ignored.
        if (finger_ != Finger::None) return;
        finger_ = Finger::Touch;
        touch_finger_id_ = t.fingerId;
        finger_event(Kind::TouchDown, x, y, out);
        return;
    }
    // Drops moves and lifts of the ignored fingers, and those of a finger that was already
    // cancelled.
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
    if (sym.scancode == SDL_SCANCODE_ESCAPE || sym.scancode == SDL_SCANCODE_AC_BACK) {
        // Back is sent on release, so the repeats of a held key cannot send it many times.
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
        // Shift is not in the mask, so Shift+M still counts as M.
        return;
    }
    // Only presses are filtered: holding F11 gives one KeyDown, and its KeyUp still comes.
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
            finger_ = Finger::Mouse;
            finger_event(Kind::TouchDown, event.button.x, event.button.y, out);
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            // Stored unscaled, also during a drag, for the wheel events that need a position
            // later.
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
            // After a focus loss the mouse no longer holds the finger, so its release ends here.
            if (event.button.button != SDL_BUTTON_LEFT || finger_ != Finger::Mouse) return;
            finger_ = Finger::None;
            finger_event(Kind::TouchUp, event.button.x, event.button.y, out);
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            float dy = event.wheel.preciseY;
            // preciseY holds the fractions of smooth scrolling; whole steps stand in when it is
            // zero.
            if (dy == 0) dy = static_cast<float>(event.wheel.y);
            // A flipped wheel reports the opposite sign, so 1 becomes -1 and dy means the same
            // direction on every system.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            // Purely sideways scrolling ends here.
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
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // Stored unscaled for later touches, while the host gets frame pixels: 801 at
                    // a ratio of 1.5 is 1201.5, rounded to 1202.
                    set_window_size(event.window.data1, event.window.data2);
                    WindowEvent e{Kind::Resized};
                    e.width = static_cast<int>(std::lround(event.window.data1 * ratio_x_));
                    e.height = static_cast<int>(std::lround(event.window.data2 * ratio_y_));
                    out.push_back(e);
                    return;
                }
                // Losing focus cancels the finger but does not count as going to the background.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The button may come up over another window: this window never hears it.
                    lose_finger(out);
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    to_background(out);
                    return;
                // Focus gained after a mere focus loss sends nothing, because background_ was not
                // set.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    to_foreground(out);
                    return;
                default:
                    return;
            }
        // App events share background_ with the window events above, so both together give one
        // report.
        case SDL_APP_WILLENTERBACKGROUND:
            to_background(out);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            to_foreground(out);
            return;
        // No flag merges these, so each one adds its own Quit.
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.push_back({Kind::Quit});
            return;
        default:
            return;
    }
}

}  // namespace eng
