// The game started on a disk with no room left: it says so in plain words, keeps the save as it
// was, and exits 1. The disk is a real one, a small file system of its own made for the test,
// where the machine allows that (it needs the right to mount); elsewhere the test is skipped.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/binary_run.h"

namespace {

namespace fs = std::filesystem;
using skr::testing_support::read_file;
using skr::testing_support::run_program;

constexpr int kCannotMount = 77;

// In a child with a mount table of its own, so nothing outlives the test: mounts a 256 KiB
// file system at `disk`, makes a save there, fills the disk and starts the game again. What the
// second start said goes to `report` (outside the small disk), then its status on the last line.
int start_on_a_full_disk(const fs::path& disk, const fs::path& report) {
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
            _exit(kCannotMount);
        }
        const std::string data = (disk / "data").string();
        const std::vector<std::string> args = {"--headless",       "--data-dir", data, "--assets",
                                               SKORRATH_ASSET_DIR, "--run-for",  "5"};
        if (run_program(SKORRATH_BINARY, args).status != 0) _exit(3);
        {
            std::ofstream fill(disk / "fill", std::ios::binary);
            const std::string block(4096, 'f');
            while (fill.write(block.data(), block.size())) {
            }
        }
        const auto second = run_program(SKORRATH_BINARY, args);
        std::ofstream(report) << second.err << second.status << '\n';
        _exit(0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

TEST(FullDisk, StartingOnAFullDiskSaysTheDiskIsFull) {
    const skr::testing_support::TestDir test_dir("full_disk_start");
    const fs::path& dir = test_dir.path();
    const fs::path disk = dir / "disk";
    fs::create_directories(disk);
    const fs::path report = dir / "report.txt";
    const int status = start_on_a_full_disk(disk, report);
    if (status == kCannotMount) GTEST_SKIP() << "this machine does not let the test mount a disk";
    ASSERT_EQ(status, 0);
    const std::string said = read_file(report.string());
    EXPECT_NE(said.find("skorrath: Save file " + (disk / "data/save.sqlite").string()),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("the disk is full"), std::string::npos) << said;
    EXPECT_EQ(said.substr(said.size() - 2), "1\n") << said;
}

}  // namespace
