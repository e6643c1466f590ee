#pragma once
// Reads the gallery's states (tools/gallery/states.txt), writes the frame-pixel script of one
// state for one frame size the same way tools/gallery/gallery does, and runs it.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/binary_run.h"

namespace art {

struct GalleryState {
    std::string name;
    int seed = 3;
    std::vector<std::string> save_rows;                 // SQL value lists
    std::vector<std::string> events;                    // "at T ..." lines in design units
    std::vector<std::pair<double, std::string>> shots;  // time, file suffix ("" for none)
};

inline std::vector<GalleryState> load_gallery_states(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("no gallery states at " + path);
    std::map<std::string, std::string> rows;
    std::vector<GalleryState> states;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        std::string rest;
        std::getline(words, rest);
        rest.erase(0, rest.find_first_not_of(' '));
        if (word == "rows") {
            const auto space = rest.find(' ');
            rows[rest.substr(0, space)] = rest.substr(space + 1);
        } else if (word == "state") {
            states.push_back(GalleryState{rest, 3, {}, {}, {}});
        } else if (states.empty()) {
            throw std::runtime_error("gallery line outside a state: " + line);
        } else if (word == "seed") {
            states.back().seed = std::stoi(rest);
        } else if (word == "save") {
            states.back().save_rows.push_back(rest[0] == '@' ? rows.at(rest.substr(1)) : rest);
        } else if (word == "at") {
            states.back().events.push_back(line);
        } else if (word == "shot") {
            std::istringstream s(rest);
            double at = 0;
            std::string suffix;
            s >> at >> suffix;
            states.back().shots.push_back({at, suffix});
        }
    }
    return states;
}

// Design units to frame pixels, as the game maps them: the whole design frame on frames 1136
// high or more than 640 wide, else the width kept and more or less height shown. y counts from
// the bottom (b), the top (t) or the middle (m) of the visible area.
struct FrameMapping {
    double scale = 1, visible_height = 1136, left = 0, top = 0;
    FrameMapping(int width, int height) {
        if (height >= 1136 || width > 640) {
            scale = std::min(width / 640.0, height / 1136.0);
            left = (width - 640 * scale) / 2;
            top = (height - 1136 * scale) / 2;
        } else {
            scale = width / 640.0;
            visible_height = height / scale;
        }
    }
    long x(double design) const { return std::lround(left + design * scale); }
    // The frame pixels a box of world design units (y up) covers, grown by `margin` pixels and
    // kept inside the frame: x0, y0 inclusive, x1, y1 exclusive, y down.
    struct Pixels {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    Pixels pixels(double bx, double by, double bw, double bh, int margin, int frame_width,
                  int frame_height) const {
        Pixels p;
        p.x0 = std::max(0, static_cast<int>(std::floor(left + bx * scale)) - margin);
        p.y0 = std::max(
            0, static_cast<int>(std::floor(top + (visible_height - by - bh) * scale)) - margin);
        p.x1 =
            std::min(frame_width, static_cast<int>(std::ceil(left + (bx + bw) * scale)) + margin);
        p.y1 = std::min(frame_height,
                        static_cast<int>(std::ceil(top + (visible_height - by) * scale)) + margin);
        return p;
    }
    long y(const std::string& origin, double design) const {
        if (origin == "b") return std::lround(top + (visible_height - design) * scale);
        if (origin == "t") return std::lround(top + design * scale);
        return std::lround(top + (visible_height / 2 - design) * scale);
    }
};

// The script of `state` for the frame, dumping each shot to dir/NAME[_SUFFIX].json (and with
// `screenshots` taking it as dir/NAME[_SUFFIX].png too); returns the run length.
inline double write_gallery_script(const GalleryState& state, int width, int height,
                                   const std::string& dir, std::ostream& out,
                                   bool screenshots = false) {
    const FrameMapping f(width, height);
    for (const std::string& line : state.events) {
        std::istringstream w(line);
        std::string at, what, origin;
        double t = 0, x = 0, y = 0;
        w >> at >> t >> what;
        if (what == "tap") {
            w >> x >> origin >> y;
            out << "at " << t << " tap " << f.x(x) << " " << f.y(origin, y) << "\n";
        } else if (what == "tapping") {
            double until = 0;
            w >> until >> x >> origin >> y;
            for (double s = t; s < until; s += 0.1)
                out << "at " << s << " tap " << f.x(x) << " " << f.y(origin, y) << "\n";
        } else if (what == "drag") {
            double to = 0;
            w >> x >> origin >> y >> to;
            out << "at " << t << " down " << f.x(x) << " " << f.y(origin, y) << "\n";
            for (int i = 1; i <= 5; ++i)
                out << "at " << t + 0.05 * i << " move " << f.x(x) << " "
                    << f.y(origin, y + (to - y) * i / 5) << "\n";
            out << "at " << t + 0.3 << " up\n";
        } else {
            out << line << "\n";
        }
    }
    double last = 0;
    for (const auto& [at, suffix] : state.shots) {
        const std::string shot = dir + "/" + state.name + (suffix.empty() ? "" : "_" + suffix);
        if (screenshots) out << "at " << at << " screenshot " << shot << ".png\n";
        out << "at " << at << " dump " << shot << ".json\n";
        last = std::max(last, at);
    }
    return last + 0.1;
}

// Runs the game on `state` at the frame, with its save, leaving the shots' dumps (and
// screenshots) in dir; `env` changes the game's environment (its language, say).
inline bool run_gallery_state(const GalleryState& state, int width, int height,
                              const std::filesystem::path& dir, bool screenshots = false,
                              const std::map<std::string, std::optional<std::string>>& env = {}) {
    if (!state.save_rows.empty()) {
        std::string rows;
        for (const std::string& r : state.save_rows) rows += (rows.empty() ? "" : ",") + r;
        // later rows override earlier ones, as in the gallery
        if (!skr::testing_support::exec_sql(
                dir / "save.sqlite",
                "CREATE TABLE kv (key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
                "('bool','int','text')), value NOT NULL); INSERT OR REPLACE INTO kv VALUES " +
                    rows + ";"))
            return false;
    }
    double length = 0;
    {
        std::ofstream script(dir / "script.txt");
        length = write_gallery_script(state, width, height, dir.string(), script, screenshots);
    }
    const std::string frame = std::to_string(width) + "x" + std::to_string(height);
    const skr::testing_support::RunResult run = skr::testing_support::run_program(
        SKORRATH_BINARY,
        {"--headless", "--frame", frame, "--data-dir", dir.string(), "--assets", SKORRATH_ASSET_DIR,
         "--seed", std::to_string(state.seed), "--script", (dir / "script.txt").string(),
         "--run-for", std::to_string(length)},
        env);
    if (run.status != 0) std::cerr << run.err;
    return run.status == 0;
}

}  // namespace art
