// The game binary against damaged, hostile and shared files: it must keep the player's data,
// refuse what it cannot use in one clear line, and never crash.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ports/sdl/sqlite/sqlite_store.h"
#include "host/common/save_lock.h"
#include "support/binary_run.h"
#include "support/saved_value.h"

namespace {

namespace fs = std::filesystem;
using skr::testing_support::read_file;
using skr::testing_support::run_program;
using skr::testing_support::RunResult;
using skr::testing_support::saved_value;

// Gives each test a temporary folder of its own, with the game's data folder inside it and scripts
// or settings files beside it. The game runs as a separate program, so a test judges it by its
// exit status, its error output and the files it leaves.
class HostileFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "skr-hostile-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the buffer must be writable and holds the real
        // name only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload does not throw when a file cannot be removed, so cleaning up
        // cannot fail a test.
        fs::remove_all(root_, ec);
    }
    // SetUp does not create this folder; a test that puts files there before the first start has
    // to make it.
    std::string data() const { return (root_ / "data").string(); }
    std::string save() const { return data() + "/save.sqlite"; }
    std::string file(const std::string& name) const { return (root_ / name).string(); }

    RunResult headless(std::vector<std::string> args) {
        std::vector<std::string> all = {"--headless", "--data-dir", data(), "--assets",
                                        SKORRATH_ASSET_DIR};
        // The test's own options come after the common ones, which already point the game at this
        // test's save and the assets.
        all.insert(all.end(), args.begin(), args.end());
        return run_program(SKORRATH_BINARY, all);
    }

    // A real save holding the given integers, closed the way the game closes it.
    void make_save(const std::vector<std::pair<std::string, int64_t>>& ints) {
        auto opened = eng::SqliteStore::open(save());
        ASSERT_NE(opened.store, nullptr) << opened.message;
        for (const auto& [key, value] : ints) opened.store->set_int(key, value);
        // Flushed here, and the store is closed when the function returns, so the game started
        // next finds a complete file that nobody else has open.
        opened.store->flush();
    }

    // Returns the type and the value together, such as int:7 or bool:1, so a value saved under the
    // wrong type fails too.
    std::string saved(const std::string& key) { return saved_value(save(), key); }

    fs::path root_;
};

// Counts line ends; a last line without one would not be counted.
int lines_in(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(HostileFiles, ScriptsOfOddBlanksRunAndHugeOnesAreRefused) {
    // Form feeds, vertical tabs, tabs and a carriage return must all count as blank, so the only
    // command in the script is the quit.
    std::ofstream(file("blanks.txt"), std::ios::binary) << "at 1 quit\n\f\n\v\n \f\v\t\r\n";
    RunResult ok = headless({"--script", file("blanks.txt")});
    EXPECT_EQ(ok.status, 0) << ok.err;

    // This device never ends and reports no useful size, so the limit has to stop the reading
    // itself; a reader that waited for the end would hang.
    RunResult huge = headless({"--script", "/dev/zero"});
    EXPECT_EQ(huge.status, 2);
    EXPECT_EQ(huge.err, "skorrath: /dev/zero: script is larger than 64 MB\n") << huge.err;
}

TEST_F(HostileFiles, ASecondGameOnTheSameSaveRefusesInOneLine) {
    // This test process plays the first game: it holds the lock until it ends.
    ASSERT_EQ(skr::lock_save_for_life(save()), "");
    // The lock is held by the test process, so the message must name the pid that getpid returns
    // here and not that of the refused game.
    RunResult second = headless({"--run-for", "1"});
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.err, "skorrath: Save file " + save() + " is in use by process " +
                              std::to_string(getpid()) + "; close that game first.\n");
    // Only the lock was taken above and no save was made, so a file here could only come from the
    // second game.
    EXPECT_FALSE(fs::exists(save())) << "the second game must not touch the save";
}

TEST_F(HostileFiles, ADamagedHeaderIsKeptAsideWithoutCompanionsAndTheGameStarts) {
    make_save({{"player_level", 7}});
    std::string bytes = read_file(save());
    // An SQLite header is 100 bytes long, so the byte changed next is certain to exist.
    ASSERT_GT(bytes.size(), 100u);
    // The field is a big-endian number in bytes 44 to 47. Changing its lowest byte to 7 puts it
    // out of range while the rest of the file stays intact.
    bytes[47] = '\x07';  // the schema format number, which SQLite only knows from 1 to 4
    std::ofstream(save(), std::ios::binary | std::ios::trunc) << bytes;

    RunResult r = headless({"--run-for", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string kept = save() + ".unreadable-1";
    EXPECT_NE(r.err.find(kept), std::string::npos) << r.err;
    // The copy set aside must match byte for byte, damage included, so that nothing of the
    // player's data is lost.
    EXPECT_EQ(read_file(kept), bytes);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        EXPECT_FALSE(fs::exists(kept + suffix)) << suffix;
    }
    // The game went on with a new save, which holds this key; make_save had written only
    // player_level.
    EXPECT_EQ(saved("stage_11_boss_clear"), "bool:1");
}

TEST_F(HostileFiles, LeftoversOfAKilledFirstStartAreRemoved) {
    fs::create_directories(data());
    // The names the game may delete: the save's name, .new-, six letters or digits, and possibly a
    // companion's ending.
    const std::vector<std::string> ours = {
        "save.sqlite.new-Ab12Cd", "save.sqlite.new-Ab12Cd-journal", "save.sqlite.new-zz99QQ-wal"};
    // Near misses that must survive: the first has the right beginning but notes.txt in place of
    // the six characters, the second the right ending but another file's name.
    const std::vector<std::string> others = {"save.sqlite.new-notes.txt", "my.sqlite.new-Ab12Cd"};
    for (const auto& name : ours) std::ofstream(data() + "/" + name) << "half a save";
    for (const auto& name : others) std::ofstream(data() + "/" + name) << "not ours";

    RunResult r = headless({"--run-for", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& name : ours) EXPECT_FALSE(fs::exists(data() + "/" + name)) << name;
    for (const auto& name : others) EXPECT_EQ(read_file(data() + "/" + name), "not ours") << name;
    EXPECT_EQ(saved("stage_11_boss_clear"), "bool:1");
}

TEST_F(HostileFiles, ValuesTheGameCannotReachAreCorrectedNamedAndWrittenBack) {
    // 2^31 is one more than a 32-bit int can hold, so a range check made after narrowing would see
    // a negative level and give 0 instead of 100.
    make_save({{"player_level", int64_t{1} << 31},
               {"player_level_shield", 2147483647},
               {"player_level_weapon", -1},
               {"player_level_magic_meteor", 11},
               {"player_str", 1000},
               {"player_garbage", -5},
               {"player_stage", 16},
               {"player_stage_record", 99},
               {"player_level_magic_fire", 12}});
    RunResult r = headless({"--run-for", "4"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Most values go to the nearest limit, for example -1 to 0 and 1000 to 99. The stages do not:
    // 16 and 99 both go back to the first stage, 11.
    const struct {
        const char* key;
        const char* corrected;
    } expected[] = {{"player_level", "int:100"},      {"player_level_shield", "int:100"},
                    {"player_level_weapon", "int:0"}, {"player_level_magic_meteor", "int:10"},
                    {"player_str", "int:99"},         {"player_garbage", "int:0"},
                    {"player_stage", "int:11"},       {"player_stage_record", "int:11"}};
    for (const auto& e : expected) {
        EXPECT_EQ(saved(e.key), e.corrected) << e.key;
        EXPECT_NE(r.err.find(std::string("save key \"") + e.key + "\""), std::string::npos)
            << e.key << "\n"
            << r.err;
    }
    // Nine keys were written and eight were wrong, one line each; the ninth, at 12, must not be
    // mentioned.
    EXPECT_EQ(lines_in(r.err), 8) << r.err;
    EXPECT_EQ(saved("player_level_magic_fire"), "int:12") << "values in range stay as they are";

    // Once corrected, the save loads quietly.
    RunResult again = headless({"--run-for", "1"});
    // The second start reads the file the first one left, so its silence shows that the
    // corrections were written and not just applied in memory.
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
}

// Settings files get the limits scripts have, and whatever of them a message quotes comes back
// printable and short: one line on the console, whatever the file holds.
TEST_F(HostileFiles, SettingsFilesAreLimitedAndQuotedOnlyPrintableAndShort) {
    struct Case {
        const char* name;
        std::string contents;  // empty: the settings "file" is /dev/zero
        std::string expected_error;
    };
    const std::string settings = file("settings.conf");
    // In the third case four bytes are escaped at 4 characters each and [2J stays as it is: 16
    // plus 3 makes 19, so 61 of the 500 z's fit into the 80 quoted characters.
    const std::vector<Case> cases = {
        {"a 10 MB line", "videos=both\n" + std::string(10 << 20, 'v') + "\n",
         settings + ":2: line is longer than 4096 characters"},
        {"a file without end", "", "--settings: '/dev/zero' is larger than 64 MB"},
        {"terminal escapes and bytes of a damaged file",
         std::string("videos=\x1b[2J\x07\xff\xfe") + std::string(500, 'z') + "\n",
         // 80 characters quoted: 19 for the escaped bytes, the rest of the z's cut off.
         settings + ":1: setting videos: '\\x1b[2J\\x07\\xff\\xfe" + std::string(80 - 19, 'z') +
             "...' is not none, both, or a list of adcolony and unity"},
        {"a line with no key=value", "\x01just text\n",
         settings + ":1: setting '\\x01just text' is not of the form key=value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.contents.empty() ? "/dev/zero" : settings;
        // Rewritten for each case under the same name; opening the stream truncates what the case
        // before left, including the 10 MB line.
        if (!c.contents.empty()) std::ofstream(settings, std::ios::binary) << c.contents;
        RunResult r = headless({"--settings", path, "--run-for", "1"});
        EXPECT_EQ(r.status, 2);
        // The whole error output is compared, so an extra line or a raw control byte would fail
        // the case.
        EXPECT_EQ(r.err, "skorrath: option --settings: " + c.expected_error +
                             "\nTry 'skorrath --help'.\n");
        // Holds even for the 10 MB line, whose message gives its position and quotes none of it.
        EXPECT_LT(r.err.size(), 400u);
    }
}

}  // namespace
