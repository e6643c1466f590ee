// The windowed game on a 1366 x 768 virtual screen (xvfb-run): the window fits, F11 fills the
// screen and gives the window back, and the size and place are remembered for the next run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "host/desktop/window_settings.h"
#include "run_binary.h"

namespace fs = std::filesystem;
using skr::testing_support::run_program;
using skr::testing_support::RunResult;

namespace {

constexpr int kScreenW = 1366;
constexpr int kScreenH = 768;

// Each test gets one fresh folder that holds the save data, the configuration and the home
// directory. It lasts for the whole test, so a second play() finds the window.conf that the first
// one left behind.
class WindowSession : public testing::Test {
  protected:
    void SetUp() override {
        if (!skr::testing_support::program_on_path("xvfb-run")) {
            GTEST_SKIP() << "xvfb-run is not installed";
        }
        dir_ = skr::testing_support::fresh_test_dir("skorrath_window_session");
    }
    // GoogleTest runs this after a skip in SetUp too. dir_ is then still empty and nothing is
    // removed.
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Must match the XDG_CONFIG_HOME that play() sets, since the game keeps its settings in a
    // skorrath folder beneath it.
    std::string conf() const { return skr::window_settings_path(path("conf/skorrath")); }

    // Runs the game once under its own virtual screen and waits for it to end. The script should
    // therefore finish with a quit; dumps it asks for can be read as soon as this returns.
    RunResult play(const std::string& script, std::vector<std::string> extra = {},
                   std::map<std::string, std::optional<std::string>> env = {}) {
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the game starts.
        std::ofstream(path("script.txt"), std::ios::trunc) << script;
        std::vector<std::string> args{
            "-a",
            "-s",
            "-screen 0 " + std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24",
            SKORRATH_BINARY,
            "--data-dir",
            path("data"),
            "--assets",
            SKORRATH_ASSET_DIR,
            "--script",
            path("script.txt")};
        args.insert(args.end(), extra.begin(), extra.end());
        // emplace leaves a key that is already there alone, so a caller's value wins over these
        // defaults: passing SDL_AUDIODRIVER as "alsa" keeps "dummy" out.
        env.emplace("SDL_AUDIODRIVER", std::string("dummy"));
        env.emplace("XDG_CONFIG_HOME", path("conf"));
        env.emplace("HOME", path("home"));
        return run_program("xvfb-run", args, env);
    }
    nlohmann::json frame(const std::string& dump) {
        return skr::testing_support::load_dump(dir_ / dump)["frame"];
    }

    fs::path dir_;
};

TEST_F(WindowSession, FitsTheScreenGoesFullscreenWithF11AndIsRemembered) {
    RunResult r = play("at 3.5 dump " + path("a.json") + "\nat 3.6 key f11\nat 4.5 dump " +
                       path("full.json") + "\nat 4.6 key f11\nat 5.5 dump " + path("back.json") +
                       "\nat 5.6 quit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json first = frame("a.json");
    const int w = first["w"], h = first["h"];
    EXPECT_LE(w, kScreenW);
    EXPECT_LE(h, kScreenH);
    // In whole numbers 768 * 85 / 100 is 652, so a window 651 high fails.
    EXPECT_GE(h, kScreenH * 85 / 100) << "the window should take most of the screen's height";
    // Width and height are whole pixels, so the ratio can only come close to 0.5625.
    EXPECT_NEAR(static_cast<double>(w) / h, 9.0 / 16.0, 0.01);
    EXPECT_EQ(frame("full.json"), (nlohmann::json{{"w", kScreenW}, {"h", kScreenH}}));
    EXPECT_EQ(frame("back.json"), first);

    auto kept = skr::load_window_placement(conf());
    ASSERT_TRUE(kept) << "nothing remembered in " << conf();
    // The run filled the screen in between, yet the file must hold the windowed size and not 1366
    // x 768.
    EXPECT_EQ(kept->width, w);
    EXPECT_EQ(kept->height, h);

    // The next run opens where the file says.
    ASSERT_TRUE(skr::save_window_placement(conf(), {10, 20, 300, 533}));
    r = play("at 3.5 dump " + path("again.json") + "\nat 3.6 quit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The first run's window was at least 652 high, so 533 can only have come from the file.
    EXPECT_EQ(frame("again.json"), (nlohmann::json{{"w", 300}, {"h", 533}}));
    kept = skr::load_window_placement(conf());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->width, 300);
    EXPECT_EQ(kept->height, 533);

    // A frame asked for is opened exactly and leaves the remembered one alone.
    r = play("at 3.5 dump " + path("asked.json") + "\nat 3.6 quit\n", {"--frame", "540x960"});
    ASSERT_EQ(r.status, 0) << r.err;
    // 960 is taller than the 768 screen: a requested frame is not shrunk to fit.
    EXPECT_EQ(frame("asked.json"), (nlohmann::json{{"w", 540}, {"h", 960}}));
    EXPECT_EQ(skr::load_window_placement(conf())->height, 533);
}

TEST_F(WindowSession, StartsQuietlyAndSaysInOneLineWhatTheDesktopCouldNotDo) {
    // An opener that fails noisily, as xdg-open does on a desktop without a browser.
    fs::create_directories(dir_ / "bin");
    const fs::path opener = dir_ / "bin" / "xdg-open";
    // Noise goes to both output streams, and the exit status of 3 tells the game that the opener
    // failed.
    std::ofstream(opener)
        << "#!/bin/sh\necho 'opener noise' >&2\necho 'more opener noise'\nexit 3\n";
    fs::permissions(opener, fs::perms::owner_all);
    // The fake opener's folder goes in front of the existing PATH, so it is found before a real
    // xdg-open while the other tools stay reachable.
    const char* path_now = std::getenv("PATH");
    // The options screen's "More Games" in a 540 x 960 window.
    RunResult r = play("at 4 key o\nat 4.5 tap 270 624\nat 6 quit\n", {"--frame", "540x960"},
                       {{"SDL_AUDIODRIVER", std::string("alsa")},
                        {"PATH", (dir_ / "bin").string() + ":" + (path_now ? path_now : "")}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("opener noise"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("skorrath: no web browser could open https://"), std::string::npos)
        << r.err;
    std::istringstream lines(r.err);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // rfind with position 0 matches only at the start of the line, giving 0 when the prefix is
        // there and npos otherwise.
        EXPECT_EQ(line.rfind("skorrath: ", 0), 0u) << line;
        if (line.find("sound") != std::string::npos) {
            EXPECT_NE(line.find("plays silently"), std::string::npos) << line;
        }
    }
    // One line for the browser and, on a machine where sound cannot be opened, one more for that.
    // The count is an upper limit because a machine with working sound prints no second line.
    EXPECT_LE(count, 2) << r.err;
}

}  // namespace
