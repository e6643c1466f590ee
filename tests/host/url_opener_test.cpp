/*
 * Checks how a web address is handed to an outside opener program, using small shell scripts in
 * its place. A script reports through a file named args, which received() waits for, reads and
 * removes, so each opened address must be followed by one received() before the next. The tests
 * cover the exact argument passed, addresses refused before any program starts, and failures
 * reported either at once or later through WebOpener::take_failure.
 */
#include "host/common/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "run_binary.h"

namespace fs = std::filesystem;

namespace skr {
namespace {

// A stand-in opener that writes its argument count and arguments to a file.
class FakeOpener : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = testing_support::temp_path("skorrath_opener");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        program_ = (dir_ / "opener").string();
        // The script writes to args.part and then renames it within the same folder, so args
        // appears only when complete and received() cannot read half of it.
        std::ofstream(program_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" +
                                       (dir_ / "args.part").string() + "\"\nmv \"" +
                                       (dir_ / "args.part").string() + "\" \"" +
                                       (dir_ / "args").string() + "\"\n";
        // Without the execute permission the script could not be started as a program.
        fs::permissions(program_, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Waits for the child (it runs on its own) and returns what it was given.
    std::string received() {
        fs::path out = dir_ / "args";
        // Waits at most 500 times 10 ms, about 5 s. If the file never comes, the result is an
        // empty string and the caller's comparison fails.
        for (int i = 0; i < 500 && !fs::exists(out); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        // Removed so that the next call waits for the next child instead of reading this answer
        // again.
        fs::remove(out);
        return s.str();
    }

    fs::path dir_;
    std::string program_;
};

TEST_F(FakeOpener, TheAddressArrivesAsOneUninterpretedArgument) {
    // The touch commands in the addresses would create this file if a shell ever interpreted them.
    // They use ${IFS} in place of a space, because an address with a real space is refused before
    // it gets that far.
    const std::string sentinel = (dir_ / "pwned").string();
    const std::string urls[] = {
        "https://dev.example/apps?id=1&lang=en",
        "https://x.example/;touch${IFS}" + sentinel,
        "https://x.example/$(touch${IFS}" + sentinel + ")",
        "https://x.example/`touch${IFS}" + sentinel + "`|cat'\"",
    };
    for (const std::string& url : urls) {
        std::string error;
        ASSERT_TRUE(open_web_address(url, &error, program_)) << error;
        // The first line is the argument count, so an address split into two arguments would give
        // 2 here.
        EXPECT_EQ(received(), "1\n" + url + "\n");
    }
    EXPECT_FALSE(fs::exists(sentinel));
}

TEST_F(FakeOpener, AnythingButAPlainWebAddressIsRefusedBeforeStarting) {
    // Besides other schemes, options and paths, this covers a scheme with no host, a space, a line
    // break, and an upper-case scheme, which is refused as well.
    const std::string refused[] = {"",
                                   "https://",
                                   "file:///etc/passwd",
                                   "--help",
                                   "javascript:alert(1)",
                                   "https://x.example/a b",
                                   "https://x.example/\n--new-window",
                                   "HTTPS://x.example/",
                                   "/usr/bin/xterm"};
    for (const std::string& url : refused) {
        std::string error;
        EXPECT_FALSE(open_web_address(url, &error, program_)) << url;
        EXPECT_NE(error.find("refused"), std::string::npos) << url;
    }
    // A child runs on its own, so one started by mistake gets a moment to write its file before
    // the check that there is none.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir_ / "args")) << "the opener must not have run";
}

TEST_F(FakeOpener, TheOpenersOutputGoesNowhereAndItsFailureIsKeptForTheGame) {
    // Writes where its output goes, then fails or succeeds as its address says.
    const std::string failing = (dir_ / "failing").string();
    // $$ remains the script's own process id inside $(...), so the links show the script's output
    // and error streams and not the pipe that readlink writes to. The script exits with 3 only
    // when its address contains "fail".
    std::ofstream(failing) << "#!/bin/sh\nprintf '%s\\n' \"$(readlink /proc/$$/fd/1)\" "
                              "\"$(readlink /proc/$$/fd/2)\" > \"" +
                                  (dir_ / "fds.part").string() + "\"\nmv \"" +
                                  (dir_ / "fds.part").string() + "\" \"" +
                                  (dir_ / "args").string() +
                                  "\"\ncase \"$1\" in *fail*) exit 3;; esac\n";
    fs::permissions(failing, fs::perms::owner_all);
    WebOpener opener(failing);
    std::string error;
    ASSERT_TRUE(opener.open("https://x.example/fine", &error)) << error;
    EXPECT_EQ(received(), "/dev/null\n/dev/null\n");
    ASSERT_TRUE(opener.open("https://x.example/fail", &error)) << error;
    EXPECT_EQ(received(), "/dev/null\n/dev/null\n");
    std::optional<std::string> failed;
    // The script delivers its file before it exits, so the failure may not be known yet when
    // received() returns; hence the polling, again for about 5 s at most.
    for (int i = 0; i < 500 && !failed; ++i) {
        failed = opener.take_failure();
        if (!failed) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(failed, "https://x.example/fail");
    // The failure was handed over by the earlier call, so a second one finds nothing.
    EXPECT_FALSE(opener.take_failure()) << "the address that opened is no failure";
}

// A program that cannot be started is reported by the call itself, unlike an opener that starts
// and then fails.
TEST(UrlOpener, AMissingOpenerIsReportedNotIgnored) {
    std::string error;
    EXPECT_FALSE(open_web_address("https://x.example/", &error, "skorrath-no-such-opener"));
    EXPECT_NE(error.find("skorrath-no-such-opener"), std::string::npos) << error;
}

}  // namespace
}  // namespace skr
