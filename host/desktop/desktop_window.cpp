#include "host/desktop/desktop_window.h"

#include <cstdlib>
#include <ostream>

#include "host/desktop/window_settings.h"

namespace skr {

std::unique_ptr<eng::SdlWindow> open_game_window(const GameWindowPlan& plan, std::string* error) {
    // Wayland desktops match a window to its desktop entry (menu name, icon) by this id; X11 ones
    // by the class, the program's name, which StartupWMClass names. A value set by the user wins.
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);
    eng::WindowRequest request;
    if (plan.frame_width > 0 && plan.frame_height > 0) {
        request.width = plan.frame_width;
        request.height = plan.frame_height;
        request.exact = true;
    } else if (!plan.settings_file.empty()) {
        if (auto last = load_window_placement(plan.settings_file)) {
            request.width = last->width;
            request.height = last->height;
            request.x = last->x;
            request.y = last->y;
        }
    }
    auto window = eng::SdlWindow::open(request, "Skorrath", error);
    // A missing icon leaves the desktop's default one: not worth a word.
    if (window && !plan.icon_file.empty()) window->set_icon(plan.icon_file);
    return window;
}

void remember_game_window(eng::SdlWindow& window, const GameWindowPlan& plan, std::ostream& err) {
    if (plan.settings_file.empty() || (plan.frame_width > 0 && plan.frame_height > 0)) return;
    const eng::ScreenRect r = window.windowed_placement();
    std::string why;
    if (!save_window_placement(plan.settings_file, {r.x, r.y, r.width, r.height}, &why)) {
        err << "skorrath: the window's size is not remembered: " << why << '\n';
    }
}

}  // namespace skr
