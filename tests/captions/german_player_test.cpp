// A German player: LANG=de_DE.UTF-8, nothing else said, starts the game in its window the normal
// way and reads German captions, from the catalogue built into the pack; the pictures with words
// are the German drawings.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/text/caption_languages.h"
#include "engine/text/mo_catalogue.h"
#include "support/binary_run.h"

namespace skr {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the real game on a virtual display with a German environment and a home directory of its
// own, lets a script dump the scene, and compares four captions in the dump with the compiled
// catalogue. The lookup by name goes depth first, gives the first match or null, and needs a
// children entry in every node it passes. The expected words are read from the catalogue and not
// written here, so a reworded translation does not break the test.
const json* named(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    for (const json& child : node["children"])
        if (const json* found = named(child, name)) return found;
    return nullptr;
}

TEST(GermanPlayer, TheWindowShowsTheGermanCaptions) {
    if (!testing_support::program_on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TestDir dir("skorrath_german_player");
    const fs::path home = dir.path() / "home";
    fs::create_directories(home);
    // The script only looks: what the window shows after the loading picture, then the end.
    {
        // The inner block closes the stream, so the script is completely on disk before the game
        // starts and reads it.
        std::ofstream script(dir.path() / "look.txt");
        script << "at 5 dump " << (dir.path() / "de.json").string() << "\n"
               << "at 5 screenshot " << (dir.path() / "de.png").string() << "\nat 5.5 quit\n";
    }
    // LC_ALL and LC_MESSAGES would outrank LANG, and XDG_DATA_HOME would move the save out of the
    // test's home, so none of them gets a value. The -a option lets xvfb-run pick a free display
    // number when runs overlap.
    const testing_support::RunResult run =
        testing_support::run_program("xvfb-run",
                                     {"-a", "-s", "-screen 0 1024x1280x24", SKORRATH_BINARY,
                                      "--script", (dir.path() / "look.txt").string()},
                                     {{"LANG", std::string("de_DE.UTF-8")},
                                      {"LANGUAGE", std::nullopt},
                                      {"LC_ALL", std::nullopt},
                                      {"LC_MESSAGES", std::nullopt},
                                      {"HOME", home.string()},
                                      {"XDG_DATA_HOME", std::nullopt},
                                      {"XDG_CONFIG_HOME", std::nullopt},
                                      {"SDL_AUDIODRIVER", std::string("dummy")}});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // With XDG_DATA_HOME unset, the data directory falls back to .local/share under HOME.
    EXPECT_TRUE(fs::exists(home / ".local/share/skorrath/save.sqlite")) << "the usual save";

    std::ifstream in(eng::catalogue_path(std::string(SKORRATH_ASSET_DIR) + "/locale", "de"),
                     std::ios::binary);
    eng::MoCatalogue german;
    ASSERT_TRUE(
        german.load({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}));

    const json dump = testing_support::load_dump(dir.path() / "de.json");
    struct Expected {
        const char* node;
        const char* english;
    } expected[] = {{"stat_point_caption", "STAT POINT"},
                    {"shop_title", "SHOP"},
                    {"stat_str_caption", "STR"},
                    {"scroll_offer_caption", "BUY"}};
    for (const Expected& e : expected) {
        const json* label = named(dump["scene"], e.node);
        // Stops here on a missing node, since the pointer is dereferenced below.
        ASSERT_NE(label, nullptr) << e.node;
        const char* shown = german.find(e.english);
        ASSERT_NE(shown, nullptr) << e.english << " is in the German catalogue";
        // Without this check a catalogue that repeats the English would let an untranslated window
        // pass.
        EXPECT_NE(std::string(shown), e.english);
        EXPECT_EQ((*label)["text"], shown) << e.node;
    }
    EXPECT_TRUE(fs::exists(dir.path() / "de.png"));
}

}  // namespace
}  // namespace skr
