// The game binary, driven by a script from a prepared save: to a new stage through the map and
// past its boss, and past the final boss through the ending back to the first stage.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/binary_run.h"

namespace {

namespace fs = std::filesystem;
using skr::testing_support::SaveFile;

// Frame pixels of a 640 x 1136 frame, from the top-left corner.
constexpr const char* kMapButton = "44 682";
// Holds for the map as it stands right after opening, because the script taps it without scrolling
// first.
constexpr const char* kStage12OnMap = "194 335";
constexpr const char* kNoThanks = "429 725";

// Each test prepares a save in a fresh directory, writes a timed script, runs the binary to its
// end, and then checks the JSON dumps the script asked for and the save left behind.
class StageScriptTest : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = skr::testing_support::fresh_test_dir("skorrath_stages"); }
    void TearDown() override { fs::remove_all(dir_); }

    // A save past the tutorial with a hero strong enough for the stages at hand.
    void prepare_save(const std::string& extra_rows) {
        // The fixed rows end in a comma, so extra_rows must supply at least one further tuple and
        // carry no leading comma.
        skr::testing_support::prepare_save(
            dir_ / "save.sqlite",
            "('shown_t5_text','bool',1),('shown_t6_text','bool',1),"
            "('shown_t7_text','bool',1),('shown_t8_text','bool',1),('tuto_step_3','bool',1),"
            "('tuto_step_4','bool',1),('t1_defeat_monster_count','int',10),"
            "('t3_defeat_monster_count','int',10),('t4_defeat_monster_count','int',10)," +
                extra_rows);
    }
    // from and to are script times in seconds, on the same clock as the "at" lines.
    void tap_monster(std::ofstream& script, double from, double to) {
        skr::testing_support::write_monster_taps(script, from, to);
    }
    std::string at(const std::string& name) const { return (dir_ / name).string(); }
    // The fixed seed keeps chance the same from run to run. seconds has to reach past the last
    // "at" line of the script, or the dumps read afterwards are not written. A failed ASSERT_EQ
    // here ends this helper, not the calling test.
    void run(const std::string& script, double seconds) {
        ASSERT_EQ(skr::testing_support::run_binary(
                      {"--headless", "--data-dir", dir_.string(), "--seed", "5", "--script",
                       (dir_ / script).string(), "--run-for", std::to_string(seconds)}),
                  0);
    }
    nlohmann::json dump(const std::string& name) {
        return skr::testing_support::load_dump(dir_ / name);
    }
    // Looks exactly two levels down, at the children of the scene's layers, so a node nested
    // deeper is not found. Nodes without a name read as empty and do not match.
    static bool has_scene_child(const nlohmann::json& dump, const std::string& name) {
        for (const auto& layer : dump["scene"]["children"]) {
            for (const auto& child : layer["children"]) {
                if (child.value("name", "") == name) return true;
            }
        }
        return false;
    }
    fs::path dir_;
};

TEST_F(StageScriptTest, MapToStage12AndPastItsBossToTheChest) {
    prepare_save(
        "('player_level','int',5),('player_level_weapon','int',40),"
        "('player_level_shield','int',40)");
    {
        // The inner block closes the stream, and so flushes the script to disk, before the binary
        // reads it.
        std::ofstream script(dir_ / "run.txt");
        tap_monster(script, 4, 30);
        // Each tap is followed by a pause before the dump, so that the screen it opens or closes
        // has time to change.
        script << "at 30.5 tap " << kMapButton << "\nat 31.5 dump " << at("map.json") << "\n";
        script << "at 32 tap " << kStage12OnMap << "\nat 32.5 dump " << at("stage12.json") << "\n";
        tap_monster(script, 33, 60);
        // The share menu is dumped before it is dismissed: it must be there at 61 and gone at 63,
        // which shows that the tap closed it.
        script << "at 61 dump " << at("share.json") << "\nat 62 tap " << kNoThanks
               << "\nat 63 dump " << at("chest.json") << "\n";
    }
    run("run.txt", 64);

    EXPECT_TRUE(has_scene_child(dump("map.json"), "world_map"));
    const nlohmann::json stage12 = dump("stage12.json");
    // Choosing a stage has to close the map as well as change the stage.
    EXPECT_FALSE(has_scene_child(stage12, "world_map"));
    EXPECT_EQ(stage12["flags"]["player"]["stage"], 12);
    EXPECT_EQ(stage12["flags"]["monster"]["monster_name"], "Queen Fly");
    EXPECT_TRUE(has_scene_child(dump("share.json"), "share_menu"));
    const nlohmann::json chest = dump("chest.json");
    EXPECT_FALSE(has_scene_child(chest, "share_menu"));
    EXPECT_EQ(chest["flags"]["monster"]["monster_kind"], 11) << "the boss chest";

    // Read after the process has ended, so these are the values that reached the disk and not just
    // the game's memory.
    SaveFile save(dir_ / "save.sqlite");
    EXPECT_EQ(save.value("player_stage"), "12");
    // The record names the highest stage beaten, so it is 12 here and not the newly opened 13.
    EXPECT_EQ(save.value("player_stage_record"), "12");
    EXPECT_EQ(save.value("stage_12_boss_clear"), "1");
}

TEST_F(StageScriptTest, FinalBossEndingReturnsToTheFirstStageKeepingTheRest) {
    // The record starts one short of the stage being played, so the 75 expected at the end can
    // come only from beating the boss in this run.
    prepare_save(
        "('player_level','int',90),('player_level_weapon','int',100),"
        "('player_level_shield','int',100),('player_str','int',80),('player_dex','int',9),"
        "('player_stage','int',75),('player_stage_record','int',74)");
    {
        std::ofstream script(dir_ / "run.txt");
        tap_monster(script, 4, 45);
        script << "at 46 dump " << at("share.json") << "\nat 47 tap " << kNoThanks << "\n";
        // The 55 seconds between the two dumps leave the ending time to play out and hand the game
        // back.
        script << "at 48 dump " << at("ending.json") << "\nat 103 dump " << at("after.json")
               << "\n";
    }
    run("run.txt", 104);

    EXPECT_TRUE(has_scene_child(dump("share.json"), "share_menu"));
    const nlohmann::json ending = dump("ending.json");
    EXPECT_TRUE(has_scene_child(ending, "ending_backdrop"));
    // The stage is still 75 while the ending shows; the return to 11 comes later.
    EXPECT_EQ(ending["flags"]["player"]["stage"], 75);
    const nlohmann::json after = dump("after.json");
    EXPECT_FALSE(has_scene_child(after, "ending_backdrop"));
    EXPECT_FALSE(has_scene_child(after, "ending_picture"));
    EXPECT_EQ(after["flags"]["player"]["stage"], 11);
    // The ending must give control back: with input off or a popup still marked open, the player
    // would be stuck on the first stage.
    EXPECT_EQ(after["flags"]["input_enabled"], true);
    EXPECT_EQ(after["flags"]["popup_open"], false);

    SaveFile save(dir_ / "save.sqlite");
    EXPECT_EQ(save.value("player_stage"), "11");
    // Only the current stage goes back to 11. The record, the boss flag and the weapon level stay,
    // so the whole map remains open.
    EXPECT_EQ(save.value("player_stage_record"), "75");
    EXPECT_EQ(save.value("stage_75_boss_clear"), "1");
    EXPECT_EQ(save.value("player_level_weapon"), "100");
}

}  // namespace
