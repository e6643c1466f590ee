// A window run driven by mouse events pushed into SDL's queue, under a virtual display, is
// recorded; its headless replay ends with the same save and the same scene.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "host/desktop_runner.h"
#include "host/options.h"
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
constexpr const char* kInnerFocusDir = "SKORRATH_WINDOW_FOCUS_RECORDING_DIR";

void push_mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void push_key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    SDL_PushEvent(&e);
}

// The window half, run in a child process under xvfb-run: taps and drags on the monster of the
// 540 x 960 window for a few seconds, a few hits with the space bar, then closes the window.
void play_in_a_window(const fs::path& dir) {
    Options options;
    options.record_file = (dir / "rec.txt").string();
    options.dump_file = (dir / "window.json").string();
    fs::create_directories(dir / "window");
    DesktopRun run;
    run.data_dir = (dir / "window").string();
    run.assets_dir = SKORRATH_ASSET_DIR;
    run.fixed_frame = true;  // 540 x 960, whatever the display and earlier runs
    run.frame_width = 540;
    run.frame_height = 960;
    std::thread player([] {
        using namespace std::chrono_literals;
        std::this_thread::sleep_for(3500ms);  // past the loading picture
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
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    std::ostringstream err;
    const int status = run_desktop(options, run, Script{}, err);
    player.join();
    ASSERT_EQ(status, 0) << err.str();
}

void push_plain_motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// The window half of the focus run: Tab twice and Enter open the options by the key focus, a
// mouse that merely moves hides the focus, and Space then taps the monster (refused under the
// options) instead of pressing the music switch the focus sits on.
void play_by_focus_in_a_window(const fs::path& dir) {
    Options options;
    options.record_file = (dir / "rec.txt").string();
    options.dump_file = (dir / "window.json").string();
    fs::create_directories(dir / "window");
    DesktopRun run;
    run.data_dir = (dir / "window").string();
    run.assets_dir = SKORRATH_ASSET_DIR;
    run.fixed_frame = true;
    run.frame_width = 540;
    run.frame_height = 960;
    std::thread player([] {
        using namespace std::chrono_literals;
        std::this_thread::sleep_for(3500ms);
        auto press = [](SDL_Scancode code) {
            push_key(SDL_KEYDOWN, code);
            std::this_thread::sleep_for(50ms);
            push_key(SDL_KEYUP, code);
            std::this_thread::sleep_for(150ms);
        };
        press(SDL_SCANCODE_TAB);
        press(SDL_SCANCODE_TAB);
        press(SDL_SCANCODE_RETURN);
        push_plain_motion(100, 100);
        std::this_thread::sleep_for(150ms);
        press(SDL_SCANCODE_SPACE);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    std::ostringstream err;
    const int status = run_desktop(options, run, Script{}, err);
    player.join();
    ASSERT_EQ(status, 0) << err.str();
}

TEST(WindowRecording, AWindowRunReplaysHeadlessToTheSameSaveAndScene) {
    if (const char* inner = std::getenv(kInnerDir)) {
        play_in_a_window(inner);
        return;
    }
    if (!testing_support::program_on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TestDir dir("skorrath_window_recording");
    const testing_support::RunResult window = run_program(
        "xvfb-run",
        {"-a", "-s", "-screen 0 1024x1280x24", fs::read_symlink("/proc/self/exe").string(),
         "--gtest_filter=WindowRecording.AWindowRunReplaysHeadlessToTheSameSaveAndScene"},
        {{kInnerDir, dir.path().string()}, {"SDL_AUDIODRIVER", std::string("dummy")}});
    ASSERT_EQ(window.status, 0) << window.out << window.err;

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

TEST(WindowRecording, TheMoveThatHidesTheKeyFocusIsRecordedSoEnterAndSpaceReplayAlike) {
    if (const char* inner = std::getenv(kInnerFocusDir)) {
        play_by_focus_in_a_window(inner);
        return;
    }
    if (!testing_support::program_on_path("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    testing_support::TestDir dir("skorrath_window_focus_recording");
    const testing_support::RunResult window = run_program(
        "xvfb-run",
        {"-a", "-s", "-screen 0 1024x1280x24", fs::read_symlink("/proc/self/exe").string(),
         "--gtest_filter=WindowRecording.TheMoveThatHidesTheKeyFocusIsRecorded*"},
        {{kInnerFocusDir, dir.path().string()}, {"SDL_AUDIODRIVER", std::string("dummy")}});
    ASSERT_EQ(window.status, 0) << window.out << window.err;

    const std::string recording = read_file(dir.path() / "rec.txt");
    RecordingHeader header;
    ASSERT_TRUE(read_recording_header(recording, &header)) << recording.substr(0, 300);
    EXPECT_NE(recording.find(" key-down tab\n"), std::string::npos);
    EXPECT_NE(recording.find(" move "), std::string::npos) << recording;

    fs::create_directories(dir.path() / "replay");
    ASSERT_EQ(
        testing_support::run_binary(
            {"--headless", "--data-dir", (dir.path() / "replay").string(), "--assets",
             SKORRATH_ASSET_DIR, "--frame",
             std::to_string(header.frame_width) + "x" + std::to_string(header.frame_height),
             "--seed", std::to_string(header.seed), "--script", (dir.path() / "rec.txt").string(),
             "--dump-scene", (dir.path() / "replay.json").string()}),
        0);
    const nlohmann::json a = load_dump(dir.path() / "window.json");
    const nlohmann::json b = load_dump(dir.path() / "replay.json");
    EXPECT_TRUE(testing_support::read_file(dir.path() / "window.json").find("option_screen") !=
                std::string::npos)
        << "the keys opened the options";
    EXPECT_EQ(save_rows(dir.path() / "replay" / "save.sqlite"),
              save_rows(dir.path() / "window" / "save.sqlite"));
    EXPECT_EQ(a["flags"], b["flags"]);
    EXPECT_EQ(a["audio"]["music_volume"], b["audio"]["music_volume"]) << "the music stayed on";
    EXPECT_TRUE(a["scene"] == b["scene"]) << "the replay's scene differs";
}

}  // namespace
}  // namespace skr
