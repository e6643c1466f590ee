// The balance report of a short headless run counts what happened and nothing else, and its
// page reads as a designer expects.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "run_binary.h"

namespace skr {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::run_binary;
using testing_support::TestDir;

nlohmann::json report_of(const TestDir& dir, const std::string& name,
                         std::vector<std::string> more) {
    const fs::path save = dir.path() / name;
    fs::create_directories(save);
    std::vector<std::string> args{"--headless",
                                  "--data-dir",
                                  save.string(),
                                  "--assets",
                                  SKORRATH_ASSET_DIR,
                                  "--seed",
                                  "2",
                                  "--report",
                                  (dir.path() / (name + ".json")).string(),
                                  "--report-html",
                                  (dir.path() / (name + ".html")).string()};
    args.insert(args.end(), more.begin(), more.end());
    EXPECT_EQ(run_binary(args), 0);
    std::ifstream in(dir.path() / (name + ".json"));
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(BalanceReport, CountsOnlyBlowsOnTheMonsterAndNoDeathBeforeTheHeroExists) {
    TestDir dir("skorrath_report_taps");
    // Four taps on the bottom panel and beside the monster, then three on the monster.
    const fs::path script = dir.path() / "taps.txt";
    std::ofstream(script) << "at 4.0 tap 320 1096\nat 4.2 tap 320 1096\nat 4.4 tap 320 1096\n"
                             "at 4.6 tap 40 1000\n"
                             "at 5.0 tap 320 530\nat 5.5 tap 320 530\nat 6.0 tap 320 530\n";
    const nlohmann::json r =
        report_of(dir, "taps", {"--script", script.string(), "--run-for", "10"});
    ASSERT_EQ(r["stages"].size(), 1u) << r.dump();
    EXPECT_EQ(r["stages"][0]["taps"], 3);
    EXPECT_EQ(r["stages"][0]["deaths"], 0) << "the hero did not die on the way in";
    EXPECT_TRUE(r["minutes"].empty());

    // Under a minute: the charts over time say so instead of standing empty.
    const std::string page = read_file(dir.path() / "taps.html");
    EXPECT_NE(page.find("no data"), std::string::npos);
    EXPECT_NE(page.find("boss beaten"), std::string::npos);
}

TEST(BalanceReport, ARunOfWholeMinutesHasJustThoseMinutes) {
    TestDir dir("skorrath_report_minutes");
    const nlohmann::json r = report_of(dir, "idle", {"--run-for", "120"});
    ASSERT_EQ(r["minutes"].size(), 2u) << r["minutes"].dump();
    EXPECT_EQ(r["minutes"][1]["minute"], 2);
    EXPECT_EQ(r["stages"][0]["deaths"], 0) << "an untouched monster never strikes";

    // The page speaks in words and rounded numbers, not in keys and long floats.
    const std::string page = read_file(dir.path() / "idle.html");
    EXPECT_NE(page.find("Time played"), std::string::npos);
    EXPECT_EQ(page.find("simulated_seconds"), std::string::npos);
    std::smatch long_float;
    EXPECT_FALSE(std::regex_search(page, long_float, std::regex(">[^<]*\\d\\.\\d{4,}")))
        << long_float.str();
    EXPECT_NE(page.find("Balance tables</th><td>built-in"), std::string::npos);
}

}  // namespace
}  // namespace skr
