/*
 * Writes small folders of CSV tables and checks what becomes of them: read_table_files turns a
 * folder into overrides and a description, or into an error that names the place. use_table_files
 * then puts a good result in force for the whole process until stop_using_table_files. The last
 * test runs the real program on such folders, covering a normal run, the replay of its recording,
 * and a refusal.
 */
#include "host/tables/table_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run_binary.h"

namespace skr {
namespace {

namespace fs = std::filesystem;
using testing_support::TestDir;

// Gives each test a directory of its own and guarantees that the built-in tables are back
// afterwards.
class TableFilesTest : public ::testing::Test {
  protected:
    // The tables in use are shared by the whole process, and this runs even when an ASSERT leaves
    // the test early, so overrides cannot leak into the next test.
    void TearDown() override { stop_using_table_files(); }
    // Writes the given files, name to text, into a new folder and returns its path. The counter
    // gives tables1, tables2 and so on, so a test that calls this repeatedly never mixes one
    // case's files with another's. Each stream is a temporary that closes at the end of its
    // statement, so the files are complete on return.
    std::string folder(const std::map<std::string, std::string>& files) {
        const fs::path d = dir.path() / ("tables" + std::to_string(++count));
        fs::create_directories(d);
        for (const auto& [name, text] : files) std::ofstream(d / name) << text;
        return d.string();
    }
    TestDir dir{"skorrath_table_files"};
    int count = 0;
};

TEST_F(TableFilesTest, RowsInTheBuiltInColumnsBecomeOverrides) {
    // The texts mix in what a hand-edited file may hold: a comment line, a carriage return, spaces
    // around fields, a blank last line, and a file that is no table at all.
    const std::string d = folder({
        {"item_upgrade_gold.csv", "# cheaper\nlevel,gold\n0,24\r\n 99 , 7 \n"},
        {"player_level_up_exp.csv", "level,exp\n1,500\n"},
        {"bosses.csv", "stage,gold,hp\n12,99,1000\n"},
        {"pools.csv", "stage,exp\n13,90\n\n"},
        {"notes.txt", "not a table, left alone"},
    });
    const TableFiles t = read_table_files(d);
    ASSERT_TRUE(t.ok()) << t.error;
    EXPECT_EQ(t.overrides.item_upgrade_gold, (std::map<int, uint64_t>{{0, 24}, {99, 7}}));
    EXPECT_EQ(t.overrides.player_level_up_exp.at(1), 500u);
    EXPECT_EQ(t.overrides.bosses.at(12).hp, 1000);
    EXPECT_EQ(t.overrides.bosses.at(12).gold, 99u);
    // The boss file has no exp column, so that field stays unset, which is different from being
    // set to 0.
    EXPECT_FALSE(t.overrides.bosses.at(12).exp);
    EXPECT_EQ(t.overrides.pools.at(13).exp, 90);
    EXPECT_EQ(t.description["source"], "overrides");
    ASSERT_EQ(t.description["files"].size(), 4u);
    // A directory is listed in no fixed order, so these fixed indexes hold only while the
    // description sorts the files by name. The row count of 2 leaves out the comment and the
    // header.
    EXPECT_EQ(t.description["files"][0]["file"], "bosses.csv");
    EXPECT_EQ(t.description["files"][1]["file"], "item_upgrade_gold.csv");
    EXPECT_EQ(t.description["files"][1]["rows"], 2);

    use_table_files(t);
    EXPECT_EQ(tables_in_use(), t.description);
    stop_using_table_files();
    EXPECT_EQ(tables_in_use()["source"], "built-in");
    EXPECT_EQ(table_overrides(), nullptr);
}

// Each case breaks one rule, and the line in the expected place counts from 1 with the header
// included. The large numbers are picked by size: 5000000000 does not fit in 32 unsigned bits, and
// 3000000000 does not fit in 32 signed bits.
TEST_F(TableFilesTest, AMalformedTableIsRefusedWithItsFileAndLine) {
    const struct {
        std::map<std::string, std::string> files;
        std::string where;  // "FILE:LINE" or "FILE"
        std::string reason;
    } cases[] = {
        {{{"item_upgrade_gold.csv", "level,gold\n0,30\n5,abc\n"}},
         "item_upgrade_gold.csv:3:",
         "bad gold 'abc'"},
        {{{"item_upgrade_gold.csv", "level,gold\n100,30\n"}},
         "item_upgrade_gold.csv:2:",
         "level 100 is not in the table (0 to 99)"},
        {{{"item_upgrade_gold.csv", "level,gold\n1,0\n"}},
         "item_upgrade_gold.csv:2:",
         "gold must be above 0"},
        {{{"item_upgrade_gold.csv", "level,gold\n1,5\n1,6\n"}},
         "item_upgrade_gold.csv:3:",
         "level 1 is given twice"},
        {{{"item_upgrade_gold.csv", "level,gold\n-1,5\n"}},
         "item_upgrade_gold.csv:2:",
         "bad level '-1'"},
        {{{"item_upgrade_gold.csv", "# only a comment\n"}},
         "item_upgrade_gold.csv:",
         "no header line"},
        {{{"item_upgrade_gold.csv", "gold,level\n"}},
         "item_upgrade_gold.csv:1:",
         "the first column must be 'level'"},
        {{{"player_level_up_exp.csv", "level,gold\n"}},
         "player_level_up_exp.csv:1:",
         "unknown column 'gold' (level,exp)"},
        {{{"player_level_up_exp.csv", "level,exp\n3,5000000000\n"}},
         "player_level_up_exp.csv:2:",
         "too large"},
        {{{"bosses.csv", "stage,hp,hp\n"}}, "bosses.csv:1:", "column 'hp' is given twice"},
        {{{"bosses.csv", "stage,hp\n11,500\n"}}, "bosses.csv:2:", "stage 11 has no boss"},
        {{{"bosses.csv", "stage,hp\n12,0\n"}}, "bosses.csv:2:", "hp must be above 0"},
        {{{"bosses.csv", "stage,hp,exp\n12,500\n"}},
         "bosses.csv:2:",
         "2 fields where the header has 3"},
        {{{"pools.csv", "stage,gold\n75,1\n"}}, "pools.csv:2:", "stage 75 has no pool"},
        {{{"pools.csv", "stage,hp\n12,3000000000\n"}}, "pools.csv:2:", "too large"},
        {{{"boses.csv", "stage,hp\n12,5\n"}}, "boses.csv:", "not a balance table"},
        {{{"readme.txt", "hello"}}, "", "no balance tables here"},
    };
    for (const auto& c : cases) {
        const std::string d = folder(c.files);
        const TableFiles t = read_table_files(d);
        ASSERT_FALSE(t.ok()) << c.reason;
        // An empty place means that the error is about the folder itself, giving "FOLDER:";
        // otherwise it is, for example, "FOLDER/bosses.csv:2:".
        const std::string where = d + (c.where.empty() ? ":" : "/" + c.where);
        // Searching backwards from position 0 can match only at the start, so this demands that
        // the error begins with the place.
        EXPECT_EQ(t.error.rfind(where, 0), 0u) << t.error;
        EXPECT_NE(t.error.find(c.reason), std::string::npos) << t.error;
    }
}

// The way a designer runs it: the game with a folder of tables, on a fresh save of its own.
TEST_F(TableFilesTest, TheGameRunsOnTheTablesAndLeavesThePlayersSaveAlone) {
    const std::string cheap = folder({{"item_upgrade_gold.csv", "level,gold\n0,1\n"}});
    const fs::path home = dir.path() / "home";
    fs::create_directories(home);
    // Both variables point at the same empty folder, because a data folder is found through
    // XDG_DATA_HOME or, without it, under HOME. Any save the program made by either route would
    // show up there.
    const std::map<std::string, std::optional<std::string>> env = {{"XDG_DATA_HOME", home.string()},
                                                                   {"HOME", home.string()}};
    const std::string report = (dir.path() / "report.json").string();
    const std::string rec = (dir.path() / "rec.txt").string();
    const testing_support::RunResult ok = testing_support::run_program(
        SKORRATH_BINARY,
        {"--headless", "--tables", cheap, "--assets", SKORRATH_ASSET_DIR, "--autoplay", "--seed",
         "1", "--run-for", "120", "--report", report, "--record", rec, "--dump-scene",
         (dir.path() / "first.json").string()},
        env);
    // Stops here on failure, since the report and the recording read below exist only after a good
    // run.
    ASSERT_EQ(ok.status, 0) << ok.err;
    EXPECT_TRUE(fs::is_empty(home)) << "the run wrote into the player's save folder";
    std::ifstream in(report);
    const nlohmann::json r = nlohmann::json::parse(in);
    EXPECT_EQ(r["tables"]["source"], "overrides");
    EXPECT_EQ(r["tables"]["files"][0]["file"], "item_upgrade_gold.csv");

    // The recording names the tables, so its replay needs nothing else to play the same game.
    const testing_support::RunResult replay =
        testing_support::run_program(SKORRATH_BINARY,
                                     {"--replay", rec, "--assets", SKORRATH_ASSET_DIR,
                                      "--dump-scene", (dir.path() / "again.json").string()},
                                     env);
    ASSERT_EQ(replay.status, 0) << replay.err;
    // Compares only the flags of the two scene dumps, taken from the recorded run and from its
    // replay.
    EXPECT_EQ(testing_support::load_dump(dir.path() / "again.json")["flags"],
              testing_support::load_dump(dir.path() / "first.json")["flags"]);

    const std::string bad = folder({{"bosses.csv", "stage,hp\n12,lots\n"}});
    const testing_support::RunResult refused = testing_support::run_program(
        SKORRATH_BINARY, {"--headless", "--tables", bad, "--run-for", "1"}, env);
    EXPECT_EQ(refused.status, 2);
    // The whole error output is compared, so a refused folder must give this one line and nothing
    // else, together with exit status 2.
    EXPECT_EQ(refused.err,
              "skorrath: --tables: " + bad + "/bosses.csv:2: bad hp 'lots' (a whole number)\n");
}

}  // namespace
}  // namespace skr
