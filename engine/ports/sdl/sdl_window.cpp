#include "engine/ports/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/ports/sdl/window_manager.h"
#include "engine/render/image.h"

namespace eng {

namespace {

// SDL falls back to drivers that show nothing (offscreen, dummy) when no display answers. A window
// there is no window for the player, unless SDL_VIDEODRIVER names that driver on purpose (tests).
bool shows_nothing_unasked(const std::string& driver) {
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    std::stringstream names(asked ? asked : "");
    for (std::string name; std::getline(names, name, ',');) {
        if (name == driver) return false;
    }
    return true;
}

// The usable area of the display the requested window mostly lies on (the first display when no
// place is asked for or the place lies on none).
ScreenRect usable_bounds(const WindowRequest& request) {
    int display = 0;
    if (request.x && request.y) {
        std::vector<ScreenRect> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect b{0, 0, 0, 0};
            SDL_GetDisplayBounds(i, &b);
            displays.push_back({b.x, b.y, b.w, b.h});
        }
        display = display_for(displays, {*request.x, *request.y, request.width, request.height});
    }
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
        if (SDL_GetDisplayBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
            r = {0, 0, kDefaultWindowWidth * 10 / 9 + 1, kDefaultWindowHeight * 10 / 9 + 1};
        }
    }
    return {r.x, r.y, r.w, r.h};
}

// The game takes no typed text, so the compose table Xlib's input method reads while SDL starts
// (thousands of lines parsed a character at a time, a third of a bare window's start-up) is of no
// use to it. A table the user names is left alone, and the environment is put back for the
// programs the game starts (a web browser).
bool init_video_without_compose_table() {
    constexpr const char* kComposeFile = "XCOMPOSEFILE";
    const bool named = std::getenv(kComposeFile) != nullptr;
    if (!named) setenv(kComposeFile, "/dev/null", 1);
    const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!named) unsetenv(kComposeFile);
    return ok;
}

ScreenRect placement_for(const WindowRequest& request) {
    if (request.exact) {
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
    if (!init_video_without_compose_table()) {
        if (error) *error = std::string("no display to open a window on: ") + SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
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
    SDL_SetWindowMinimumSize(window, std::min(kMinWindowWidth, placed.width),
                             std::min(kMinWindowHeight, placed.height));
    auto opened = std::unique_ptr<SdlWindow>(new SdlWindow(window, placed));
    return opened;
}

SdlWindow::SdlWindow(SDL_Window* window, ScreenRect placed) : window_(window), windowed_(placed) {
    update_pixel_ratio();
    remember_placement();
}

ScreenRect SdlWindow::windowed_placement() {
    remember_placement();
    return windowed_;
}

SdlWindow::~SdlWindow() {
    for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
    if (controllers_on_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::start_controllers() {
    // Controllers are welcome but not needed: without them the game plays on. Those already
    // plugged in are announced as plugged in now.
    if (!controllers_on_) controllers_on_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void SdlWindow::plug(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // SDL announces every controller already there at start, and each one plugged in later.
        if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
            if (std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end()) {
                controllers_.push_back(c);
            } else {
                SDL_GameControllerClose(c);  // opened twice: keep one reference
            }
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        SDL_GameController* c = SDL_GameControllerFromInstanceID(event.cdevice.which);
        auto it = std::find(controllers_.begin(), controllers_.end(), c);
        if (it != controllers_.end()) {
            SDL_GameControllerClose(c);
            controllers_.erase(it);
        }
    }
}

void SdlWindow::update_pixel_ratio() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    translator_.set_window_size(w, h);
    if (w > 0 && h > 0 && pw > 0 && ph > 0) {
        translator_.set_pixel_ratio(static_cast<float>(pw) / w, static_cast<float>(ph) / h);
    }
}

void SdlWindow::remember_placement() {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (own_fullscreen_ ||
        (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))) {
        return;
    }
    ScreenRect r;
    SDL_GetWindowPosition(window_, &r.x, &r.y);
    SDL_GetWindowSize(window_, &r.width, &r.height);
    // SDL tells where the inside is; a window manager places the frame around it where a window
    // asks to go. Keeping the frame's corner opens the next window exactly here.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0) {
        r.x -= left;
        r.y -= top;
    }
    if (r.width > 0 && r.height > 0) windowed_ = r;
}

std::vector<WindowEvent> SdlWindow::poll_events(int wait_ms) {
    std::vector<WindowEvent> out;
    SDL_Event event;
    bool have = wait_ms > 0 ? SDL_WaitEventTimeout(&event, wait_ms) == 1 : SDL_PollEvent(&event);
    while (have) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            update_pixel_ratio();
        }
        plug(event);
        translator_.translate(event, out);
        have = SDL_PollEvent(&event);
    }
    const Uint64 now = SDL_GetTicks64();
    if (last_poll_ms_ != 0) translator_.stick_scroll((now - last_poll_ms_) / 1000.0, out);
    last_poll_ms_ = now;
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
    return own_fullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::toggle_fullscreen() {
    if (!fullscreen()) {
        remember_placement();
        if (window_manager_present(window_)) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        // A bare X server honours no fullscreen request (SDL would cover the screen in black and
        // leave the window as it was), but it does move and resize a window as asked.
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        SDL_Rect b{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(display, &b) != 0 || b.w <= 0 || b.h <= 0) return;
        own_fullscreen_ = true;
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, b.x, b.y);
        SDL_SetWindowSize(window_, b.w, b.h);
        SDL_RaiseWindow(window_);
        return;
    }
    if (own_fullscreen_) {
        own_fullscreen_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    // Without a window manager nothing puts the window back where it was.
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

}  // namespace eng
