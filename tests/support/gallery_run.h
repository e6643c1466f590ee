#pragma once
// Runs one gallery state (tools/gallery/states.txt) headless at one frame size, as the gallery
// does: its save prepared in a fresh folder, its taps in frame pixels, a dump (and, if asked, a
// screenshot) at each of its shots.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "art/gallery_states.h"
#include "support/binary_run.h"

namespace skr::testing_support {

inline std::string frame_text(const std::pair<int, int>& f) {
    return std::to_string(f.first) + "x" + std::to_string(f.second);
}

// The state's dumps land in `dir` as NAME[_SUFFIX].json (and .png); the exit status of the run.
inline int run_gallery_state(const art::GalleryState& state, const std::pair<int, int>& frame,
                             const std::filesystem::path& dir,
                             const std::map<std::string, std::optional<std::string>>& env = {},
                             bool screenshots = false) {
    if (!state.save_rows.empty()) {
        std::string rows;
        for (const std::string& r : state.save_rows) rows += (rows.empty() ? "" : ",") + r;
        // later rows override earlier ones, as in the gallery
        if (!exec_sql(dir / "save.sqlite",
                      "CREATE TABLE kv (key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN "
                      "('bool','int','text')), value NOT NULL); INSERT OR REPLACE INTO kv VALUES " +
                          rows + ";"))
            return -1;
    }
    double length = 0;
    {
        std::ofstream script(dir / "script.txt");
        length = art::write_gallery_script(state, frame.first, frame.second, dir.string(), script,
                                           screenshots);
    }
    const RunResult r = run_program(
        SKORRATH_BINARY,
        {"--headless", "--frame", frame_text(frame), "--data-dir", dir.string(), "--assets",
         SKORRATH_ASSET_DIR, "--seed", std::to_string(state.seed), "--script",
         (dir / "script.txt").string(), "--run-for", std::to_string(length)},
        env);
    if (r.status != 0) std::cerr << r.err;
    return r.status;
}

// The file name of a shot without its extension.
inline std::string shot_name(const art::GalleryState& state, const std::string& suffix) {
    return state.name + (suffix.empty() ? "" : "_" + suffix);
}

}  // namespace skr::testing_support
