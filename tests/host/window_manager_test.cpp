// The window on a 1366 x 768 virtual screen, under a real window manager (openbox) and on a bare
// X server: it opens where it last closed, however often it is reopened, comes back on screen
// from a place on no display, and F11 fills the screen and gives the window back either way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/desktop/window_settings.h"
#include "run_binary.h"

namespace fs = std::filesystem;
using skr::WindowPlacement;
using skr::testing_support::run_program;
using skr::testing_support::RunResult;

namespace {

constexpr int kScreenW = 1366;
constexpr int kScreenH = 768;

// Runs in the virtual X session: starts the window manager when asked, then plays each script
// given (a window.conf to start from, or "-" to keep the last one) and keeps the window.conf each
// run left. While a run plays, the real X window's size is watched; "full" is noted when it ever
// covers the whole screen.
constexpr const char* kSession = R"(#!/bin/sh
set -u
dir=$1; wm=$2; shift 2
if [ "$wm" = openbox ]; then
  openbox >/dev/null 2>&1 &
  i=0
  until wmctrl -m >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -gt 100 ] && { echo "openbox did not start" >&2; exit 90; }
    sleep 0.1
  done
fi
run=0
for script in "$@"; do
  run=$((run + 1))
  # A run that hangs fails in two minutes rather than holding the suite.
  timeout -s KILL 120 "$GAME" --data-dir "$dir/data" --assets "$ASSETS" --script "$dir/$script" \
    2>>"$dir/err" &
  game=$!
  while kill -0 $game 2>/dev/null; do
    geometry=$(xdotool search --name '^Skorrath$' getwindowgeometry --shell 2>/dev/null)
    case "$geometry" in *"WIDTH=$SCREEN_W"*"HEIGHT=$SCREEN_H"*) touch "$dir/full.$run" ;; esac
    sleep 0.1
  done
  wait $game || { echo "run $run ended with $?" >&2; exit 91; }
  cp "$dir/conf/skorrath/window.conf" "$dir/placement.$run"
done
)";

class WindowManagerSession : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* tool : {"xvfb-run", "openbox", "wmctrl", "xdotool"}) {
            if (!skr::testing_support::program_on_path(tool)) GTEST_SKIP() << tool << " is missing";
        }
        dir_ = skr::testing_support::fresh_test_dir("skorrath_window_manager");
        std::ofstream(dir_ / "session.sh") << kSession;
        fs::permissions(dir_ / "session.sh", fs::perms::owner_all);
        // Long enough for the window manager to frame the window before it closes.
        script("reopen.txt", "at 1.5 quit\n");
        script("f11.txt", "at 3.5 key f11\nat 5 key f11\nat 6.5 quit\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void script(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
    }
    std::string conf() const {
        return skr::window_settings_path((dir_ / "conf/skorrath").string());
    }
    std::optional<WindowPlacement> placement(int run) const {
        return skr::load_window_placement((dir_ / ("placement." + std::to_string(run))).string());
    }
    bool filled_screen(int run) const { return fs::exists(dir_ / ("full." + std::to_string(run))); }

    RunResult session(const std::string& wm, const std::vector<std::string>& scripts) {
        std::vector<std::string> args{
            "-a",
            "-s",
            "-screen 0 " + std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24",
            (dir_ / "session.sh").string(),
            dir_.string(),
            wm};
        args.insert(args.end(), scripts.begin(), scripts.end());
        RunResult r = run_program("xvfb-run", args,
                                  {{"GAME", std::string(SKORRATH_BINARY)},
                                   {"ASSETS", std::string(SKORRATH_ASSET_DIR)},
                                   {"SCREEN_W", std::to_string(kScreenW)},
                                   {"SCREEN_H", std::to_string(kScreenH)},
                                   {"SDL_AUDIODRIVER", std::string("dummy")},
                                   {"XDG_CONFIG_HOME", (dir_ / "conf").string()},
                                   {"HOME", (dir_ / "home").string()}});
        r.err += skr::testing_support::read_file((dir_ / "err").string());
        return r;
    }

    fs::path dir_;
};

void expect_placement(const std::optional<WindowPlacement>& got, const WindowPlacement& want) {
    ASSERT_TRUE(got);
    EXPECT_EQ(got->x, want.x);
    EXPECT_EQ(got->y, want.y);
    EXPECT_EQ(got->width, want.width);
    EXPECT_EQ(got->height, want.height);
}

TEST_F(WindowManagerSession, UnderOpenboxTheWindowStaysWhereItWasAcrossReopenings) {
    const WindowPlacement last_time{100, 50, 300, 533};
    ASSERT_TRUE(skr::save_window_placement(conf(), last_time));
    RunResult r = session("openbox", {"reopen.txt", "reopen.txt", "reopen.txt", "f11.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("reopening " + std::to_string(run));
        expect_placement(placement(run), last_time);
        EXPECT_FALSE(filled_screen(run));
    }
    SCOPED_TRACE("F11 twice");
    EXPECT_TRUE(filled_screen(4)) << "F11 did not fill the screen";
    expect_placement(placement(4), last_time);
}

TEST_F(WindowManagerSession, APlaceOnNoDisplayIsBroughtBackOnScreen) {
    for (const char* wm : {"openbox", "bare"}) {
        SCOPED_TRACE(wm);
        ASSERT_TRUE(skr::save_window_placement(conf(), {5000, 3000, 300, 533}));
        RunResult r = session(wm, {"reopen.txt"});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto p = placement(1);
        ASSERT_TRUE(p);
        EXPECT_GE(p->x, 0);
        EXPECT_GE(p->y, 0);
        EXPECT_LE(p->x + p->width, kScreenW);
        EXPECT_LE(p->y + p->height, kScreenH);
        EXPECT_EQ(p->width, 300);
        EXPECT_EQ(p->height, 533);
    }
}

TEST_F(WindowManagerSession, WithoutAWindowManagerF11FillsTheScreenAndGivesTheWindowBack) {
    const WindowPlacement last_time{200, 100, 300, 533};
    ASSERT_TRUE(skr::save_window_placement(conf(), last_time));
    RunResult r = session("bare", {"f11.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(filled_screen(1)) << "the window itself never covered the screen";
    expect_placement(placement(1), last_time);
}

}  // namespace
