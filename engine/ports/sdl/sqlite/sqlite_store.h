#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/store/kv_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The save file: one SQLite database with
//   CREATE TABLE kv (key TEXT PRIMARY KEY,
//                    type TEXT NOT NULL CHECK (type IN ('bool','int','text')), value NOT NULL);
// bool as 0/1, int as INTEGER, text as TEXT. Writes go into an open transaction that flush()
// commits, so every flushed write survives the process being killed at any instant. Commits
// reach the disk itself (survive a power cut) at most kSyncDelay seconds later, once
// sync_if_due() or another commit sees them due. A commit that fails (a full disk) is tried
// again after a checkpoint; if it still fails the writes are kept in memory, readable, and
// committed whole by the first flush that succeeds.
class SqliteStore : public KeyValueStore {
  public:
    // Seconds on a clock that never goes back; the wall clock unless a test sets its own.
    using Clock = std::function<double()>;
    // How long a commit may stay in the kernel's cache only. Half the promised second leaves
    // the other half for the frame that notices it and for the disk itself.
    static constexpr double kSyncDelay = 0.5;

    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // null only if even a fresh file could not be made
        std::string quarantined_to;          // non-empty when an unreadable save was moved aside
        std::string message;  // one line for the player when something was moved or failed
    };
    // Opens or creates the save at path (creating its folder). A file that is not a readable
    // Skorrath save is never overwritten: it is renamed to "<path>.unreadable-<N>" (first free N),
    // and a fresh save is started. Leftovers of a creation killed halfway are removed, so the
    // caller must hold the save's lock (no other process may be creating it).
    static OpenResult open(const std::string& path, Clock clock = {});

    ~SqliteStore() override;
    bool get_bool(const std::string& key, bool def) override;
    int64_t get_int(const std::string& key, int64_t def) override;
    std::string get_string(const std::string& key, const std::string& def) override;
    void set_bool(const std::string& key, bool v) override;
    void set_int(const std::string& key, int64_t v) override;
    void set_string(const std::string& key, const std::string& v) override;
    bool has(const std::string& key) override;
    bool saving_works() const override;
    void sync_if_due() override;
    // Writes that failed to be committed and wait for a flush that succeeds.
    size_t unsaved_count() const override;

  protected:
    void commit() override;

  private:
    SqliteStore() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
