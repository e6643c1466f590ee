// The windowed game played from a real keyboard: X key events (xdotool) into the game's window
// under a window manager on a virtual screen, as a player without a mouse plays.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "run_binary.h"

namespace skr {
namespace {

using testing_support::program_on_path;
using testing_support::run_program;
using testing_support::RunResult;

TEST(WindowKeys, ArrowsAndEnterSpendAStatPointAndTheQuitDialogIsAnsweredByKeys) {
    for (const char* tool : {"xvfb-run", "openbox", "xdotool"}) {
        if (!program_on_path(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    testing_support::TestDir dir("skorrath_window_keys");
    const std::string data = (dir.path() / "data").string();
    std::filesystem::create_directories(data);
    ASSERT_TRUE(testing_support::prepare_save(
        dir.path() / "data" / "save.sqlite",
        "('shown_t5_text','bool',1),('shown_t6_text','bool',1),('tuto_step_3','bool',1),"
        "('tuto_step_4','bool',1),('t1_defeat_monster_count','int',10),"
        "('t3_defeat_monster_count','int',10),('t4_defeat_monster_count','int',10),"
        "('stage_12_boss_clear','int',1),('player_level','int',30),('player_stage','int',13),"
        "('player_stage_record','int',14),('player_extra_stat','int',3),"
        "('player_auto_scroll','int',3)"));
    // Tab shows the focus on the monster, Tab moves it to the scroll button beside it, Down to
    // STR's plus, Enter spends; Escape asks to quit and Enter answers OK, the dialog's own focus.
    const std::string driver = (dir.path() / "drive.sh").string();
    std::ofstream(driver)
        << "openbox >/dev/null 2>&1 & wm=$!\n"
        // The manager must be up before the window maps, or nothing gives it the keyboard.
        << "for i in $(seq 100); do xdotool search --class openbox >/dev/null 2>&1 && break;\n"
        << "  wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done\n"
        << "timeout 60 \"" << SKORRATH_BINARY << "\" --data-dir '" << data << "' --assets '"
        << SKORRATH_ASSET_DIR << "' --frame 540x960 & game=$!\n"
        << "for i in $(seq 200); do\n"
        << "  w=$(xdotool search --onlyvisible --name Skorrath 2>/dev/null | head -1)\n"
        << "  [ -n \"$w\" ] && break; sleep 0.1\n"
        << "done\n"
        << "[ -n \"$w\" ] || { echo 'no window' >&2; exit 3; }\n"
        << "sleep 5  # the game takes its first taps 3 s after it opens\n"
        << "xdotool windowactivate \"$w\"; sleep 0.3; xdotool windowfocus \"$w\"; sleep 0.3\n"
        << "xdotool key --delay 300 Tab Tab Down Return Escape Return\n"
        << "wait $game; status=$?\n"
        << "kill $wm\n"
        << "exit $status\n";
    const RunResult r = run_program("xvfb-run", {"-a", "-s", "-screen 0 800x1100x24", "sh", driver},
                                    {{"SDL_AUDIODRIVER", std::string("dummy")},
                                     {"XDG_CONFIG_HOME", (dir.path() / "config").string()}});
    ASSERT_EQ(r.status, 0) << "the game should have quit by its dialog's OK\n" << r.err;
    testing_support::SaveFile save(dir.path() / "data" / "save.sqlite");
    EXPECT_EQ(save.value("player_extra_stat"), "2");
    EXPECT_EQ(save.value("player_str"), "1");
}

}  // namespace
}  // namespace skr
