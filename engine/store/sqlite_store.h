#pragma once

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
// commits, so every flushed write survives the process being killed at any instant. A commit
// that fails (a full disk) is tried again after a checkpoint; if it still fails the writes are
// kept in memory, readable, and committed whole by the first flush that succeeds.
class SqliteStore : public KeyValueStore {
  public:
    struct OpenResult {
        std::unique_ptr<SqliteStore> store;  // null only if even a fresh file could not be made
        std::string quarantined_to;          // non-empty when an unreadable save was moved aside
        std::string message;  // one line for the player when something was moved or failed
    };
    // Opens or creates the save at path (creating its folder). A file that is not a readable
    // Skorrath save is never overwritten: it is renamed to "<path>.unreadable-<N>" (first free N),
    // and a fresh save is started. Leftovers of a creation killed halfway are removed, so the
    // caller must hold the save's lock (no other process may be creating it).
    static OpenResult open(const std::string& path);

    ~SqliteStore() override;
    bool get_bool(const std::string& key, bool def) override;
    int64_t get_int(const std::string& key, int64_t def) override;
    std::string get_string(const std::string& key, const std::string& def) override;
    void set_bool(const std::string& key, bool v) override;
    void set_int(const std::string& key, int64_t v) override;
    void set_string(const std::string& key, const std::string& v) override;
    bool has(const std::string& key) override;
    bool saving_works() const override;

  protected:
    void commit() override;

  private:
    SqliteStore() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
