#pragma once

#include <memory>
#include <optional>

#include "engine/input/touch.h"
#include "engine/sdl/window_events.h"
#include "engine/ui/focus_navigator.h"

namespace eng {
class Node;
}

namespace skr {

class AppDelegate;

// Playing from the keyboard: every key does what a finger does on the screen, so each guard of
// the game applies unchanged. The arrows and Tab / Shift+Tab move a focus among the buttons of
// the topmost screen (the first of them only shows where it is); Space and Enter press the
// focused button with a tap on its middle. On the monster, or while the focus is not shown, they
// touch the monster's middle (held down, a held finger: auto-tap repeats). 1-4 tap the bottom
// tabs; M, A and O tap the map, amulet and option buttons (a hidden or disabled button takes no
// tap, as with a finger).
class KeyboardPlay {
  public:
    explicit KeyboardPlay(AppDelegate& app);
    ~KeyboardPlay() { release(); }
    KeyboardPlay(const KeyboardPlay&) = delete;
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    // False for the keys this class leaves to the host (F3, F11).
    bool key_down(eng::DesktopKey key);
    void key_up(eng::DesktopKey key);
    // Lifts the held monster touch, if any (going to the background; a real finger coming down).
    void release();
    bool holding() const { return held_key_.has_value(); }
    // The mouse or a finger is in use: the focus hides until the next focus key.
    void pointer_used() { focus_.hide_ring(); }
    // Once a frame: the focus follows the screens that open and close.
    void follow_screen();
    const eng::FocusNavigator& focus() const { return focus_; }

  private:
    void tap_button(eng::Node* button);
    void press_focus();
    void touch_monster(eng::DesktopKey key);

    AppDelegate& app_;
    eng::FocusNavigator focus_;
    std::optional<eng::DesktopKey> held_key_;
    std::weak_ptr<eng::Node> held_by_;  // the node whose touch listener took the held touch
    eng::Touch held_touch_{};
};

}  // namespace skr
