// The game binary fights on its own from a script of taps and leaves its progress in the save.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/binary_run.h"

namespace {

namespace fs = std::filesystem;
using skr::testing_support::run_binary;
using skr::testing_support::saved;

TEST(TapScriptEndToEndTest, TenMinutesOfTappingTheMonsterLevelsUpAndEarnsGold) {
    const skr::testing_support::TestDir folder("skorrath_fight");
    const fs::path& dir = folder.path();
    const fs::path script = dir / "taps.txt";
    {
        // The monster's middle on the default 640 x 1136 frame, eight times a second from 3 s.
        std::ofstream out(script);
        for (int i = 0; 3.0 + i * 0.125 < 600.0; ++i) {
            char line[64];
            std::snprintf(line, sizeof line, "at %.3f tap 320 530\n", 3.0 + i * 0.125);
            out << line;
        }
    }
    const int status = run_binary({"--headless", "--data-dir", (dir / "data").string(), "--seed",
                                   "1", "--script", script.string(), "--run-for", "600"});
    ASSERT_EQ(status, 0);

    const fs::path save = dir / "data" / "save.sqlite";
    const std::string level = saved(save, "player_level");
    const std::string gold = saved(save, "s_player_cola");
    ASSERT_FALSE(level.empty());
    ASSERT_FALSE(gold.empty());
    EXPECT_GE(std::stoi(level), 2);
    EXPECT_GT(std::stoull(gold), 0u);
    EXPECT_FALSE(saved(save, "player_exp").empty());
}

}  // namespace
