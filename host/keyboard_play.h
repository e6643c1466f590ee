#pragma once

#include <memory>
#include <optional>

#include "engine/input/touch.h"
#include "engine/sdl/window_events.h"

namespace eng {
class Node;
}

namespace skr {

class AppDelegate;

// Playing from the keyboard: every key does what a finger does on the screen, so each guard of
// the game applies unchanged. Space and Enter touch the monster's middle (held down, a held
// finger: auto-tap repeats); 1-4 tap the bottom tabs; M, A and O tap the map, amulet and option
// buttons (a hidden or disabled button takes no tap, as with a finger).
class KeyboardPlay {
  public:
    explicit KeyboardPlay(AppDelegate& app) : app_(app) {}
    ~KeyboardPlay() { release(); }
    KeyboardPlay(const KeyboardPlay&) = delete;
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    // False for the keys this class leaves to the host (F3, F11).
    bool key_down(eng::DesktopKey key);
    void key_up(eng::DesktopKey key);
    // Lifts the held monster touch, if any (going to the background; a real finger coming down).
    void release();
    bool holding() const { return held_key_.has_value(); }
    // The digit key of the bottom tab `step` (+1 next, -1 previous) from the open one, round
    // the four; from none open, the first or the last.
    std::optional<eng::DesktopKey> tab_key(int step) const;

  private:
    void tap_button(eng::Node* button);

    AppDelegate& app_;
    std::optional<eng::DesktopKey> held_key_;
    std::weak_ptr<eng::Node> held_by_;  // the node whose touch listener took the held touch
    eng::Touch held_touch_{};
};

}  // namespace skr
