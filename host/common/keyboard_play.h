#pragma once

#include <memory>
#include <optional>

#include "engine/input/touch.h"
#include "engine/input/window_event.h"
#include "engine/ui/focus_navigator.h"

namespace eng {
class Node;
}

namespace skr {

class AppDelegate;

// Playing from the keyboard: every key does what a finger does on the screen, so each guard of
// the game applies unchanged. The arrows and Tab / Shift+Tab move a focus among the buttons of
// the topmost screen (the first of them only shows where it is); Space and Enter put a finger on
// the focused button's middle and lift it when they are let go. On the monster, or while the focus
// is not shown, they touch the monster's middle (held down, a held finger: auto-tap repeats). 1-4
// press the bottom tabs and M, A and O the map, amulet and option buttons the same way (a hidden
// or disabled button takes no press, as with a finger).
class KeyboardPlay {
  public:
    explicit KeyboardPlay(AppDelegate& app);
    ~KeyboardPlay() { release(); }
    KeyboardPlay(const KeyboardPlay&) = delete;
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    // False for the keys this class leaves to the host (F3, F11).
    bool key_down(eng::DesktopKey key);
    void key_up(eng::DesktopKey key);
    // Lifts the held monster touch, if any, and takes a finger held on a button away without a
    // press (going to the background; a real finger coming down).
    void release();
    bool holding() const { return held_key_.has_value() || pressing_.has_value(); }
    // The mouse or a finger is in use: the focus hides until the next focus key.
    void pointer_used() { focus_.hide_ring(); }
    // Once a frame: the focus follows the screens that open and close.
    void follow_screen();
    const eng::FocusNavigator& focus() const { return focus_; }
    // The digit key of the bottom tab `step` (+1 next, -1 previous) from the open one, round
    // the four; from none open, the first or the last.
    std::optional<eng::DesktopKey> tab_key(int step) const;

  private:
    void press_at(eng::DesktopKey key, eng::Vec2 at);
    void press_focus(eng::DesktopKey key);
    void press_button(eng::DesktopKey key, eng::Node* button);
    void touch_monster(eng::DesktopKey key);

    AppDelegate& app_;
    eng::FocusNavigator focus_;
    std::optional<eng::DesktopKey> held_key_;
    std::weak_ptr<eng::Node> held_by_;  // the node whose touch listener took the held touch
    eng::Touch held_touch_{};
    std::optional<eng::DesktopKey> pressing_;  // the key whose finger is on a button
    eng::Vec2 pressed_at_{};
};

}  // namespace skr
