// A window run driven by mouse events pushed into SDL's queue, under a virtual display, is
// recorded; its headless replay ends with the same save and the same scene.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "host/common/options.h"
#include "host/desktop/desktop_runner.h"
#include "host/record/session_recorder.h"
#include "run_binary.h"
#include "support/save_rows.h"

namespace skr {
namespace {

namespace fs = std::filesystem;
using testing_support::load_dump;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::save_rows;

constexpr const char* kInnerDir = "SKORRATH_WINDOW_RECORDING_DIR";
constexpr const char* kTestName = "SKORRATH_WINDOW_RECORDING_TEST";

void push_mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button data share one union in SDL_Event, so just the member that belongs to the
    // type is filled in.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        // Marks the left button as held, which makes the motion a drag and not a hover.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    // SDL copies the event into its queue, so a local variable is enough, and pushing from another
    // thread is allowed.
    SDL_PushEvent(&e);
}

void push_key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    // The key symbol is derived from the scancode so that the two agree, as they would for a real
    // key press.
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
}

void push_window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

using namespace std::chrono_literals;

// Taps and drags on the monster of the 540 x 960 window for a few seconds, a few hits with the
// space bar.
void tap_and_drag() {
    for (int i = 0; i < 40; ++i) {
        push_mouse(SDL_MOUSEBUTTONDOWN, 270, 450);
        if (i % 5 == 0) push_mouse(SDL_MOUSEMOTION, 275, 455);
        std::this_thread::sleep_for(40ms);
        push_mouse(SDL_MOUSEBUTTONUP, 270 + i % 3, 450);
        std::this_thread::sleep_for(60ms);
    }
    for (int i = 0; i < 5; ++i) {
        push_key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
        std::this_thread::sleep_for(50ms);
        push_key(SDL_KEYUP, SDL_SCANCODE_SPACE);
        std::this_thread::sleep_for(100ms);
    }
}

// Opens the equipment tab and presses the weapon's upgrade button, but the window loses the focus
// before the release (the button comes up over another window); then the monster is tapped.
void press_lost_to_a_focus_change() {
    push_key(SDL_KEYDOWN, SDL_SCANCODE_2);
    push_key(SDL_KEYUP, SDL_SCANCODE_2);
    std::this_thread::sleep_for(300ms);
    push_mouse(SDL_MOUSEBUTTONDOWN, 418, 700);  // the weapon's upgrade button
    std::this_thread::sleep_for(200ms);
    push_window(SDL_WINDOWEVENT_FOCUS_LOST);
    std::this_thread::sleep_for(100ms);
    push_mouse(SDL_MOUSEBUTTONUP, 418, 700);
    push_window(SDL_WINDOWEVENT_FOCUS_GAINED);
    std::this_thread::sleep_for(200ms);
    for (int i = 0; i < 3; ++i) {
        push_mouse(SDL_MOUSEBUTTONDOWN, 270, 450);
        std::this_thread::sleep_for(50ms);
        push_mouse(SDL_MOUSEBUTTONUP, 270, 450);
        std::this_thread::sleep_for(100ms);
    }
}

// Tab twice and Enter open the options by the key focus, a mouse that merely moves hides the
// focus, and Space then taps the monster (refused under the options) instead of pressing the
// music switch the focus sits on.
void open_options_by_focus_then_move_the_mouse() {
    auto press = [](SDL_Scancode code) {
        push_key(SDL_KEYDOWN, code);
        std::this_thread::sleep_for(50ms);
        push_key(SDL_KEYUP, code);
        std::this_thread::sleep_for(150ms);
    };
    press(SDL_SCANCODE_TAB);
    press(SDL_SCANCODE_TAB);
    press(SDL_SCANCODE_RETURN);
    SDL_Event moved{};
    moved.type = SDL_MOUSEMOTION;
    moved.motion.x = 100;
    moved.motion.y = 100;
    SDL_PushEvent(&moved);
    std::this_thread::sleep_for(150ms);
    press(SDL_SCANCODE_SPACE);
}

// A window twice as wide as the game: presses on the world shown beside it (the letterbox bars)
// at the monster's height, then three on the monster itself.
constexpr int kWideFrame = 1080;
void press_the_bars_then_the_monster() {
    for (int x : {40, 200, 900, 1040}) {
        push_mouse(SDL_MOUSEBUTTONDOWN, x, 450);
        std::this_thread::sleep_for(40ms);
        push_mouse(SDL_MOUSEBUTTONUP, x, 450);
        std::this_thread::sleep_for(100ms);
    }
    for (int i = 0; i < 3; ++i) {
        push_mouse(SDL_MOUSEBUTTONDOWN, kWideFrame / 2, 450);
        std::this_thread::sleep_for(40ms);
        push_mouse(SDL_MOUSEBUTTONUP, kWideFrame / 2, 450);
        std::this_thread::sleep_for(100ms);
    }
}

// The window half, run in a child process under xvfb-run: the moves of `play` once the loading
// picture is gone, then the window is closed.
void play_in_a_window(const fs::path& dir, void (*play)(), int frame_width = 540) {
    Options options;
    options.record_file = (dir / "rec.txt").string();
    options.dump_file = (dir / "window.json").string();
    DesktopRun run;
    run.data_dir = (dir / "window").string();
    run.assets_dir = SKORRATH_ASSET_DIR;
    run.fixed_frame = true;  // the same size whatever the display and earlier runs
    run.frame_width = frame_width;
    run.frame_height = 960;
    std::thread player([play] {
        std::this_thread::sleep_for(3500ms);  // past the loading picture
        play();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    std::ostringstream err;
    const int status = run_desktop(options, run, Script{}, err);
    player.join();
    ASSERT_EQ(status, 0) << err.str();
}

// The test's own binary, run again under xvfb-run to play `test` in a window: the save is
// dir/window, the recording dir/rec.txt and the final dump dir/window.json.
void record_in_a_window(const std::string& test, const fs::path& dir) {
    fs::create_directories(dir / "window");
    const testing_support::RunResult window = run_program(
        "xvfb-run",
        {"-a", "-s", "-screen 0 1024x1280x24", fs::read_symlink("/proc/self/exe").string(),
         "--gtest_filter=WindowRecording." + test},
        {{kInnerDir, dir.string()}, {"SDL_AUDIODRIVER", std::string("dummy")}});
    ASSERT_EQ(window.status, 0) << window.out << window.err;
}

TEST(WindowRecording, AWindowRunReplaysHeadlessToTheSameSaveAndScene) {
    if (const char* inner = std::getenv(kInnerDir)) {
        play_in_a_window(inner, tap_and_drag);
        return;
    }
    if (!testing_support::program_on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TestDir dir("skorrath_window_recording");
    record_in_a_window("AWindowRunReplaysHeadlessToTheSameSaveAndScene", dir.path());
    if (HasFatalFailure()) return;

    const std::string recording = read_file(dir.path() / "rec.txt");
    RecordingHeader header;
    ASSERT_TRUE(read_recording_header(recording, &header)) << recording.substr(0, 300);
    EXPECT_EQ(header.frame_width, 540);
    EXPECT_EQ(header.frame_height, 960);
    EXPECT_NE(recording.find(" down "), std::string::npos);
    EXPECT_NE(recording.find(" move "), std::string::npos);
    EXPECT_NE(recording.find(" up\n"), std::string::npos);
    EXPECT_NE(recording.find(" key-down space\n"), std::string::npos);
    EXPECT_NE(recording.find(" key-up space\n"), std::string::npos);

    fs::create_directories(dir.path() / "replay");
    ASSERT_EQ(
        testing_support::run_binary(
            {"--headless", "--data-dir", (dir.path() / "replay").string(), "--assets",
             SKORRATH_ASSET_DIR, "--frame",
             std::to_string(header.frame_width) + "x" + std::to_string(header.frame_height),
             "--seed", std::to_string(header.seed), "--script", (dir.path() / "rec.txt").string(),
             "--dump-scene", (dir.path() / "replay.json").string()}),
        0);
    const std::string rows = save_rows(dir.path() / "window" / "save.sqlite");
    EXPECT_NE(rows.find("player_exp|int|"), std::string::npos) << "the window run fought";
    EXPECT_EQ(save_rows(dir.path() / "replay" / "save.sqlite"), rows);
    const nlohmann::json a = load_dump(dir.path() / "window.json");
    const nlohmann::json b = load_dump(dir.path() / "replay.json");
    EXPECT_EQ(a["time"], b["time"]);
    EXPECT_EQ(a["flags"], b["flags"]);
    EXPECT_EQ(a["timers"], b["timers"]);
    EXPECT_TRUE(a["scene"] == b["scene"]) << "the replay's scene differs";
}

// A save with gold for the weapon and the tabs open, for the window and for its replay.
void prepare_save(const fs::path& data) {
    fs::create_directories(data);
    ASSERT_EQ(testing_support::run_binary({"--headless", "--data-dir", data.string(), "--assets",
                                           SKORRATH_ASSET_DIR, "--run-for", "0.1"}),
              0);
    ASSERT_TRUE(testing_support::exec_sql(
        data / "save.sqlite",
        "INSERT OR REPLACE INTO kv VALUES ('player_level', 'int', 10), "
        "('s_player_cola', 'text', '200'), ('stage_12_boss_clear', 'int', 1), "
        "('tuto_step_3', 'bool', 1), ('tuto_step_4', 'bool', 1);"));
}

TEST(WindowRecording, APressLostToAFocusChangeBuysNothingInTheReplayEither) {
    if (const char* inner = std::getenv(kInnerDir)) {
        play_in_a_window(inner, press_lost_to_a_focus_change);
        return;
    }
    if (!testing_support::program_on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TestDir dir("skorrath_window_cancel");
    prepare_save(dir.path() / "window");
    prepare_save(dir.path() / "replay");
    if (HasFatalFailure()) return;
    record_in_a_window("APressLostToAFocusChangeBuysNothingInTheReplayEither", dir.path());
    if (HasFatalFailure()) return;
    const std::string recording = read_file(dir.path() / "rec.txt");
    EXPECT_NE(recording.find(" cancel\n"), std::string::npos) << recording;

    // The replay the way a user runs it: nothing but the recording and the save it started from.
    ASSERT_EQ(testing_support::run_binary({"--replay", (dir.path() / "rec.txt").string(),
                                           "--data-dir", (dir.path() / "replay").string(),
                                           "--assets", SKORRATH_ASSET_DIR}),
              0);
    const std::string rows = save_rows(dir.path() / "window" / "save.sqlite");
    EXPECT_NE(rows.find("s_player_cola|text|200\n"), std::string::npos)
        << "the window bought nothing:\n"
        << rows;
    EXPECT_EQ(save_rows(dir.path() / "replay" / "save.sqlite"), rows);
}

TEST(WindowRecording, PressesOnTheBarsBesideTheGameTouchNothing) {
    if (const char* inner = std::getenv(kInnerDir)) {
        play_in_a_window(inner, press_the_bars_then_the_monster, kWideFrame);
        return;
    }
    if (!testing_support::program_on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TestDir dir("skorrath_window_bars");
    record_in_a_window("PressesOnTheBarsBesideTheGameTouchNothing", dir.path());
    if (HasFatalFailure()) return;
    const std::string recording = read_file(dir.path() / "rec.txt");
    size_t downs = 0;
    for (size_t at = recording.find(" down "); at != std::string::npos;
         at = recording.find(" down ", at + 1)) {
        ++downs;
    }
    EXPECT_EQ(downs, 3u) << "only the presses on the monster touch the game:\n" << recording;
    EXPECT_GT(recording.find(" up\n"), recording.find(" down "))
        << "no release before the first press:\n"
        << recording;
}

TEST(WindowRecording, TheMoveThatHidesTheKeyFocusIsRecordedSoSpaceReplaysAlike) {
    if (const char* inner = std::getenv(kInnerDir)) {
        play_in_a_window(inner, open_options_by_focus_then_move_the_mouse);
        return;
    }
    if (!testing_support::program_on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TestDir dir("skorrath_window_focus_recording");
    record_in_a_window("TheMoveThatHidesTheKeyFocusIsRecordedSoSpaceReplaysAlike", dir.path());
    if (HasFatalFailure()) return;
    const std::string recording = read_file(dir.path() / "rec.txt");
    EXPECT_NE(recording.find(" key-down tab\n"), std::string::npos);
    EXPECT_NE(recording.find(" move "), std::string::npos) << recording;

    fs::create_directories(dir.path() / "replay");
    ASSERT_EQ(testing_support::run_binary({"--replay", (dir.path() / "rec.txt").string(),
                                           "--data-dir", (dir.path() / "replay").string(),
                                           "--assets", SKORRATH_ASSET_DIR, "--dump-scene",
                                           (dir.path() / "replay.json").string()}),
              0);
    const nlohmann::json a = load_dump(dir.path() / "window.json");
    const nlohmann::json b = load_dump(dir.path() / "replay.json");
    EXPECT_NE(a.dump().find("option_screen"), std::string::npos) << "the keys opened the options";
    EXPECT_EQ(save_rows(dir.path() / "replay" / "save.sqlite"),
              save_rows(dir.path() / "window" / "save.sqlite"));
    EXPECT_EQ(a["flags"], b["flags"]);
    EXPECT_EQ(a["audio"]["music_volume"], b["audio"]["music_volume"]) << "the music stayed on";
    EXPECT_TRUE(a["scene"] == b["scene"]) << "the replay's scene differs";
}

}  // namespace
}  // namespace skr
