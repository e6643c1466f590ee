// A recorded headless run replayed from its recording gives the same save and the same scene;
// the draw log shows every roll.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/record/session_recorder.h"
#include "run_binary.h"
#include "support/save_rows.h"

namespace skr {
namespace {

using testing_support::load_dump;
using testing_support::read_file;
using testing_support::run_binary;
using testing_support::save_rows;
using testing_support::TestDir;

// Google Test builds a new fixture for each test, so every test works in its own dir and the same
// file names can be used again.
class Recording : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
    std::string write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed to another process.
        std::ofstream(path(name)) << text;
        return path(name);
    }
    // Runs headless in folder `save` with extra arguments.
    int run(const std::string& save, std::vector<std::string> args) {
        // The folder is made up front; calling this for a folder that already exists does no harm.
        std::filesystem::create_directories(path(save));
        std::vector<std::string> all{"--headless", "--data-dir", path(save), "--assets",
                                     SKORRATH_ASSET_DIR};
        // The caller's arguments follow the fixed ones, and the binary's exit status comes back as
        // the result.
        all.insert(all.end(), args.begin(), args.end());
        return run_binary(all);
    }
    // Replays a recording headless in folder `save` with the seed and frame of its header.
    int replay(const std::string& recording, const std::string& save,
               std::vector<std::string> args = {}) {
        RecordingHeader h;
        // EXPECT is used because an ASSERT needs a function that returns void. An unreadable
        // header is reported here and the run below still takes place.
        EXPECT_TRUE(read_recording_header(read_file(recording), &h)) << recording;
        std::vector<std::string> all{
            "--seed",   std::to_string(h.seed),
            "--frame",  std::to_string(h.frame_width) + "x" + std::to_string(h.frame_height),
            "--script", recording};
        all.insert(all.end(), args.begin(), args.end());
        return run(save, all);
    }
    TestDir dir{"skorrath_recording"};
};

TEST_F(Recording, AReplayOfALongHeadlessRunEndsWithTheSameSaveAndScene) {
    // Twenty minutes of tapping with two fingers now and then, a spell of background, and the
    // tabs opened and closed; the recording picks its own seed.
    std::ostringstream s;
    // Roughly 11,960 taps, ten a second from 4 s up to 1200 s.
    for (double t = 4; t < 1200; t += 0.1) s << "at " << t << " tap 320 530\n";
    // Twenty gestures, at 10, 70 and so on up to 1150 s, each one second long. They are written
    // after the taps although they happen among them; the script parser sorts events by time, so
    // the blocks can simply be appended.
    for (double t = 10; t < 1200; t += 60) {
        s << "at " << t << " down 300 500 1\nat " << t + 0.5 << " move 310 520 1\nat " << t + 1
          << " up 1\n";
    }
    // The taps written above carry on through these 30 seconds, so the recording has to cover
    // input that arrives in the background as well.
    s << "at 300 background\nat 330 foreground\n";
    s << "at 500 tap 80 1100\nat 501 tap 80 1100\n";
    const std::string script = write("play.txt", s.str());
    ASSERT_EQ(run("first", {"--script", script, "--run-for", "1200", "--record", path("rec.txt"),
                            "--dump-scene", path("first.json")}),
              0);
    const std::string recording = read_file(path("rec.txt"));
    // rfind with position 0 tests whether the text starts with this prefix. The order matters: the
    // title line comes first and the version line second.
    ASSERT_EQ(recording.rfind("# skorrath recording\n# version ", 0), 0u)
        << recording.substr(0, 200);
    // No --frame was passed, so the header has to state the frame the run used by itself; replay()
    // reads it back from there.
    EXPECT_NE(recording.find("\n# frame 640x1136\n"), std::string::npos);
    // The leading space stands after the event's time, which is left out of the check.
    EXPECT_NE(recording.find(" down 300 500 1\n"), std::string::npos);
    EXPECT_NE(recording.find(" background\n"), std::string::npos);

    // No --run-for is passed here, so the equal times checked below show that the replay stops
    // where the first run did.
    ASSERT_EQ(replay(path("rec.txt"), "second", {"--dump-scene", path("second.json")}), 0);
    const std::string first_rows = save_rows(dir.path() / "first" / "save.sqlite");
    // Guards the next comparison: two saves that were both empty would match as well.
    EXPECT_NE(first_rows.find("player_level|int|"), std::string::npos) << first_rows;
    EXPECT_EQ(save_rows(dir.path() / "second" / "save.sqlite"), first_rows);
    const nlohmann::json a = load_dump(path("first.json"));
    const nlohmann::json b = load_dump(path("second.json"));
    EXPECT_EQ(a["time"], b["time"]);
    EXPECT_EQ(a["flags"], b["flags"]);
    EXPECT_EQ(a["timers"], b["timers"]);
    // Comparing inside EXPECT_TRUE keeps a failure to one short message; EXPECT_EQ would print
    // both whole scene trees.
    EXPECT_TRUE(a["scene"] == b["scene"]) << "the replay's scene differs";
    // A run in which no tap took effect would also replay identically, so the player must have
    // risen above level 1.
    EXPECT_GT(a["flags"]["player"]["player_level"].get<int>(), 1) << "the run played";
}

TEST_F(Recording, ReplayTakesEverythingFromTheRecordingAndLeavesThePlayersSaveAlone) {
    // The frame is 540x960 here, unlike the 640x1136 that a run without --frame records. The frame
    // comparison at the end can therefore succeed only if the replay took its size from the
    // recording.
    const std::string script = write("play.txt", "at 4 tap 300 500\nat 4.5 tap 300 500\n");
    ASSERT_EQ(run("first", {"--frame", "540x960", "--script", script, "--run-for", "6", "--record",
                            path("rec.txt"), "--dump-scene", path("first.json")}),
              0);
    // The player's own save folder is where XDG_DATA_HOME points; the replay must not touch it.
    const std::filesystem::path home = dir.path() / "home";
    std::filesystem::create_directories(home);
    // Calls the binary directly, because replay() would supply a seed, a frame and a data folder.
    // Here --replay has to find the first two in the recording and do without the third. HOME
    // points at the same empty folder, so a fallback to it would be noticed too.
    const testing_support::RunResult r =
        testing_support::run_program(SKORRATH_BINARY,
                                     {"--replay", path("rec.txt"), "--assets", SKORRATH_ASSET_DIR,
                                      "--dump-scene", path("second.json")},
                                     {{"XDG_DATA_HOME", home.string()}, {"HOME", home.string()}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the replay wrote into the player's folder";
    const nlohmann::json a = load_dump(path("first.json"));
    const nlohmann::json b = load_dump(path("second.json"));
    EXPECT_EQ(a["time"], b["time"]);
    EXPECT_EQ(a["flags"], b["flags"]);
    EXPECT_EQ(b["frame"], a["frame"]) << "the frame came from the header";
}

TEST_F(Recording, AReplayThatCouldNotBeFaithfulIsRefusedInOneLine) {
    ASSERT_EQ(run("first", {"--run-for", "5", "--record", path("rec.txt")}), 0);
    const std::string good = read_file(path("rec.txt"));
    // Changes the first match in a copy of the good recording. If the text is not there the test
    // fails at this point, since an unchanged recording would make the case meaningless.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> extra;
        std::string reason;
    };
    // The first three cases spoil the recording itself: its version, its header, or its time
    // order, by adding an event at 1.0 s after a run of 5 s. The last two keep the recording good
    // and add an argument that clashes with --replay.
    const Case cases[] = {
        {"another version", replace("# version ", "# version 0.0.1-"), {}, "recorded by skorrath"},
        {"no header", "at 1 tap 10 10\nat 2 quit\n", {}, "not a recording"},
        {"times going back", good + "at 1.0 tap 10 10\n", {}, "times never go back"},
        {"a seed of its own", good, {"--seed", "3"}, "--replay takes the frame and seed"},
        {"a script beside it", good, {"--script", path("rec.txt")}, "--replay takes"},
    };
    for (const Case& c : cases) {
        const std::string file = write("bad.txt", c.text);
        std::vector<std::string> args{"--replay",         file,         "--assets",
                                      SKORRATH_ASSET_DIR, "--data-dir", path("bad")};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const testing_support::RunResult r = testing_support::run_program(SKORRATH_BINARY, args);
        // Status 2 marks a replay refused before it starts; a recording file that cannot be
        // written gives 1 in the next test.
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.what << ": " << r.err;
        // Takes the text up to and including the first newline. Without a newline, npos + 1 wraps
        // to 0 and first_line is empty, so a message that does not end its line fails the check
        // below unless it carries the help hint.
        const std::string first_line = r.err.substr(0, r.err.find('\n') + 1);
        EXPECT_TRUE(first_line == r.err ||
                    r.err.find("Try 'skorrath --help'.") != std::string::npos)
            << c.what << ": more than one line: " << r.err;
        // The refusal must come before a save is created, even though a data folder was named.
        EXPECT_FALSE(std::filesystem::exists(path("bad") + "/save.sqlite")) << c.what;
    }
}

TEST_F(Recording, AFileThatCannotBeWrittenFailsTheRunAndNamesIt) {
    // The parent folders of the recording do not exist, so it cannot be opened. The message must
    // give both the option and the path.
    testing_support::RunResult r = testing_support::run_program(
        SKORRATH_BINARY, {"--headless", "--data-dir", path("x"), "--assets", SKORRATH_ASSET_DIR,
                          "--run-for", "1", "--record", path("no/such/dir/rec.txt")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("--record"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("no/such/dir/rec.txt"), std::string::npos) << r.err;
}

TEST_F(Recording, TheDrawLogShowsEveryRollWithinItsRangeAndRepeatsForASeed) {
    std::ostringstream s;
    for (double t = 4; t < 30; t += 0.1) s << "at " << t << " tap 320 530\n";
    const std::string script = write("play.txt", s.str());
    // Two runs with the same seed and script, each in its own save folder, so the second does not
    // start from the save of the first.
    for (const char* name : {"a", "b"}) {
        ASSERT_EQ(run(name, {"--seed", "5", "--script", script, "--run-for", "30", "--log-random",
                             path(std::string(name) + ".log")}),
                  0);
    }
    const std::string log = read_file(path("a.log"));
    EXPECT_EQ(log, read_file(path("b.log")));
    std::istringstream in(log);
    std::string line;
    int hit_rolls = 0, lines = 0;
    double last_time = 0;
    while (std::getline(in, line)) {
        // Lines starting with # are not rolls and are passed over.
        if (line.rfind("#", 0) == 0) continue;
        std::istringstream words(line);
        double time = 0, low = 0, high = 0, value = 0;
        std::string function;
        // A roll is five words: time, function, low, high and value. A line that does not fit
        // stops the test, as the checks below would have nothing to compare.
        ASSERT_TRUE(words >> time >> function >> low >> high >> value) << line;
        ++lines;
        // Equal times are allowed because several rolls can fall in the same moment.
        EXPECT_GE(time, last_time) << line;
        last_time = time;
        ASSERT_TRUE(function == "getRandom" || function == "rangeRandom") << line;
        EXPECT_GE(value, low) << line;
        // The two functions differ at the top of the range: getRandom may return high itself,
        // while rangeRandom must stay below it. For 1 to 1000, a value of 1000 passes for the
        // first and fails for the second.
        if (function == "getRandom") {
            EXPECT_LE(value, high) << line;
        } else {
            EXPECT_LT(value, high) << line;
        }
        // A hit roll is recognised by its range alone, 1 to 1000 from getRandom.
        if (function == "getRandom" && low == 1 && high == 1000) ++hit_rolls;
    }
    // Without this, a log holding no rolls would pass every check in the loop.
    EXPECT_GT(lines, 0);
    // Every accepted tap rolls to hit once; 26 s of taps at 10 a second, less the monsters'
    // arrivals.
    EXPECT_GT(hit_rolls, 150);
    EXPECT_LE(hit_rolls, 260);
}

}  // namespace
}  // namespace skr
