// A session killed with -9 while it records: the recording and the draw log under their names
// hold whole lines up to the kill, and the recording replays.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/binary_run.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using skr::testing_support::read_file;
using skr::testing_support::run_program;

// Counts newline characters, so a last line still being written does not count: "a\nb" gives 1.
size_t lines_in(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

TEST(KilledSession, ARecordingAndDrawLogKeepWholeLinesAndTheRecordingReplays) {
    const skr::testing_support::TestDir test_dir("killed_session");
    const fs::path& dir = test_dir.path();
    const fs::path script = dir / "taps.txt";
    {
        // The inner block closes the script before the game is started, so every tap is flushed to
        // the file by the time the child reads it.
        std::ofstream out(script);
        skr::testing_support::write_monster_taps(out, 4, 20000);
    }
    const fs::path recording = dir / "session.txt";
    const fs::path draws = dir / "draws.txt";
    std::vector<std::string> args = {
        SKORRATH_BINARY, "--headless",       "--data-dir", (dir / "data").string(),
        "--assets",      SKORRATH_ASSET_DIR, "--seed",     "5",
        "--script",      script.string(),    "--record",   recording.string(),
        "--log-random",  draws.string(),     "--run-for",  "20000"};
    // These pointers lead into the strings of `args`, which must stay alive and unchanged until
    // the spawn. The null added at the end is how the child finds the end of its arguments.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns an error number instead of setting errno, so 0 is the only success.
    ASSERT_EQ(posix_spawn(&pid, SKORRATH_BINARY, nullptr, nullptr, argv.data(), environ), 0);

    // Killed once the recording shows it is well under way, long before the run could end.
    bool under_way = false;
    // Polls up to 3000 times, 10 ms apart, so a recording that never grows fails after roughly 30
    // seconds instead of hanging.
    for (int i = 0; i < 3000 && !under_way; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        under_way = lines_in(read_file(recording.string())) > 400;
    }
    // SIGKILL cannot be caught, so the child gets no chance to flush or close its files. It is
    // sent before `under_way` is asserted, so a failed wait leaves no child running.
    kill(pid, SIGKILL);
    int status = 0;
    // Reaping the child also ensures that it has stopped writing before the files are read below.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(under_way) << "the recording never grew";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended by itself before the kill";

    for (const fs::path& file : {recording, draws}) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = read_file(file.string());
        // Must stop the test on an empty file, since back() on an empty string is undefined.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << "the file ends in half a line";
    }
    // Every draw line whole: time, function, low, high, value.
    std::istringstream draw_lines(read_file(draws.string()));
    std::string line;
    while (std::getline(draw_lines, line)) {
        if (line.rfind("#", 0) == 0) continue;
        std::istringstream words(line);
        std::string word;
        int count = 0;
        while (words >> word) ++count;
        EXPECT_EQ(count, 5) << line;
    }

    // The recording now serves as the script, with the same seed but a fresh data folder, so
    // nothing saved by the killed run can affect the replay.
    const auto replay = run_program(
        SKORRATH_BINARY,
        {"--headless", "--data-dir", (dir / "replay").string(), "--assets", SKORRATH_ASSET_DIR,
         "--frame", "640x1136", "--seed", "5", "--script", recording.string(), "--run-for", "600"});
    EXPECT_EQ(replay.status, 0) << replay.err;
}

}  // namespace
