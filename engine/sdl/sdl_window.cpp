#include "engine/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <sstream>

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

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(int width, int height, const std::string& title,
                                           std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "a window needs a positive size";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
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
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        if (error) *error = std::string("the window cannot be opened: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window));
}

SdlWindow::SdlWindow(SDL_Window* window) : window_(window) { update_pixel_ratio(); }

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::update_pixel_ratio() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    if (w > 0 && h > 0 && pw > 0 && ph > 0) {
        translator_.set_pixel_ratio(static_cast<float>(pw) / w, static_cast<float>(ph) / h);
    }
}

std::vector<WindowEvent> SdlWindow::poll_events(int wait_ms) {
    std::vector<WindowEvent> out;
    SDL_Event event;
    bool have = wait_ms > 0 ? SDL_WaitEventTimeout(&event, wait_ms) == 1 : SDL_PollEvent(&event);
    while (have) {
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

}  // namespace eng
