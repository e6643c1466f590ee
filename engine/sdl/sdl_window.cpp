/*
 * Opens a resizable SDL window, turns SDL's events into window events and remembers where the
 * window sits while it is not fullscreen, maximised or minimised. Both ways of opening end in the
 * one that takes a request, which sets hints, starts the video subsystem, picks a rectangle and
 * then creates the window. A started subsystem is given back on a later failure or by the
 * destructor. Polling keeps the translator's size and pixel ratio in step with the window, and
 * windowed_ carries the placement that leaving fullscreen restores.
 */
#include "engine/sdl/sdl_window.h"

#include <SDL2/SDL.h>
#include "engine/render/image.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace eng {

namespace {

// SDL falls back to drivers that show nothing (offscreen, dummy) when no display answers. A window
// there is no window for the player, unless SDL_VIDEODRIVER names that driver on purpose (tests).
bool shows_nothing_unasked(const std::string& driver) {
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // The variable may list several drivers, so "x11,dummy" counts as asking for dummy. Unset, it
    // yields no names and the driver counts as unasked.
    std::stringstream names(asked ? asked : "");
    for (std::string name; std::getline(names, name, ',');) {
        if (name == driver) return false;
    }
    return true;
}

// The usable area of the display that holds the requested position (the first display when none
// is asked for or the position lies on none).
ScreenRect usable_bounds(const WindowRequest& request) {
    int display = 0;
    if (request.x && request.y) {
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect b;
            SDL_Point p{*request.x, *request.y};
            // The right and bottom edges lie outside the rectangle, so a point on the border of
            // two adjoining displays matches one. Where displays overlap, the last match wins.
            if (SDL_GetDisplayBounds(i, &b) == 0 && SDL_PointInRect(&p, &b)) display = i;
        }
    }
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
        if (SDL_GetDisplayBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
            // With no bounds to be had, a made-up screen of 601 x 1067 is used: nine tenths of it,
            // rounded down, is the default 540 x 960.
            r = {0, 0, kDefaultWindowWidth * 10 / 9 + 1, kDefaultWindowHeight * 10 / 9 + 1};
        }
    }
    return {r.x, r.y, r.w, r.h};
}

ScreenRect placement_for(const WindowRequest& request) {
    if (request.exact) {
        // An exact request skips the fitting to the screen and ignores x and y. The centring
        // constants are not real coordinates; the constructor replaces them by asking SDL for the
        // actual position.
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, request.width, request.height};
    }
    const ScreenRect usable = usable_bounds(request);
    if (request.width <= 0 || request.height <= 0) return fit_portrait(usable);
    return place_window(usable, request.width, request.height, request.x, request.y);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(int width, int height, const std::string& title,
                                           std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "a window needs a positive size";
        return nullptr;
    }
    WindowRequest request;
    request.width = width;
    request.height = height;
    request.exact = true;
    return open(request, title, error);
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowRequest& request, const std::string& title,
                                           std::string* error) {
    if (request.exact && (request.width <= 0 || request.height <= 0)) {
        if (error) *error = "a window needs a positive size";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Touch screens come as finger events; mouse copies of them would be a second finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The game keeps drawing and playing when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // SDL counts the starts of a subsystem, so each return after this one succeeds needs exactly
    // one matching quit: here on failure, otherwise in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display to open a window on: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // A null driver becomes an empty name, which is never reported as showing nothing, so the
    // message below always has a driver name to append.
    if (shows_nothing_unasked(driver ? driver : "")) {
        if (error) {
            *error = std::string("no display to open a window on: only SDL's \"") + driver +
                     "\" driver answered";
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const ScreenRect placed = placement_for(request);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), placed.x, placed.y, placed.width, placed.height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        if (error) *error = std::string("the window cannot be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL enlarges a window that is below its minimum, so the minimum is capped at the placed size
    // to let a small requested window keep it.
    SDL_SetWindowMinimumSize(window, std::min(kMinWindowWidth, placed.width),
                             std::min(kMinWindowHeight, placed.height));
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, placed));
}

// windowed_ starts as the requested rectangle, so it holds something even if the window comes up
// maximised and remember_placement() declines to read it.
SdlWindow::SdlWindow(SDL_Window* window, ScreenRect placed) : window_(window), windowed_(placed) {
    update_pixel_ratio();
    remember_placement();
}

// Refreshes first, so a plain window reports where it is now and a fullscreen one where it was
// before.
ScreenRect SdlWindow::windowed_placement() {
    remember_placement();
    return windowed_;
}

SdlWindow::~SdlWindow() {
    // The window goes first, while the video subsystem it belongs to is still running.
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::update_pixel_ratio() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    translator_.set_window_size(w, h);
    // A 540 x 960 window with 1080 x 1920 pixels gives a ratio of 2 both ways. If any size is zero
    // the previous ratio stays, which also avoids dividing by zero.
    if (w > 0 && h > 0 && pw > 0 && ph > 0) {
        translator_.set_pixel_ratio(static_cast<float>(pw) / w, static_cast<float>(ph) / h);
    }
}

void SdlWindow::remember_placement() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    // In these states the position and size are not the ones to return to, so the last good
    // placement is kept.
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    ScreenRect r;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.width, &r.height);
    if (r.width > 0 && r.height > 0) windowed_ = r;
}

std::vector<WindowEvent> SdlWindow::poll_events(int wait_ms) {
    std::vector<WindowEvent> out;
    SDL_Event event;
    // Only the first event is waited for; the loop then drains what is queued without blocking.
    bool have = wait_ms > 0 ? SDL_WaitEventTimeout(&event, wait_ms) == 1 : SDL_PollEvent(&event);
    while (have) {
        // Done before translating, so that the resize event and those after it are translated with
        // the new size and ratio.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            update_pixel_ratio();
        }
        translator_.translate(event, out);
        have = SDL_PollEvent(&event);
    }
    return out;
}

void SdlWindow::present() {
    if (SDL_Renderer* renderer = SDL_GetRenderer(window_)) SDL_RenderPresent(renderer);
}

int SdlWindow::frame_width() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return w;
}

int SdlWindow::frame_height() const {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return h;
}

bool SdlWindow::set_icon(const std::string& png_file, std::string* error) {
    std::string why;
    const ImageRef picture = load_png(png_file, &why);
    // The surface borrows the picture's pixels instead of copying them, so picture has to outlive
    // it. SDL takes its own copy for the icon, which lets the surface be freed straight after.
    SDL_Surface* icon =
        picture ? SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture->rgba.data()),
                                                     picture->width, picture->height, 32,
                                                     picture->width * 4, SDL_PIXELFORMAT_RGBA32)
                : nullptr;
    if (!icon) {
        if (error) *error = "cannot read the window icon '" + png_file + "': " + why;
        return false;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

bool SdlWindow::fullscreen() const {
    // SDL's desktop fullscreen flag includes this bit, so both kinds of fullscreen are recognised.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::toggle_fullscreen() {
    if (!fullscreen()) {
        // Must come before the switch: once the fullscreen flag is set, remember_placement()
        // returns without reading anything.
        remember_placement();
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    // Without a window manager nothing puts the window back where it was.
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

}  // namespace eng
