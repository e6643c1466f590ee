// A disk that fills up while the game runs: nothing already saved may be lost, the player is
// told once, and the first flush with room again writes the whole current state.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "engine/ports/sdl/sqlite/sqlite_store.h"
#include "host/common/options.h"
#include "host/common/script.h"
#include "host/headless/headless_runner.h"
#include "store/full_disk_vfs.h"
#include "store/store_test_files.h"
#include "support/saved_value.h"

namespace {

using eng::SqliteStore;
using store_test::FullDiskVfs;
using store_test::TempFolder;

// What another program would read, past the game's connection and the test's quota.
std::string on_disk(const std::string& path, const std::string& key) {
    const std::string row = skr::testing_support::saved_value(path, key, "unix");
    return row.empty() ? "(none)" : row.substr(row.find(':') + 1);
}

class FullDisk : public ::testing::Test {
  protected:
    void SetUp() override { FullDiskVfs::install(); }
    void TearDown() override { FullDiskVfs::set_quota(-1); }
    TempFolder folder;
    std::string path = folder.file("save.sqlite");
};

// The WAL grows with every commit until the disk is full; a checkpoint gives its room back, so
// the commit that hit the wall goes through on the retry and the game never notices.
TEST_F(FullDisk, AFullWalIsCheckpointedAndTheCommitRetried) {
    auto opened = SqliteStore::open(path);
    ASSERT_NE(opened.store, nullptr) << opened.message;
    SqliteStore& store = *opened.store;
    store.set_int("player_level", 1);
    store.flush();
    FullDiskVfs::set_quota(FullDiskVfs::used() + 16 * 1024);

    ::testing::internal::CaptureStderr();
    for (int i = 1; i <= 400; ++i) {
        store.set_int("player_level", i);
        store.set_string("s_player_cola", std::to_string(i * 1000));
        store.flush();
        ASSERT_TRUE(store.saving_works()) << "flush " << i;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_GT(FullDiskVfs::full_writes(), 0) << "the quota never bit: the test proves nothing";
    EXPECT_EQ(on_disk(path, "player_level"), "400");
    EXPECT_EQ(on_disk(path, "s_player_cola"), "400000");
}

TEST_F(FullDisk, WritesKeptWhileTheDiskIsFullAreSavedWholeWhenRoomComesBack) {
    auto opened = SqliteStore::open(path);
    ASSERT_NE(opened.store, nullptr) << opened.message;
    SqliteStore& store = *opened.store;
    store.set_int("player_level", 7);
    store.set_int("player_garbage", 50);
    store.flush();

    // Room for the main file alone: even a checkpoint leaves no space for a new WAL frame.
    FullDiskVfs::set_quota(static_cast<int64_t>(std::filesystem::file_size(path)));
    ::testing::internal::CaptureStderr();
    store.set_int("player_level", 24);
    store.flush();
    store.set_int("player_garbage", 10);
    store.flush();
    store.set_bool("tuto_step_3", true);
    store.flush();
    const std::string told = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(store.saving_works());
    EXPECT_NE(told.find("progress is not being saved"), std::string::npos) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << "told once: " << told;
    // The game reads what it wrote; the disk keeps what it had.
    EXPECT_EQ(store.get_int("player_level", 0), 24);
    EXPECT_EQ(store.get_int("player_garbage", 0), 10);
    EXPECT_TRUE(store.get_bool("tuto_step_3", false));
    EXPECT_EQ(on_disk(path, "player_level"), "7");
    EXPECT_EQ(on_disk(path, "player_garbage"), "50");

    FullDiskVfs::set_quota(-1);
    ::testing::internal::CaptureStderr();
    store.set_int("t1_defeat_monster_count", 1);  // any later change retries everything
    store.flush();
    const std::string recovered = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(store.saving_works());
    EXPECT_NE(recovered.find("saved again"), std::string::npos) << recovered;
    EXPECT_EQ(on_disk(path, "player_level"), "24");
    EXPECT_EQ(on_disk(path, "player_garbage"), "10");
    EXPECT_EQ(on_disk(path, "tuto_step_3"), "1");
    EXPECT_EQ(on_disk(path, "t1_defeat_monster_count"), "1");
}

// A batch is one commit: until it ends, another reader sees none of its writes.
TEST(SqliteStoreBatch, WritesOfABatchReachTheDiskTogetherAtItsEnd) {
    TempFolder folder;
    const std::string path = folder.file("save.sqlite");
    auto opened = SqliteStore::open(path);
    ASSERT_NE(opened.store, nullptr) << opened.message;
    SqliteStore& store = *opened.store;
    {
        eng::StoreBatch outer(store);
        store.set_string("s_player_cola", "70");
        store.flush();
        {
            eng::StoreBatch inner(store);
            store.set_int("player_level_weapon", 4);
            store.flush();
        }
        EXPECT_EQ(on_disk(path, "s_player_cola"), "(none)");
        EXPECT_EQ(on_disk(path, "player_level_weapon"), "(none)");
        EXPECT_EQ(store.get_int("player_level_weapon", 0), 4);
    }
    EXPECT_EQ(on_disk(path, "s_player_cola"), "70");
    EXPECT_EQ(on_disk(path, "player_level_weapon"), "4");
}

}  // namespace

// A session that ends with the disk still full: every change after the disk filled is lost, and
// the game says how many on its way out and exits 1 rather than 0.
TEST_F(FullDisk, ASessionEndingUnsavedSaysHowManyChangesAreLostAndFails) {
    const std::string data = folder.file("data");
    {
        auto made = SqliteStore::open(data + "/save.sqlite");
        ASSERT_NE(made.store, nullptr);
        made.store->set_int("player_level", 3);
    }
    // No file may grow from here on: the first commit of the session finds no room.
    FullDiskVfs::set_quota(static_cast<int64_t>(std::filesystem::file_size(data + "/save.sqlite")));
    skr::HeadlessRun run;
    run.data_dir = data;
    run.assets_dir = SKORRATH_ASSET_DIR;
    run.run_for = 20;
    const skr::ScriptParse script = skr::parse_script("at 4 tap 320 530\nat 5 tap 320 530\n",
                                                      "taps", run.frame_width, run.frame_height);
    ASSERT_TRUE(script.error.empty()) << script.error;
    std::ostringstream err;
    ::testing::internal::CaptureStderr();
    const int status = skr::run_headless(skr::Options{}, run, script.script, err);
    const std::string console = ::testing::internal::GetCapturedStderr();
    FullDiskVfs::set_quota(-1);

    EXPECT_EQ(status, 1);
    EXPECT_NE(console.find("progress is not being saved"), std::string::npos) << console;
    std::smatch m;
    const std::string said = err.str();
    ASSERT_TRUE(
        std::regex_search(said, m,
                          std::regex("^skorrath: ([0-9]+) changes? could not be saved to " + data +
                                     "/save.sqlite before the game ended; they "
                                     "are lost\\.\n$")))
        << said;
    EXPECT_GT(std::stoi(m[1]), 0);
    EXPECT_EQ(on_disk(data + "/save.sqlite", "player_level"), "3");
}
