/*
 * Reads the GTK settings file to learn whether animations are switched off. settings_file() picks
 * the path from the environment and desktop_wants_still() scans that file line by line; with no
 * path, no readable file or no such key the answer is false.
 */
#include "host/desktop/motion_preference.h"

#include <fstream>
#include <string>

namespace skr {
namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string settings_file(const EnvLookup& env) {
    // A relative path is passed over in favour of HOME, as the XDG base directory rules ask.
    if (auto config = env("XDG_CONFIG_HOME"); config && !config->empty() && (*config)[0] == '/') {
        return *config + "/gtk-3.0/settings.ini";
    }
    if (auto home = env("HOME"); home && !home->empty()) {
        return *home + "/.config/gtk-3.0/settings.ini";
    }
    return "";
}

}  // namespace

bool desktop_wants_still(const EnvLookup& env) {
    const std::string file = settings_file(env);
    if (file.empty()) return false;
    std::ifstream in(file);
    bool in_settings = false;
    bool still = false;
    for (std::string line; std::getline(in, line);) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            in_settings = line == "[Settings]";
            continue;
        }
        const auto eq = line.find('=');
        if (!in_settings || eq == std::string::npos) continue;
        if (trimmed(line.substr(0, eq)) != "gtk-enable-animations") continue;
        const std::string value = trimmed(line.substr(eq + 1));
        // Assigned anew at each match, so the last line wins: "false" followed by "true" gives
        // false.
        still = value == "false" || value == "0" || value == "no" || value == "FALSE";
    }
    return still;
}

}  // namespace skr
