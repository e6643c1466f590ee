#pragma once

#include <vector>

union SDL_Event;

namespace eng {

// What the host needs to know from the window, in frame pixels from the top-left corner.
struct WindowEvent {
    enum class Kind {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,  // the finger was lost (the window lost focus while it was down)
        Back,         // the back key was released (Escape on the desktop)
        Resized,      // width and height are the new frame size
        Background,   // focus lost or minimised
        Foreground,   // focus regained or restored
        Quit,
    };
    Kind kind;
    float x = 0;
    float y = 0;
    int width = 0;
    int height = 0;
};

// Turns SDL events into WindowEvents. The left mouse button is the finger (SDL also reports real
// touches as the mouse). Background and foreground are reported once per change, however many
// SDL events (focus, minimise, app state) announce it.
class WindowEventTranslator {
  public:
    // Frame pixels per window coordinate (above 1 on high-density screens).
    void set_pixel_ratio(float x, float y);
    // Appends what one SDL event means to the host: nothing, one or two events.
    void translate(const SDL_Event& event, std::vector<WindowEvent>& out);
    bool finger_down() const { return finger_down_; }
    bool in_background() const { return background_; }

  private:
    void to_background(std::vector<WindowEvent>& out);
    void to_foreground(std::vector<WindowEvent>& out);
    // The finger moves to window point (x, y), in frame pixels from then on.
    void finger_event(WindowEvent::Kind kind, int x, int y, std::vector<WindowEvent>& out);

    float ratio_x_ = 1;
    float ratio_y_ = 1;
    bool finger_down_ = false;
    bool background_ = false;
    float last_x_ = 0;
    float last_y_ = 0;
};

}  // namespace eng
