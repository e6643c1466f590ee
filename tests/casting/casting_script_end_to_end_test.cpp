// The game binary with a prepared save: the first tap starts the spells, the scroll button starts
// auto-tap under a held finger, and the spent scroll is in the save afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/binary_run.h"

namespace {

namespace fs = std::filesystem;
using skr::testing_support::load_dump;
using skr::testing_support::prepare_save;
using skr::testing_support::run_binary;
using skr::testing_support::saved;

// Walks the tree depth first, adding a parent before its children, so the matches come out in tree
// order. A node without a name counts as having an empty one, and a node without children ends the
// walk there.
void collect_named(const nlohmann::json& node, const std::string& name,
                   std::vector<nlohmann::json>& out) {
    if (node.value("name", "") == name) out.push_back(node);
    if (node.contains("children"))
        for (const auto& child : node["children"]) collect_named(child, name, out);
}

std::vector<nlohmann::json> named(const nlohmann::json& dump, const std::string& name) {
    std::vector<nlohmann::json> out;
    collect_named(dump["scene"], name, out);
    return out;
}

// The dump must contain a "timers" entry, because the [] operator on a constant json value does
// not add a missing key.
bool timer_running(const nlohmann::json& dump, const std::string& name) {
    for (const auto& timer : dump["timers"])
        if (timer.value("name", "") == name) return true;
    return false;
}

TEST(CastingScriptEndToEndTest, SpellsLandOnTheirTimerAndAScrollAutoTapsAHeldFinger) {
    const skr::testing_support::TestDir folder("skorrath_casting");
    const fs::path& dir = folder.path();
    fs::create_directories(dir / "data");
    const fs::path save = dir / "data" / "save.sqlite";
    // Each row is a key, a type and a value. Level 10 fire gives the spell a power of 110, and of
    // the 3 scrolls one is spent during the run.
    ASSERT_TRUE(prepare_save(save,
                             "('player_level','int',5),"
                             "('player_level_magic_fire','int',10), ('player_magic_type','int',1),"
                             "('player_int','int',5), ('player_auto_scroll','int',3)"));
    const fs::path script = dir / "script.txt";
    {
        // Frame pixels of the default 640 x 1136 frame: the monster's middle, the scroll button.
        std::ofstream out(script);
        // The scroll is started at 6.0 s, before the finger goes down at 6.5 s, so the dump at 7.5
        // s catches the repeat under a finger that is still held. The finger lifts at 8.5 s, half
        // a second before the last dump.
        out << "at 3.5 tap 320 530\n"
            << "at 4.45 dump " << (dir / "before.json").string() << "\n"
            << "at 4.55 dump " << (dir / "cast.json").string() << "\n"
            << "at 6.0 tap 596 682\n"
            << "at 6.5 down 320 530\n"
            << "at 7.5 dump " << (dir / "held.json").string() << "\n"
            << "at 8.5 up\n"
            << "at 9.0 dump " << (dir / "lifted.json").string() << "\n";
    }
    // The fixed seed keeps the random rolls the same from run to run. The script stream is closed
    // by the end of its block, so the binary reads a complete file.
    ASSERT_EQ(run_binary({"--headless", "--data-dir", (dir / "data").string(), "--seed", "3",
                          "--script", script.string(), "--run-for", "9.5"}),
              0);
    const auto load = [&](const char* file) { return load_dump(dir / file); };

    const nlohmann::json before = load("before.json");
    EXPECT_TRUE(timer_running(before, "player_first_magicattack"));
    EXPECT_TRUE(named(before, "spell_damage_label").empty()) << "no cast before 1 s";

    const nlohmann::json cast = load("cast.json");
    const auto numbers = named(cast, "spell_damage_label");
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].value("text", ""), "115");  // fire 10, INT 5: 110 * 105 / 100
    const auto pictures = named(cast, "spell_effect");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].value("picture", ""), "f002.png");

    const nlohmann::json held = load("held.json");
    EXPECT_TRUE(held["flags"].value("auto_tap_active", false));
    EXPECT_TRUE(timer_running(held, "auto_tab"));
    EXPECT_TRUE(timer_running(held, "reduce_auto_scroll_time"));
    const auto count = named(held, "auto_tap_count_label");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].value("text", ""), "02");

    EXPECT_FALSE(timer_running(load("lifted.json"), "auto_tab")) << "lifting the finger stops it";
    // Read after the binary has ended, so these values really reached the file: 3 scrolls less 1,
    // and the mark that the explanation was shown.
    EXPECT_EQ(saved(save, "player_auto_scroll"), "2");
    EXPECT_EQ(saved(save, "shown_t8_text"), "1");
}

}  // namespace
