// The balance lab: distributions across runs of the bot, and tools/balance over a few seeds the
// way a designer runs it, with a second tuning compared against the first.
#include "host/report/balance_lab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "run_binary.h"

namespace skr {
namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::TestDir;

// Checks the balance figures at two levels: the spread, summary and comparison functions on small
// hand-made runs, then the command-line tool on real runs of the game. Several runs are condensed
// into one summary of medians and percentiles per stage, and two summaries are compared stage by
// stage. Runs that lack a figure are left out of it and do not count as zero.
TEST(BalanceLab, SpreadsArePercentilesBetweenRuns) {
    const struct {
        std::vector<double> values;
        // Percentiles are interpolated between the sorted values at position p * (n - 1). For 1 to
        // 5, p10 sits at 0.4 and gives 1.4, and p90 sits at 3.6 and gives 4.6; for 10 and 20, p10
        // gives 11.
        double median, p10, p90, mean;
    } cases[] = {
        {{5, 1, 4, 2, 3}, 3, 1.4, 4.6, 3},
        {{7}, 7, 7, 7, 7},
        {{10, NAN, 20}, 15, 11, 19, 15},  // a run without the figure is left out
    };
    for (const auto& c : cases) {
        const Spread s = spread_of(c.values);
        EXPECT_DOUBLE_EQ(s.median, c.median);
        EXPECT_NEAR(s.p10, c.p10, 1e-9);
        EXPECT_NEAR(s.p90, c.p90, 1e-9);
        EXPECT_DOUBLE_EQ(s.mean, c.mean);
    }
    // When no run has the figure, the median is written as null, so it cannot be mistaken for a
    // measured 0.
    const Spread none = spread_of({NAN});
    EXPECT_EQ(none.runs, 0u);
    EXPECT_TRUE(spread_json(none)["median"].is_null());
}

// Builds one entry of a run's "stages" list. The list is in order of arrival, so a stage can occur
// in it twice.
nlohmann::json visit(int stage, double at, int level, uint64_t gold) {
    return {{"stage", stage},
            {"arrived_seconds", at},
            {"level_on_arrival", level},
            {"gold_on_arrival", gold}};
}

// Builds one entry of "stage_totals", which holds a single sum per stage however often it was
// visited.
nlohmann::json total(int stage, double seconds, int deaths, bool beaten) {
    return {{"stage", stage}, {"seconds", seconds}, {"deaths", deaths}, {"boss_beaten", beaten}};
}

TEST(BalanceLab, StagesAreCountedUpToTheEndingAcrossRuns) {
    // One run to the ending (and back to stage 11 after it), one that stopped on stage 12.
    const nlohmann::json ended = {
        {"summary", {{"ending_reached", true}, {"simulated_seconds", 600.0}}},
        {"stages",
         {visit(11, 1, 1, 0), visit(12, 100, 4, 30), visit(75, 500, 70, 9), visit(11, 590, 75, 5)}},
        {"stage_totals",
         {total(11, 109, 0, false), total(12, 400, 2, true), total(75, 90, 1, true)}},
        {"tables", {{"source", "built-in"}}}};
    const nlohmann::json stopped = {
        {"summary", {{"ending_reached", false}, {"simulated_seconds", 300.0}}},
        {"stages", {visit(11, 1, 1, 0), visit(12, 200, 5, 50)}},
        {"stage_totals", {total(11, 199, 0, false), total(12, 100, 4, false)}},
        {"tables", {{"source", "built-in"}}}};
    const nlohmann::json s = summarize_runs({ended, stopped}, {"1", "2"});
    EXPECT_EQ(s["runs"], 2);
    EXPECT_EQ(s["ending_reached_by"], 1);
    // Only the run that reached the ending counts; including the other run's 300 seconds would
    // give 450.
    EXPECT_DOUBLE_EQ(s["time_to_ending_seconds"]["median"].get<double>(), 600);
    EXPECT_EQ(s["tables"]["source"], "built-in");
    // The stages are the union over both runs, 11, 12 and 75, although the second run never saw
    // 75.
    ASSERT_EQ(s["stages"].size(), 3u);
    const nlohmann::json& first = s["stages"][0];
    EXPECT_DOUBLE_EQ(first["time_to_stage_seconds"]["p90"].get<double>(), 1)
        << "the visit after the ending is not an arrival";
    const nlohmann::json& twelve = s["stages"][1];
    EXPECT_EQ(twelve["stage"], 12);
    EXPECT_EQ(twelve["reached_by"], 2);
    EXPECT_EQ(twelve["boss_beaten_by"], 1);
    // The arrivals at 100 and 200 seconds give a median of 150 and a p10 of 110. Deaths of 2 and 4
    // give 3, and gold of 30 and 50 gives 40.
    EXPECT_DOUBLE_EQ(twelve["time_to_stage_seconds"]["median"].get<double>(), 150);
    EXPECT_DOUBLE_EQ(twelve["time_to_stage_seconds"]["p10"].get<double>(), 110);
    EXPECT_DOUBLE_EQ(twelve["deaths"]["median"].get<double>(), 3);
    EXPECT_DOUBLE_EQ(twelve["gold_on_arrival"]["median"].get<double>(), 40);
    EXPECT_EQ(s["stages"][2]["reached_by"], 1);
    // Stage 12 took 400 and 100 seconds, a median of 250 against 154 for stage 11 and 90 for stage
    // 75. It also leads in deaths, with a median of 3 against 0 and 1.
    EXPECT_EQ(s["slowest_stages"][0]["stage"], 12);
    EXPECT_EQ(s["deadliest_stages"][0]["stage"], 12);

    // Runs played with different tables must not pass as one tuning, so the summary calls their
    // source "mixed".
    nlohmann::json tuned = stopped;
    tuned["tables"] = {{"source", "overrides"}, {"dir", "t"}};
    EXPECT_EQ(summarize_runs({ended, tuned}, {"1", "2"})["tables"]["source"], "mixed");

    // B reaches stage 12 later than A: the difference is B minus A.
    const nlohmann::json a = summarize_runs({ended}, {"1"});
    const nlohmann::json b = summarize_runs({stopped}, {"2"});
    const nlohmann::json c = compare_summaries(a, b, "a", "b");
    const nlohmann::json& row = c["stages"][1];
    EXPECT_EQ(row["stage"], 12);
    // A arrives at 100 seconds and B at 200. The percentage is taken relative to A, so a
    // difference of 100 is also 100 percent.
    EXPECT_DOUBLE_EQ(row["time_to_stage_seconds"]["difference"].get<double>(), 100);
    EXPECT_DOUBLE_EQ(row["time_to_stage_seconds"]["percent"].get<double>(), 100);
    // A stage reached on one side only keeps its row, with null on the other side.
    EXPECT_TRUE(c["stages"][2]["time_to_stage_seconds"]["b"].is_null()) << "B never got there";
}

// tools/balance as the README runs it, over two seeds cut short, with a second tuning.
TEST(BalanceLab, ToolsBalanceRunsSeedsInParallelAndComparesTwoTunings) {
    if (!testing_support::program_on_path("parallel")) GTEST_SKIP() << "GNU parallel is missing";
    TestDir dir("skorrath_balance_lab");
    const std::string tool = SKORRATH_SOURCE_DIR "/tools/balance";
    const fs::path tables = dir.path() / "cheap";
    // The directory has to exist first, as opening a file stream does not create it.
    fs::create_directories(tables);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool reads it.
    std::ofstream(tables / "item_upgrade_gold.csv") << "level,gold\n0,24\n1,36\n2,48\n3,92\n";
    // Runs the tool with the shared arguments plus any extra ones. The name in out becomes the
    // result directory and, later, the label in the comparison.
    auto lab = [&](const std::string& out, std::vector<std::string> more) {
        std::vector<std::string> args{"--seeds",   "1-2",
                                      "--run-for", "300",
                                      "--out",     (dir.path() / out).string(),
                                      "--binary",  SKORRATH_BINARY,
                                      "--assets",  SKORRATH_ASSET_DIR,
                                      "--summary", SKORRATH_BALANCE_SUMMARY};
        args.insert(args.end(), more.begin(), more.end());
        return run_program(tool, args);
    };
    const testing_support::RunResult a = lab("built-in", {});
    // This is an assert because the files parsed below depend on a successful run.
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_NE(a.err.find("2 runs in"), std::string::npos) << a.err;
    const testing_support::RunResult b = lab("cheap", {"--tables", tables.string()});
    ASSERT_EQ(b.status, 0) << b.err;

    const nlohmann::json sa =
        nlohmann::json::parse(read_file(dir.path() / "built-in/balance.json"));
    const nlohmann::json sb = nlohmann::json::parse(read_file(dir.path() / "cheap/balance.json"));
    // The range 1-2 is expanded into separate seeds, which are kept as strings.
    EXPECT_EQ(sa["seeds"], (nlohmann::json{"1", "2"}));
    EXPECT_EQ(sa["tables"]["source"], "built-in");
    EXPECT_EQ(sb["tables"]["source"], "overrides");
    ASSERT_FALSE(sa["stages"].empty());
    EXPECT_EQ(sa["stages"][0]["reached_by"], 2);
    const std::string page = read_file(dir.path() / "built-in/index.html");
    EXPECT_NE(page.find("Time to reach each stage"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos) << "the page opens offline";

    // The comparison works from the two result directories, so both runs must have finished before
    // it.
    const testing_support::RunResult c = run_program(
        tool, {"--compare", (dir.path() / "built-in").string(), (dir.path() / "cheap").string(),
               "--out", (dir.path() / "compare").string(), "--summary", SKORRATH_BALANCE_SUMMARY});
    ASSERT_EQ(c.status, 0) << c.err;
    const nlohmann::json cmp =
        nlohmann::json::parse(read_file(dir.path() / "compare/compare.json"));
    EXPECT_EQ(cmp["a"]["label"], "built-in");
    EXPECT_EQ(cmp["b"]["label"], "cheap");
    // The longer stage list sets the number of rows, so a tuning that gets further loses none of
    // its stages.
    EXPECT_EQ(cmp["stages"].size(), std::max(sa["stages"].size(), sb["stages"].size()));
    const std::string both = read_file(dir.path() / "compare/index.html");
    EXPECT_NE(both.find("A: built-in"), std::string::npos);
    EXPECT_NE(both.find("item_upgrade_gold.csv"), std::string::npos) << "B names its tables";

    // A reversed seed range must be refused with status 2 and a message that names the mistake.
    const testing_support::RunResult bad = run_program(tool, {"--seeds", "5-1", "--out", "x"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("the first seed is above the last"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace skr
