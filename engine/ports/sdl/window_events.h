#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/input/window_event.h"

union SDL_Event;

namespace eng {

// Turns SDL events into WindowEvents. The left mouse button is the finger, and so is the first
// finger of a touch screen (SDL touch events; a second finger waits until the first lifts, as the
// game takes one touch at a time). Pens arrive as the mouse or as touches. Background and
// foreground are reported once per change, however many SDL events announce it; losing the
// focus is not going to the background (the window still shows), it only ends a held finger.
// A game controller plays as the keys do: A is Space (held, a held finger), B is Escape (back),
// X, Y and Start are M, A and O, the D-pad and the left stick are the arrow keys; the shoulder
// buttons step through the tabs and the right stick scrolls.
class WindowEventTranslator {
  public:
    // Frame pixels per window coordinate (above 1 on high-density screens).
    void set_pixel_ratio(float x, float y);
    // The window's size in window coordinates, to place touch-screen fingers (given 0..1).
    void set_window_size(int width, int height);
    // Appends what one SDL event means to the host: nothing, one or two events.
    void translate(const SDL_Event& event, std::vector<WindowEvent>& out);
    // What a tilted right stick scrolls in `seconds`: one StickScroll, or nothing when upright.
    void stick_scroll(double seconds, std::vector<WindowEvent>& out);
    bool finger_down() const { return finger_ != Finger::None; }
    bool in_background() const { return background_; }

  private:
    enum class Finger { None, Mouse, Touch };
    void to_background(std::vector<WindowEvent>& out);
    void to_foreground(std::vector<WindowEvent>& out);
    void lose_finger(std::vector<WindowEvent>& out);
    // The finger moves to window point (x, y), in frame pixels from then on.
    void finger_event(WindowEvent::Kind kind, float x, float y, std::vector<WindowEvent>& out);
    void touch_event(const SDL_Event& event, std::vector<WindowEvent>& out);
    void key_event(const SDL_Event& event, std::vector<WindowEvent>& out);
    // A controller's buttons and left stick arrive as the keys they stand for.
    void controller_button(const SDL_Event& event, std::vector<WindowEvent>& out);
    void controller_axis(const SDL_Event& event, std::vector<WindowEvent>& out);
    void controller_key(int32_t controller, int scancode, bool down, std::vector<WindowEvent>& out);
    void controller_gone(int32_t controller, std::vector<WindowEvent>& out);

    float ratio_x_ = 1;
    float ratio_y_ = 1;
    int window_w_ = 0;
    int window_h_ = 0;
    Finger finger_ = Finger::None;
    int64_t touch_finger_id_ = 0;  // which touch-screen finger is the finger
    bool background_ = false;
    float last_x_ = 0;
    float last_y_ = 0;
    float pointer_x_ = 0;  // where the mouse is, window coordinates
    float pointer_y_ = 0;
    // The keys each controller holds down (its instance id, the scancode), so that unplugging
    // it lets go of them.
    std::vector<std::pair<int32_t, int>> controller_keys_;
    float right_stick_y_ = 0;  // -1 (pushed away from the user) .. 1
};

}  // namespace eng
