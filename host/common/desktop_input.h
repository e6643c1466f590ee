#pragma once

#include <functional>
#include <optional>

#include "engine/core/geometry.h"
#include "engine/input/window_event.h"
#include "host/common/keyboard_play.h"

namespace eng {
class Director;
}

namespace skr {

class AppDelegate;

// The desktop's keys and wheel, shared by the window and by scripts: keyboard play, the wheel at
// the pointer, F3 (the frame-statistics corner) and F11 (fullscreen, where there is a window).
class DesktopInput {
  public:
    DesktopInput(AppDelegate& app, eng::Director& director,
                 std::function<void()> toggle_fullscreen = {})
        : keyboard_(app), director_(director), toggle_fullscreen_(std::move(toggle_fullscreen)) {}

    // Where the mouse pointer is, in frame pixels from the top-left corner.
    void pointer_at(float x, float y) { pointer_ = {x, y}; }
    void key_down(eng::DesktopKey key);
    void key_up(eng::DesktopKey key);
    void key_press(eng::DesktopKey key) {
        key_down(key);
        key_up(key);
    }
    void wheel(float notches);
    // A scroll with no place (a controller's stick): the topmost list shown scrolls as the
    // wheel over its middle would. Returns that middle (design units), where a recording puts
    // the wheel; none when nothing scrolled.
    std::optional<eng::Vec2> scroll_any(float notches);
    // The key of the tab `step` (+1, -1) from the open one, as a shoulder button means it.
    std::optional<eng::DesktopKey> tab_key(int step) const { return keyboard_.tab_key(step); }
    // A real finger comes down, or the game leaves the screen: a key held as a finger lets go.
    void release_keys() { keyboard_.release(); }
    bool holding_key() const { return keyboard_.holding(); }
    // The mouse, a finger or the wheel is in use: the key focus hides until the next focus key.
    void pointer_used() { keyboard_.pointer_used(); }
    bool focus_shown() const { return keyboard_.focus().ring_shown(); }
    // Once a frame, after the step: the key focus follows the screens that opened and closed.
    void follow_screen() { keyboard_.follow_screen(); }

  private:
    KeyboardPlay keyboard_;
    eng::Director& director_;
    std::function<void()> toggle_fullscreen_;
    eng::Vec2 pointer_{};
};

}  // namespace skr
