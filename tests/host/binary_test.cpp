// Runs the skorrath executable as a player or a script would.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "run_binary.h"
#include "support/saved_value.h"

namespace fs = std::filesystem;
using skr::testing_support::program_on_path;
using skr::testing_support::read_file;
using skr::testing_support::run_program;
using skr::testing_support::RunResult;

namespace {

const std::string kBinary = SKORRATH_BINARY;
const std::string kAssets = SKORRATH_ASSET_DIR;

// The nodes of a scene dump, depth first.
void each_node(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& f) {
    // Anything but an object, such as null, ends the walk here, so f may look up keys on whatever
    // it is given.
    if (!node.is_object()) return;
    f(node);
    if (node.contains("children")) {
        for (const auto& c : node["children"]) each_node(c, f);
    }
}

int count_nodes(const nlohmann::json& dump, const std::string& key, const nlohmann::json& value) {
    int n = 0;
    each_node(dump["scene"], [&](const nlohmann::json& node) {
        // contains comes first because operator[] on a const json object must not be given a key
        // that is absent, and a node may lack the one asked for.
        if (node.contains(key) && node[key] == value) ++n;
    });
    return n;
}

// Tells only that a timer of this name is listed, not when it fires or how many share the name.
bool has_timer(const nlohmann::json& dump, const std::string& name) {
    for (const auto& t : dump["timers"]) {
        if (t["name"] == name) return true;
    }
    return false;
}

// Without a newline, find gives npos and substr then returns the whole text, so a message with no
// line end still comes back complete.
std::string first_line(const std::string& s) { return s.substr(0, s.find('\n')); }

using skr::testing_support::saved_value;

// Reads the size from the file's head without decoding the picture. Width and height are
// big-endian numbers at bytes 16 and 20: the bytes 00 00 02 80 give 2 * 256 + 128 = 640. On false,
// *w and *h keep what the caller put there.
bool png_size(const std::string& path, uint32_t* w, uint32_t* h) {
    std::string b = read_file(path);
    // The length is checked first because the height below reads up to byte 23.
    if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0) return false;
    auto be32 = [&](size_t at) {
        // Each byte goes through uint8_t before it is widened. Where char is signed, 0x80 would
        // otherwise become 0xFFFFFF80 and spoil the higher bytes.
        return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
               (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
    };
    *w = be32(16);
    *h = be32(20);
    return true;
}

// Gives each test a folder of its own, named after the test, which holds its script, its outputs
// and the game's data folder. Tests therefore share no save, but several runs within one test do.
class Binary : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = skr::testing_support::temp_path(std::string("skorrath_bin_") + info->name());
        // A run that was killed before TearDown may have left its folder behind, and an old save
        // or dump in it would change what this test sees.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string data() const { return path("data"); }
    // Writes to the same script.txt on every call, so a second script in one test replaces the
    // first. The unnamed stream closes at the end of its statement, which puts the text on disk
    // before the game is started.
    std::string script(const std::string& text) const {
        std::string p = path("script.txt");
        std::ofstream(p) << text;
        return p;
    }
    // Every call uses the same data folder, so a second run in one test goes on from the save of
    // the first unless the test removes it. The call puts no end to the run by itself: extra has
    // to bring --run-for or a script that quits.
    RunResult headless(std::vector<std::string> extra) const {
        std::vector<std::string> args{"--headless", "--data-dir", data(), "--assets", kAssets};
        args.insert(args.end(), extra.begin(), extra.end());
        return run_program(kBinary, args);
    }
    // Text that is not JSON gives a discarded value instead of an exception. is_object() is false
    // for it, so a test can assert on that before it looks up keys.
    nlohmann::json load_json(const std::string& p) const {
        return nlohmann::json::parse(read_file(p), nullptr, /*allow_exceptions=*/false);
    }

    fs::path dir_;
};

TEST_F(Binary, BadOptionsExitTwoWithOneLineAndTheHelpHint) {
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    // Each case pairs the arguments with the word that the first error line must contain. For a
    // bad setting that is the setting's key, not --setting. After a bare "--", "--headless" is no
    // longer an option, so it is refused just as "stray" is.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frame", "540by960"}, "--frame"},
        {{"--frame", "0x960"}, "--frame"},
        {{"--seed", "twelve"}, "--seed"},
        {{"--run-for", "-3"}, "--run-for"},
        {{"--headless", "--data-dir"}, "--data-dir"},
        {{"--setting", "store_page_url=ftp://x"}, "store_page_url"},
        {{"stray"}, "stray"},
        {{"--", "--headless"}, "--headless"},
    };
    for (const Case& c : cases) {
        RunResult r = run_program(kBinary, c.args);
        EXPECT_EQ(r.status, 2) << c.args[0];
        EXPECT_NE(first_line(r.err).find(c.named), std::string::npos) << r.err;
        // Compares everything after the first newline, so a third line would fail too. If there is
        // no newline at all, npos + 1 wraps to 0 and the whole text is compared, which fails
        // without throwing.
        EXPECT_EQ(r.err.substr(r.err.find('\n') + 1), "Try 'skorrath --help'.\n") << r.err;
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(Binary, ASaveFolderThatCannotBeMadeSaysWhyInOneLine) {
    std::ofstream(path("a_file")) << "not a folder";
    fs::create_directories(path("locked"));
    // The owner may list and enter the folder but not write to it, so making "data" inside it is
    // denied.
    fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    // Where the folder cannot be made and why, as the system says it.
    const std::vector<std::string> folders = {path("a_file") + "/data", path("locked") + "/data",
                                              "/sys/skorrath_test/data"};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        const std::string parent = fs::path(folder).parent_path().string();
        // Makes the folders in the order a program has to, parent first, to get the system's own
        // reason. For a_file/data the parent exists as a plain file, so the first mkdir gives
        // EEXIST and the second sets the errno that counts. If the parent itself cannot be made,
        // the second mkdir is not tried and the first errno stands.
        if (::mkdir(parent.c_str(), 0755) == 0 || errno == EEXIST) {
            if (::mkdir(folder.c_str(), 0755) == 0) {
                ::rmdir(folder.c_str());
                continue;  // run as root, which may write anywhere
            }
        }
        // errno has to be turned into text before the game is started, as starting a program may
        // overwrite it.
        const std::string why = std::strerror(errno);
        RunResult r = run_program(
            kBinary, {"--headless", "--data-dir", folder, "--assets", kAssets, "--run-for", "1"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(folder + " cannot be made (" + why + ")"), std::string::npos) << r.err;
    }
    // Gives the write permission back so that TearDown can delete whatever the folder holds.
    fs::permissions(path("locked"), fs::perms::owner_all);
}

TEST_F(Binary, VersionPrintsOneLine) {
    RunResult r = run_program(kBinary, {"--version"});
    EXPECT_EQ(r.status, 0);
    // The version is joined to its neighbours at compile time, so SKORRATH_VERSION has to be a
    // string literal.
    EXPECT_EQ(r.out, "skorrath " SKORRATH_VERSION "\n");
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST_F(Binary, AMissingPackIsOneLineAndExitOne) {
    const std::string empty = path("no_pack");
    // The folder exists but holds nothing, so the run fails for want of the pack and not for a bad
    // path.
    fs::create_directories(empty);
    RunResult r = run_program(
        kBinary, {"--headless", "--data-dir", data(), "--assets", empty, "--run-for", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(empty), std::string::npos) << r.err;
}

TEST_F(Binary, HelpPrintsTheUsageAndSucceeds) {
    RunResult r = run_program(kBinary, {"--help"});
    EXPECT_EQ(r.status, 0);
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the usage line.
    EXPECT_EQ(r.out.rfind("usage: skorrath", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--dump-scene"), std::string::npos);
}

TEST_F(Binary, ABadScriptLineStopsTheRunBeforeItStarts) {
    std::string s = script("at 1 tap 10 10\n# fine so far\nat 2 tap 10\n");
    RunResult r = headless({"--script", s, "--run-for", "5", "--dump-scene", path("d.json")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(s + ":3: 'tap' takes X Y"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(path("d.json")));
    EXPECT_FALSE(fs::exists(fs::path(data()) / "save.sqlite")) << "the game must not have run";

    // A script that cannot be read ends with the same status 2 as a faulty one, and the message
    // gives its path.
    RunResult missing = headless({"--script", path("nope.txt"), "--run-for", "1"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find(path("nope.txt")), std::string::npos) << missing.err;
}

TEST_F(Binary, HeadlessRunNeedsAnEnd) {
    // Neither --run-for nor a script is given, so nothing would ever end the run. A script with a
    // quit line is enough of an end, as the back key test below relies on.
    RunResult r = headless({});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(first_line(r.err).find("--run-for"), std::string::npos) << r.err;
}

TEST_F(Binary, FiveHeadlessSecondsStartTheGameAndKeepTheSave) {
    RunResult r =
        headless({"--run-for", "5", "--dump-scene", path("s.json"), "--screenshot", path("s.png")});
    ASSERT_EQ(r.status, 0) << r.err;

    nlohmann::json dump = load_json(path("s.json"));
    ASSERT_TRUE(dump.is_object());
    // The run ends on a frame, so the time may be off by one frame at 60 per second.
    EXPECT_NEAR(dump["time"].get<double>(), 5.0, 1.0 / 60);
    // No --frame was passed, so this is the default size.
    EXPECT_EQ(dump["frame"], (nlohmann::json{{"w", 640}, {"h", 1136}}));
    EXPECT_EQ(count_nodes(dump, "name", "loading_image"), 0) << "the start sequence ran at 3 s";
    EXPECT_TRUE(has_timer(dump, "game_state"));
    EXPECT_FALSE(has_timer(dump, "checkSettingGame")) << "a one-shot that fired is gone";
    EXPECT_EQ(dump["flags"]["game_started"], true);

    uint32_t w = 0, h = 0;
    ASSERT_TRUE(png_size(path("s.png"), &w, &h));
    EXPECT_EQ(w, 640u);
    EXPECT_EQ(h, 1136u);

    // No option or script sets this value: the game writes it itself in a new save. saved_value
    // gives the stored type and the value joined by a colon.
    EXPECT_EQ(saved_value(data() + "/save.sqlite", "stage_11_boss_clear"), "bool:1");
}

TEST_F(Binary, BeforeThreeSecondsTheLoadingPictureShows) {
    RunResult r =
        headless({"--frame", "480x800", "--run-for", "2", "--dump-scene", path("s.json")});
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json dump = load_json(path("s.json"));
    EXPECT_EQ(count_nodes(dump, "name", "loading_image"), 1);
    EXPECT_TRUE(has_timer(dump, "checkSettingGame"));
    EXPECT_EQ(dump["frame"], (nlohmann::json{{"w", 480}, {"h", 800}}));
    // 480 x 800 is below the design height and at most 640 wide: fixed width.
    EXPECT_FLOAT_EQ(dump["visible_size"]["w"].get<float>(), 640.0f);
    // The width of 480 is stretched to 640 and the height by the same factor: 800 * 640 / 480 is
    // about 1066.67.
    EXPECT_NEAR(dump["visible_size"]["h"].get<float>(), 800.0f * 640 / 480, 0.01);
}

TEST_F(Binary, ScriptedBackKeyOpensTheQuitDialogAndDumpsMidRun) {
    std::string s = script(
        "at 1 key back        # ignored: no listeners before the start sequence\n"
        "at 1.5 dump " +
        path("early.json") +
        "\n"
        "at 4 key back\n"
        "at 4 key back        # a second press opens no second dialog\n"
        "at 4.5 dump " +
        path("mid.json") +
        "\n"
        "at 5 background\n"
        "at 6 dump " +
        path("away.json") +
        "\n"
        "at 7 foreground\n"
        "at 7.5 quit\n");
    RunResult r = headless({"--script", s, "--dump-scene", path("end.json")});
    ASSERT_EQ(r.status, 0) << r.err;
    // This dump is taken at 1.5 s, after the back key at 1 s, and must show no node with the
    // dialog's tag, 900.
    EXPECT_EQ(count_nodes(load_json(path("early.json")), "tag", 900), 0);
    nlohmann::json mid = load_json(path("mid.json"));
    // Exactly one, although back was pressed twice at 4 s.
    EXPECT_EQ(count_nodes(mid, "tag", 900), 1);
    EXPECT_EQ(mid["flags"]["quit_dialog_open"], true);

    nlohmann::json away = load_json(path("away.json"));
    EXPECT_EQ(away["flags"]["on_background"], true);
    nlohmann::json end = load_json(path("end.json"));
    EXPECT_EQ(end["flags"]["on_background"], false);
    // Simulated time stood still for the two seconds in the background.
    EXPECT_NEAR(end["time"].get<double>(), 5.5, 1.0 / 30);
}

TEST_F(Binary, TheSameSeedAndScriptReplayTheSameGame) {
    std::string taps;
    for (int i = 0; i < 40; ++i) {
        // The taps start after the 3 s start sequence and the last falls at 3.2 + 39 * 0.125 =
        // 8.075 s, before the quit at 9 s.
        taps += "at " + std::to_string(3.2 + i * 0.125) + " tap 320 560\n";
    }
    std::string s = script(taps + "at 9 quit\n");
    auto play = [&](const std::string& seed, const std::string& out) {
        // Both games must start from no save, or the second would go on from where the first ended
        // and differ.
        fs::remove_all(data());
        RunResult r = headless({"--seed", seed, "--script", s, "--dump-scene", path(out)});
        EXPECT_EQ(r.status, 0) << r.err;
        nlohmann::json d = load_json(path(out));
        // The services part is left out of the comparison, so a difference there does not fail the
        // test.
        d.erase("services");
        return d;
    };
    nlohmann::json a = play("7", "a.json");
    nlohmann::json b = play("7", "b.json");
    EXPECT_EQ(a, b);
    // Two dumps of a game that never got going would be equal too, so the test also asks for the
    // player's state.
    EXPECT_TRUE(a["flags"].contains("player")) << a["flags"].dump();
}

TEST_F(Binary, AnUnreadableSaveIsKeptAsideWithOneLineAndTheGameGoesOn) {
    fs::create_directories(data());
    std::ofstream(data() + "/save.sqlite") << "this is not a database, but it is the player's";
    RunResult r = headless({"--run-for", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("save.sqlite.unreadable-1"), std::string::npos) << r.err;
    // The player's bytes must survive unchanged under the new name.
    EXPECT_EQ(read_file(data() + "/save.sqlite.unreadable-1"),
              "this is not a database, but it is the player's");
    // A new save now stands under the usual name and holds what a first start writes.
    EXPECT_EQ(saved_value(data() + "/save.sqlite", "stage_11_boss_clear"), "bool:1");
}

// Each file that cannot be written gets one line that names it once and says why; the run
// exits 1.
TEST_F(Binary, AFileThatCannotBeWrittenIsNamedOnceWithWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string file;
        std::string why;
        // The number of lines expected on stderr, one for each file that fails. The scripted case
        // tries both a screenshot and a dump, so it expects 2.
        long lines;
    };
    const std::string missing = path("no folder/shot.png");
    // /dev/full can be opened, but writing to it fails for lack of space, so these cases need the
    // game to notice an error after a successful open. The missing folder makes the open itself
    // fail.
    const std::vector<Case> cases = {
        {{"--screenshot", "/dev/full"}, "/dev/full", "No space left on device", 1},
        {{"--dump-scene", "/dev/full"}, "/dev/full", "No space left on device", 1},
        {{"--report", "/dev/full"}, "/dev/full", "No space left on device", 1},
        {{"--report-html", "/dev/full"}, "/dev/full", "No space left on device", 1},
        {{"--record", "/dev/full"}, "/dev/full", "No space left on device", 1},
        {{"--log-random", "/dev/full"}, "/dev/full", "No space left on device", 1},
        {{"--screenshot", missing}, missing, "No such file or directory", 1},
        {{"--screenshot", dir_.string()}, dir_.string(), "it is a folder", 1},
        {{"--script", script("at 0.5 screenshot /dev/full\nat 0.6 dump /dev/full\n")},
         "/dev/full",
         "No space left on device",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        // One second is enough for the outputs scripted at 0.5 and 0.6 s to be tried.
        std::vector<std::string> args{"--run-for", "1"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const RunResult r = headless(args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.lines) << r.err;
        std::istringstream lines(r.err);
        for (std::string line; std::getline(lines, line);) {
            const size_t first = line.find(c.file);
            EXPECT_NE(first, std::string::npos) << line;
            // Searches again from just past the start of the first match. If there was none, first
            // + 1 wraps to 0 and the search again finds nothing, so only the check above fails.
            EXPECT_EQ(line.find(c.file, first + 1), std::string::npos) << "named twice: " << line;
            EXPECT_NE(line.find(c.why), std::string::npos) << line;
        }
    }
}

TEST_F(Binary, WithoutADisplayTheWindowedGameSaysHowToRunHeadless) {
    // All three variables are listed so that a display or video driver set for the test run itself
    // cannot let the window open.
    RunResult r =
        run_program(kBinary, {"--data-dir", data(), "--assets", kAssets, "--run-for", "1"},
                    {{"DISPLAY", std::nullopt},
                     {"WAYLAND_DISPLAY", std::nullopt},
                     {"SDL_VIDEODRIVER", std::nullopt}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(Binary, UnderXvfbTheWindowOpensAndTheBackKeyShowsTheQuitDialog) {
    if (!program_on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    // (270, 530) is the quit dialog's OK button in the 540 x 960 window; the 9 s quit is a
    // backstop.
    std::string s = script("at 4 key back\nat 4.5 tap 270 530\nat 9 quit\n");
    // -a lets xvfb-run pick a free display number, so other X servers do not get in the way. The
    // screen is larger than the 540 x 960 window, and the dummy audio driver spares the test a
    // sound device.
    RunResult r = run_program("xvfb-run",
                              {"-a", "-s", "-screen 0 1024x1280x24", kBinary, "--data-dir", data(),
                               "--assets", kAssets, "--frame", "540x960", "--script", s,
                               "--dump-scene", path("w.json"), "--screenshot", path("w.png")},
                              {{"SDL_AUDIODRIVER", std::string("dummy")}});
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json dump = load_json(path("w.json"));
    EXPECT_EQ(dump["frame"], (nlohmann::json{{"w", 540}, {"h", 960}}));
    // The end dump still holds the dialog, because OK ends the game with the dialog open.
    EXPECT_EQ(count_nodes(dump, "tag", 900), 1);
    EXPECT_EQ(count_nodes(dump, "name", "loading_image"), 0);
    // OK ended the game on the frame of the tap, long before the backstop.
    EXPECT_LT(dump["time"].get<double>(), 5.0);
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(png_size(path("w.png"), &w, &h));
    EXPECT_EQ(w, 540u);
    EXPECT_EQ(h, 960u);
}

}  // namespace

// The sound device only opens once the first frame is up: the window still plays its music, and
// going to the background silences it until the game comes back. SDL's disk driver writes what
// the device plays to a file, at the device's pace: mono 16-bit at 44.1 kHz, the pack's own.
TEST_F(Binary, UnderXvfbTheWindowPlaysItsMusic) {
    if (!program_on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string heard = path("heard.raw");
    // The game is away from 3.9 to 4.7 s. The stretches measured below, 3.3 to 3.8, 4.1 to 4.5 and
    // 4.9 to 5.4, keep at least 0.1 s clear of each change.
    const std::string s = script("at 3.9 background\nat 4.7 foreground\n");
    RunResult r =
        run_program("xvfb-run",
                    {"-a", "-s", "-screen 0 1024x1280x24", kBinary, "--data-dir", data(),
                     "--assets", kAssets, "--frame", "540x960", "--script", s, "--run-for", "5.6"},
                    {{"SDL_AUDIODRIVER", std::string("disk")}, {"SDL_DISKAUDIOFILE", heard}});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(heard, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Halving the byte count drops an odd last byte, so the copy below takes whole samples only.
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    constexpr double kRate = 44100;
    // The share of samples in [from, to) seconds that are not silence.
    auto sounding = [&](double from, double to) {
        // Seconds become an index into the samples: 3.3 s is sample 145530.
        const auto begin = static_cast<size_t>(from * kRate);
        const auto end = std::min(samples.size(), static_cast<size_t>(to * kRate));
        // A recording that stops before the stretch gives 0, which also avoids dividing by zero.
        // On its own that would look like silence, so the length check below has to hold for the
        // background result to mean anything.
        if (end <= begin) return 0.0;
        // Counts any sample other than exact zero. Music passes through zero as well, so the
        // checks for sound ask for more than half and not for all.
        const auto loud = std::count_if(samples.begin() + static_cast<std::ptrdiff_t>(begin),
                                        samples.begin() + static_cast<std::ptrdiff_t>(end),
                                        [](int16_t v) { return v != 0; });
        return static_cast<double>(loud) / static_cast<double>(end - begin);
    };
    // The music starts with the main screen, 3 s in. The margins allow for the device opening a
    // little after the first frame and for its buffer.
    EXPECT_GT(samples.size(), kRate * 5) << bytes.size() << " bytes heard";
    EXPECT_GT(sounding(3.3, 3.8), 0.5);
    // A single non-zero sample in this stretch fails the test.
    EXPECT_EQ(sounding(4.1, 4.5), 0.0) << "music in the background";
    EXPECT_GT(sounding(4.9, 5.4), 0.5) << "no music back in the foreground";
}
