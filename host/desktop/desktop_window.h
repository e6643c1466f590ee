#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "engine/ports/sdl/sdl_window.h"

namespace skr {

// The desktop entry's name (reverse-DNS), as installed: <id>.desktop, icons <id>.png.
inline constexpr const char* kDesktopId = "org.skorrath.Skorrath";

// How the game's window is opened and what of it is kept for the next run.
struct GameWindowPlan {
    int frame_width = 0;  // above 0 (both): exactly this frame (--frame); else fitted or remembered
    int frame_height = 0;
    std::string settings_file;  // where the placement is remembered; empty: not remembered
    std::string icon_file;      // the window icon
};

// Opens the window: the frame asked for, else the size and place of the last run, else the
// largest portrait window that fits the display; with its icon. nullptr with *error as
// SdlWindow::open.
std::unique_ptr<eng::SdlWindow> open_game_window(const GameWindowPlan& plan, std::string* error);

// Keeps the window's windowed size and place for the next run (nothing with a fixed frame).
void remember_game_window(eng::SdlWindow& window, const GameWindowPlan& plan, std::ostream& err);

}  // namespace skr
