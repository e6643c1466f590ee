// The game binary, driven by a script of taps on the bottom tabs, spends a prepared save's gold
// and stat points and leaves every purchase in the save.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/binary_run.h"

namespace {

namespace fs = std::filesystem;
using skr::testing_support::exec_sql;
using skr::testing_support::run_binary;
using skr::testing_support::saved;

TEST(GrowthScriptEndToEndTest, TabsPlusButtonsAndUpgradesSpendThePreparedSave) {
    const skr::testing_support::TestDir folder("skorrath_growth");
    const fs::path& dir = folder.path();
    fs::create_directories(dir / "data");
    const fs::path save = dir / "data" / "save.sqlite";
    ASSERT_EQ(run_binary({"--headless", "--data-dir", (dir / "data").string(), "--run-for", "0.1"}),
              0);
    ASSERT_TRUE(exec_sql(save,
                         "INSERT OR REPLACE INTO kv VALUES ('player_level', 'int', 10), "
                         "('s_player_cola', 'text', '200'), ('player_extra_stat', 'int', 3), "
                         "('stage_12_boss_clear', 'int', 1), ('tuto_step_3', 'bool', 1), "
                         "('tuto_step_4', 'bool', 1);"));

    // Frame pixels of a 640 x 1136 frame: the tab bar runs along the bottom edge, the panel
    // above it.
    const fs::path script = dir / "taps.txt";
    std::ofstream(script) << "at 4.0 tap 553 849   # STR plus\n"
                             "at 4.3 tap 239 1096  # equipment tab\n"
                             "at 4.6 tap 496 829   # weapon upgrade: 30 gold\n"
                             "at 4.9 tap 496 967   # shield upgrade: 30 gold\n"
                             "at 5.2 tap 395 1096  # spell tab\n"
                             "at 5.5 tap 122 997   # fire upgrade: 5 gold, fire is chosen\n"
                             "at 5.8 tap 320 997   # ice upgrade: 5 gold\n"
                             "at 6.1 tap 320 856   # choose ice\n";
    ASSERT_EQ(run_binary({"--headless", "--data-dir", (dir / "data").string(), "--seed", "4",
                          "--script", script.string(), "--run-for", "7"}),
              0);

    EXPECT_EQ(saved(save, "player_extra_stat"), "2");
    EXPECT_EQ(saved(save, "player_str"), "1");
    EXPECT_EQ(saved(save, "player_level_weapon"), "1");
    EXPECT_EQ(saved(save, "player_level_shield"), "1");
    EXPECT_EQ(saved(save, "player_level_magic_fire"), "1");
    EXPECT_EQ(saved(save, "player_level_magic_ice"), "1");
    EXPECT_EQ(saved(save, "player_magic_type"), "2");
    EXPECT_EQ(saved(save, "s_player_cola"), "130");
}

}  // namespace
