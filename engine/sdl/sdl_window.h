#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/window_events.h"

struct SDL_Window;

namespace eng {

inline constexpr int kDefaultWindowWidth = 540;
inline constexpr int kDefaultWindowHeight = 960;

// The desktop window: opens it, reports its events and shows each finished frame. The host keeps
// the aspect by recomputing its View when a Resized event comes; the window only reports sizes.
class SdlWindow {
  public:
    // nullptr with a one-line reason in *error when there is no display; never exits. SDL's
    // offscreen and dummy drivers count as no display unless SDL_VIDEODRIVER names them.
    static std::unique_ptr<SdlWindow> open(int width = kDefaultWindowWidth,
                                           int height = kDefaultWindowHeight,
                                           const std::string& title = "Skorrath",
                                           std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Everything that happened since the last call. With wait_ms > 0, first waits that long at
    // most for something to happen (for a paused game that has nothing to draw).
    std::vector<WindowEvent> poll_events(int wait_ms = 0);
    // Shows what the window's renderer drew.
    void present();
    // Size of the frame in pixels (may exceed the window size on high-density screens).
    int frame_width() const;
    int frame_height() const;
    SDL_Window* sdl_window() const { return window_; }

  private:
    explicit SdlWindow(SDL_Window* window);
    void update_pixel_ratio();

    SDL_Window* window_;
    WindowEventTranslator translator_;
};

}  // namespace eng
