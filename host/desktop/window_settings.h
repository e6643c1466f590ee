#pragma once

#include <optional>
#include <string>

namespace skr {

// Where and how big the window was when the game last closed, kept between runs in a small
// key=value file ("window.conf" in the config folder).
struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
};

std::string window_settings_path(const std::string& config_dir);

// The placement in the file; none when it is missing, unreadable or holds no sane size.
std::optional<WindowPlacement> load_window_placement(const std::string& path);
// Writes the file (and its folder) through a temporary file, so a crash never leaves half a file.
// False with *error when it cannot be written.
bool save_window_placement(const std::string& path, const WindowPlacement& placement,
                           std::string* error = nullptr);

}  // namespace skr
