#pragma once
// Runs the game binary headless on a private data folder with a script, and reads back what it
// left: the save file and the scene dumps.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/binary_run.h"

namespace playthrough {

namespace fs = std::filesystem;
using skr::testing_support::SaveFile;

// Everything the tutorial unlocks is already shown.
inline const std::string kTutorialDone =
    "('shown_t5_text','bool',1),('shown_t6_text','bool',1),('shown_t7_text','bool',1),"
    "('shown_t8_text','bool',1),('tuto_step_3','bool',1),('tuto_step_4','bool',1),"
    "('t1_defeat_monster_count','int',10),('t3_defeat_monster_count','int',10),"
    "('t4_defeat_monster_count','int',10),('stage_12_boss_clear','int',1)";

// The first node named `name` in the dump, or null.
inline const nlohmann::json* node_named(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (const auto& child : node["children"]) {
        if (const nlohmann::json* found = node_named(child, name)) return found;
    }
    return nullptr;
}

class PlaythroughTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = skr::testing_support::fresh_test_dir("skorrath_playthrough"); }
    void TearDown() override { fs::remove_all(dir_); }

    // A save made of the given rows, e.g. "('player_level','int',2),('s_player_cola','text','3')".
    void prepare_save(const std::string& rows) {
        skr::testing_support::prepare_save(dir_ / "save.sqlite", rows);
    }

    // Script lines; taps every 0.1 s on the monster between two times.
    void line(double at, const std::string& event) {
        script_ << "at " << at << " " << event << "\n";
    }
    void tap(double at, int x, int y) {
        line(at, "tap " + std::to_string(x) + " " + std::to_string(y));
    }
    void tap_monster(double from, double to) {
        skr::testing_support::write_monster_taps(script_, from, to);
    }
    void dump_at(double at, const std::string& name) { line(at, "dump " + path(name)); }

    void run(double seconds) {
        {
            std::ofstream out(dir_ / "script.txt");
            out << script_.str();
        }
        ASSERT_EQ(skr::testing_support::run_binary({"--headless", "--data-dir", dir_.string(),
                                                    "--assets", SKORRATH_ASSET_DIR, "--seed", "3",
                                                    "--script", path("script.txt"), "--run-for",
                                                    std::to_string(seconds)}),
                  0);
    }

    nlohmann::json dump(const std::string& name) {
        return skr::testing_support::load_dump(dir_ / name);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    SaveFile save() { return SaveFile(dir_ / "save.sqlite"); }

    // A node named `name` anywhere in the dump, visible together with all its parents.
    static bool shows(const nlohmann::json& node, const std::string& name) {
        if (!node.value("visible", true)) return false;
        if (node.value("name", "") == name) return true;
        if (!node.contains("children")) return false;
        for (const auto& child : node["children"]) {
            if (shows(child, name)) return true;
        }
        return false;
    }
    static bool scene_shows(const nlohmann::json& dump, const std::string& name) {
        return dump.contains("scene") && shows(dump["scene"], name);
    }

    fs::path dir_;
    std::ostringstream script_;
};

}  // namespace playthrough
