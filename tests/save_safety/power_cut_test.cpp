// A power cut in the middle of a busy battle, at hundreds of points: the disk keeps only what was
// synced plus none, a prefix or a random subset of the sectors written since. Each such disk is
// opened the way the game opens its save: it must open without being moved aside, pass SQLite's
// integrity check, hold exactly the rows of one commit the game made, and have lost no commit
// made more than a second before the cut.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/battle_save.h"
#include "engine/ports/sdl/sqlite/sqlite_store.h"
#include "host/headless/headless_game.h"
#include "save_safety/power_cut_disk.h"
#include "support/save_rows.h"

namespace {

namespace fs = std::filesystem;
using save_safety_test::PowerCutDisk;
using skr::testing_support::save_rows;

// The game's store, with every commit's rows remembered in the form save_rows() prints them.
class CommitTrail : public eng::KeyValueStore {
  public:
    CommitTrail(std::unique_ptr<eng::SqliteStore> inner, const double& now)
        : inner_(std::move(inner)), now_(now) {}

    bool get_bool(const std::string& k, bool d) override { return inner_->get_bool(k, d); }
    int64_t get_int(const std::string& k, int64_t d) override { return inner_->get_int(k, d); }
    std::string get_string(const std::string& k, const std::string& d) override {
        return inner_->get_string(k, d);
    }
    void set_bool(const std::string& k, bool v) override {
        inner_->set_bool(k, v);
        rows_[k] = std::string("bool|") + (v ? "1" : "0");
    }
    void set_int(const std::string& k, int64_t v) override {
        inner_->set_int(k, v);
        rows_[k] = "int|" + std::to_string(v);
    }
    void set_string(const std::string& k, const std::string& v) override {
        inner_->set_string(k, v);
        rows_[k] = "text|" + v;
    }
    bool has(const std::string& k) override { return inner_->has(k); }
    void sync_if_due() override { inner_->sync_if_due(); }

    // The rows the save starts from, as save_rows() printed them: commit 0.
    void start_from(const std::string& printed) {
        rows_.clear();
        size_t pos = 0;
        while (pos < printed.size()) {
            const size_t end = printed.find('\n', pos);
            const std::string line = printed.substr(pos, end - pos);
            const size_t bar = line.find('|');
            rows_[line.substr(0, bar)] = line.substr(bar + 1);
            pos = end + 1;
        }
        commits_.clear();
        record(printed);
    }

    // Commits made so far, commit 0 being the save as it started.
    size_t made() const { return commits_.size() - 1; }
    double time_of(size_t commit) const { return commits_[commit].time; }
    // The newest commit at or before `newest` whose rows are exactly `printed`; -1 if none.
    long find(const std::string& printed, size_t newest) const {
        const size_t h = std::hash<std::string>()(printed);
        for (long i = static_cast<long>(std::min(newest, made())); i >= 0; --i) {
            if (commits_[static_cast<size_t>(i)].rows_hash == h) return i;
        }
        return -1;
    }

  protected:
    void commit() override {
        inner_->flush();
        std::string printed;
        for (const auto& [k, v] : rows_) printed += k + "|" + v + "\n";
        record(printed);
    }

  private:
    struct Commit {
        size_t rows_hash;
        double time;
    };
    void record(const std::string& printed) {
        commits_.push_back({std::hash<std::string>()(printed), now_});
    }

    std::unique_ptr<eng::SqliteStore> inner_;
    const double& now_;
    std::map<std::string, std::string> rows_;
    std::vector<Commit> commits_;
};

struct Cut {
    double time;  // when the power went
    size_t made;  // commits finished by then; the one under way may or may not have landed
    PowerCutDisk::Survivors kind;
    std::map<std::string, std::string> files;
};

struct Findings {
    int states = 0;
    int failures = 0;
    std::vector<double> lost_seconds;
};

class TempRoot {
  public:
    TempRoot() {
        std::string pattern = (fs::temp_directory_path() / "skr-power-cut-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
    }
    ~TempRoot() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path operator/(const std::string& name) const { return root_ / name; }

  private:
    fs::path root_;
};

const char* kind_name(PowerCutDisk::Survivors k) {
    return k == PowerCutDisk::Survivors::SyncedOnly ? "synced only"
           : k == PowerCutDisk::Survivors::Prefix   ? "a prefix"
                                                    : "a subset of sectors";
}

std::string integrity_of(const fs::path& save) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                out += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

// Restarts on the disk a cut left and checks what the game finds there.
void restart_after(const Cut& cut, const CommitTrail& trail, const fs::path& folder,
                   Findings& findings) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : cut.files) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    ++findings.states;
    const std::string where = std::string(kind_name(cut.kind)) + " kept, cut at " +
                              std::to_string(cut.time) + " s after commit " +
                              std::to_string(cut.made);
    const fs::path save = folder / "save.sqlite";
    auto opened = eng::SqliteStore::open(save.string());
    auto fail = [&](const std::string& what) {
        ++findings.failures;
        ADD_FAILURE() << where << ": " << what;
    };
    if (!opened.store || !opened.quarantined_to.empty()) {
        fail("the save did not open: " + opened.message);
        return;
    }
    if (const std::string check = integrity_of(save); check != "ok") fail("integrity: " + check);
    const long found = trail.find(save_rows(save), cut.made + 1);
    if (found < 0) {
        fail("the rows are those of no commit the game made");
        return;
    }
    double lost = 0;
    if (static_cast<size_t>(found) < cut.made) {
        lost = cut.time - trail.time_of(static_cast<size_t>(found) + 1);
    }
    findings.lost_seconds.push_back(lost);
    if (lost > 1.0) fail("lost " + std::to_string(lost) + " s of commits");
}

TEST(PowerCut, ABusyBattleCutAtHundredsOfWritesKeepsAWholeSaveLosingAtMostASecond) {
    TempRoot root;
    const fs::path live = root / "live";
    fs::create_directories(live);
    const std::string live_save = (live / "save.sqlite").string();
    {
        auto made = eng::SqliteStore::open(live_save);
        ASSERT_NE(made.store, nullptr) << made.message;
        bench_support::fill_battle_save(*made.store);
    }
    const std::string start_rows = save_rows(live_save);

    PowerCutDisk& disk = PowerCutDisk::instance();
    disk.install();
    disk.watch(live.string());

    double now = 0;  // simulated seconds, which the window plays one for one with the wall clock
    auto opened = eng::SqliteStore::open(live_save, [&now] { return now; });
    ASSERT_NE(opened.store, nullptr) << opened.message;
    auto trail_owned = std::make_unique<CommitTrail>(std::move(opened.store), now);
    CommitTrail& trail = *trail_owned;
    trail.start_from(start_rows);

    std::mt19937 rng(1717);
    std::vector<Cut> cuts;
    // Every few disk operations (the writes of commits, the syncs), and every one of a checkpoint
    // (the only writes to the database file itself) and of the commits that follow it, which
    // start the WAL over.
    constexpr long kStride = 11;
    long checkpoint_op = -1000;
    disk.before_op = [&](long op, const std::string& file) {
        if (file == "save.sqlite") checkpoint_op = op;
        if (op % kStride != 0 && op - checkpoint_op > 40) return;
        for (auto kind : {PowerCutDisk::Survivors::SyncedOnly, PowerCutDisk::Survivors::Prefix,
                          PowerCutDisk::Survivors::Subset}) {
            cuts.push_back({now, trail.made(), kind, disk.after_cut(kind, rng)});
        }
    };

    skr::HeadlessGameConfig config;
    config.asset_dir = SKORRATH_ASSET_DIR;
    config.seed = 2024;
    config.store = std::move(trail_owned);
    auto game_owned = std::make_unique<skr::HeadlessGame>(std::move(config));
    skr::HeadlessGame& game = *game_owned;
    const eng::Vec2 monster = bench_support::monster_point(game, 640, 1136);

    Findings findings;
    const fs::path after = root / "after";
    int cut_points = 0;
    constexpr long kFrames = 660 * 60;
    for (long frame = 0; frame < kFrames; ++frame) {
        if (frame > 210 && bench_support::taps_on_frame(frame)) game.tap(monster);
        game.step_frame();
        now = game.time();
        bench_support::answer_notice(game, frame);
        cut_points += static_cast<int>(cuts.size() / 3);
        for (const Cut& cut : cuts) restart_after(cut, trail, after, findings);
        cuts.clear();
        if (findings.failures > 5) break;
    }
    const size_t commits = trail.made();
    disk.before_op = nullptr;
    game_owned.reset();  // closes the save while its files are still watched
    disk.stop_watching();

    std::vector<double> lost = findings.lost_seconds;
    std::sort(lost.begin(), lost.end());
    const double median = lost.empty() ? 0 : lost[lost.size() / 2];
    const double worst = lost.empty() ? 0 : lost.back();
    std::printf(
        "power cuts: %d points, %d disks restarted, %d failed; %zu commits; lost seconds "
        "max %.3f, median %.3f; %ld disk operations\n",
        cut_points, findings.states, findings.failures, commits, worst, median, disk.ops());
    EXPECT_EQ(findings.failures, 0);
    // The run must reach what it is meant to test: many cuts, a checkpoint, and commits the
    // cuts can lose.
    EXPECT_GE(cut_points, 200);
    EXPECT_GE(checkpoint_op, 0);
    EXPECT_GT(worst, 0.0);
}

}  // namespace
