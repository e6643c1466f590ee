/*
 * Stores the window's placement as four integer lines of key=value text and reads it back. Loading
 * is all or nothing: the lines go into a map, and a missing key or an out-of-range number yields
 * no placement. Saving does no range check, so a placement outside the limits is written but
 * refused at the next load.
 */
#include "host/desktop/window_settings.h"

#include <charconv>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/platform/output_file.h"
#include "host/common/text_file_limits.h"

namespace fs = std::filesystem;

namespace skr {
namespace {

constexpr int kMaxSide = 16384;
constexpr int kMaxCoordinate = 1 << 20;

// True only when the whole string is one decimal integer that fits an int: "12px" stops at the
// 'p', and " 12" or "+12" fails because from_chars takes neither spaces nor a plus sign.
bool parse_int(const std::string& s, int* out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string window_settings_path(const std::string& config_dir) {
    return (fs::path(config_dir) / "window.conf").string();
}

std::optional<WindowPlacement> load_window_placement(const std::string& path) {
    std::string text;
    if (!read_limited_text_file(path, &text).empty()) return std::nullopt;
    std::istringstream in(text);
    std::map<std::string, int> values;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() > kMaxTextLineBytes) return std::nullopt;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto eq = line.find('=');
        int v = 0;
        // A bad line is skipped, not fatal by itself: "x=abc" leaves x unset, and the key check
        // below then refuses the file. A repeated key keeps its last readable value.
        if (eq == std::string::npos || !parse_int(line.substr(eq + 1), &v)) continue;
        values[line.substr(0, eq)] = v;
    }
    for (const char* key : {"x", "y", "width", "height"}) {
        if (!values.count(key)) return std::nullopt;
    }
    WindowPlacement p{values["x"], values["y"], values["width"], values["height"]};
    auto within = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    if (!within(p.width, 1, kMaxSide) || !within(p.height, 1, kMaxSide) ||
        !within(p.x, -kMaxCoordinate, kMaxCoordinate) ||
        !within(p.y, -kMaxCoordinate, kMaxCoordinate)) {
        return std::nullopt;
    }
    return p;
}

bool save_window_placement(const std::string& path, const WindowPlacement& p, std::string* error) {
    std::error_code ec;
    const fs::path target(path);
    fs::create_directories(target.parent_path(), ec);
    // A new file renamed into place: a link planted at the name is replaced, not written through.
    eng::OutputFile file(path);
    file.write("x=" + std::to_string(p.x) + "\ny=" + std::to_string(p.y) + "\nwidth=" +
               std::to_string(p.width) + "\nheight=" + std::to_string(p.height) + "\n");
    if (!file.commit()) {
        if (error) *error = file.error();
        return false;
    }
    return true;
}

}  // namespace skr
