#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ports/sdl/window_events.h"
#include "engine/ports/sdl/window_fit.h"

struct SDL_Window;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace eng {

inline constexpr int kDefaultWindowWidth = 540;
inline constexpr int kDefaultWindowHeight = 960;

// How big and where a new window should be, in window coordinates.
struct WindowRequest {
    int width = 0;  // 0 (either side): the largest portrait window that fits the display
    int height = 0;
    std::optional<int> x, y;  // none: centred on the display
    // The size exactly as given (a frame the user asked for) instead of kept within the display.
    bool exact = false;
};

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
    static std::unique_ptr<SdlWindow> open(const WindowRequest& request,
                                           const std::string& title = "Skorrath",
                                           std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts listening to game controllers (a thousandth of a second or so of probing devices,
    // which a first frame need not wait for). Once is enough; later calls do nothing.
    void start_controllers();
    // Everything that happened since the last call. With wait_ms > 0, first waits that long at
    // most for something to happen (for a paused game that has nothing to draw).
    std::vector<WindowEvent> poll_events(int wait_ms = 0);
    // Shows what the window's renderer drew.
    void present();
    // Size of the frame in pixels (may exceed the window size on high-density screens).
    int frame_width() const;
    int frame_height() const;
    SDL_Window* sdl_window() const { return window_; }

    // The picture shown in the title bar and the task switcher; false with *error when the file
    // cannot be read.
    bool set_icon(const std::string& png_file, std::string* error = nullptr);
    // Desktop fullscreen (the display's own mode, no mode switch) on or off; without a window
    // manager, a borderless window over the whole display instead.
    void toggle_fullscreen();
    bool fullscreen() const;
    // The place and size the window has, or last had while neither fullscreen nor maximised:
    // what a later run should open at. The place is the outer corner of the frame a window
    // manager draws around it, where a window asked to open at that place ends up.
    ScreenRect windowed_placement();

  private:
    SdlWindow(SDL_Window* window, ScreenRect placed);
    void update_pixel_ratio();
    void remember_placement();
    // Opens a game controller plugged in (or there at start), closes one pulled out.
    void plug(const SDL_Event& event);

    SDL_Window* window_;
    WindowEventTranslator translator_;
    ScreenRect windowed_;
    bool own_fullscreen_ = false;  // filling the display by itself, with no window manager
    std::vector<SDL_GameController*> controllers_;
    bool controllers_on_ = false;  // the controller subsystem is ours to quit
    uint64_t last_poll_ms_ = 0;
};

}  // namespace eng
