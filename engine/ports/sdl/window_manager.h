#pragma once

struct SDL_Window;

namespace eng {

// Whether something manages the window's placement: an X11 window manager that follows the
// desktop standard (it answers fullscreen requests), or any other video driver, whose
// compositor or stand-in always does. A bare X server has none: nothing there resizes a window
// that asks to fill the screen.
bool window_manager_present(SDL_Window* window);

}  // namespace eng
