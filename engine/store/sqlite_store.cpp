#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/store/save_file_check.h"
#include "engine/store/save_file_create.h"
#include "engine/store/save_file_quarantine.h"
#include "engine/store/value_conversion.h"

namespace eng {

// Durability: the file is in WAL mode with synchronous=NORMAL. Writes gather in a transaction
// that flush() commits; a commit appends the changed pages to the WAL with write(2) and returns
// without fsync. Once write(2) returns the bytes belong to the kernel, so they survive this
// process being killed at any instant (only a power cut could lose the last commits, which the
// game can live with), and a flush costs a few microseconds instead of a disk round trip. A kill
// between commits leaves a WAL whose last frames have no commit mark, which SQLite ignores when
// it next opens the file, so the save is never half-written.
struct SqliteStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    bool in_transaction = false;
    std::string path;

    ~Impl() {
        for (sqlite3_stmt* s : {select, upsert, begin, commit}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }

    // Writes return nothing to the game, so a failure can only be told on the console.
    void report(const char* what) {
        std::fprintf(stderr, "skorrath: save %s failed for %s: %s\n", what, path.c_str(),
                     sqlite3_errmsg(db));
    }

    bool step_once(sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE || rc == SQLITE_ROW;
    }

    struct Stored {
        bool found = false;
        Type type = Type::Int;
        int64_t number = 0;
        std::string text;
    };

    Stored read(const std::string& key) {
        Stored out;
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        const int rc = sqlite3_step(select);
        if (rc == SQLITE_ROW) {
            out.found = true;
            const std::string type(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
            out.type = type == "bool" ? Type::Bool : type == "int" ? Type::Int : Type::Text;
            if (out.type == Type::Text) {
                const auto* p = static_cast<const char*>(sqlite3_column_blob(select, 1));
                out.text.assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(select, 1)));
            } else {
                out.number = sqlite3_column_int64(select, 1);
            }
        } else if (rc != SQLITE_DONE) {
            report("read");
        }
        sqlite3_reset(select);
        sqlite3_clear_bindings(select);
        return out;
    }

    void write(const std::string& key, const char* type, int64_t number, const std::string* text) {
        if (!in_transaction) {
            if (!step_once(begin)) return report("write");
            in_transaction = true;
        }
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, type, -1, SQLITE_STATIC);
        if (text) {
            sqlite3_bind_text(upsert, 3, text->data(), static_cast<int>(text->size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_int64(upsert, 3, number);
        }
        if (!step_once(upsert)) report("write");
        sqlite3_clear_bindings(upsert);
    }

    void commit_pending() {
        if (!in_transaction) return;
        if (!step_once(commit)) report("flush");
        // A failed COMMIT may leave the transaction open (busy) or rolled back (I/O error);
        // SQLite knows which.
        in_transaction = sqlite3_get_autocommit(db) == 0;
    }
};

namespace {

using store_detail::SaveFileCheck;

std::string cannot_save(const std::string& what) { return what + "; progress cannot be saved."; }

bool prepare(sqlite3* db, const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
}

bool any_companion_exists(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : store_detail::kCompanionSuffixes) {
        if (std::filesystem::exists(path + suffix, ec)) return true;
    }
    return false;
}

// By default each transaction makes SQLite allocate and free an ~85 KiB page-cache block; at
// the top of the heap glibc gives that back to the kernel every time, so every flush paid for
// brk calls and fresh page faults, doubling its cost. Without the block, pages come one by one
// and stay. This is process-wide and only takes effect before SQLite first initialises itself.
void tune_sqlite_once() {
    static const bool tuned = [] {
        return sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
    }();
    (void)tuned;
}

}  // namespace

SqliteStore::OpenResult SqliteStore::open(const std::string& path) {
    tune_sqlite_once();
    OpenResult result;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (std::error_code ec;
        !parent.empty() && !std::filesystem::create_directories(parent, ec) && ec) {
        result.message = cannot_save("Save folder " + parent.string() + " could not be created (" +
                                     ec.message() + ")");
        return result;
    }

    const SaveFileCheck check = store_detail::check_save_file(path);
    using State = SaveFileCheck::State;
    if (check.state == State::Inaccessible) {
        result.message = cannot_save("Save file " + path + " " + check.reason);
        return result;
    }
    // Left-over journal files without their save are moved aside too: a fresh save created next
    // to them would have them replayed into it.
    if (check.state == State::Unreadable ||
        (check.state == State::Missing && any_companion_exists(path))) {
        const store_detail::QuarantineResult moved = store_detail::quarantine_save_file(path);
        if (!moved.ok) {
            result.message = cannot_save("Save file " + path +
                                         " could not be read and could not be moved aside (" +
                                         moved.error + "); it was left as it is");
            return result;
        }
        result.quarantined_to = moved.new_path;
    }
    if (check.state != State::Valid) {
        const std::string error =
            store_detail::create_fresh_save(path, check.state == State::Empty);
        if (!error.empty()) {
            std::string what = "Save file " + path + " could not be created (" + error + ")";
            if (!result.quarantined_to.empty()) {
                what = "Save file " + path + " could not be read and was kept as " +
                       result.quarantined_to + ", but a new one could not be created (" + error +
                       ")";
            }
            result.message = cannot_save(what);
            return result;
        }
    }

    auto impl = std::make_unique<Impl>();
    impl->path = path;
    int rc = sqlite3_open_v2(path.c_str(), &impl->db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(impl->db, 1);
        sqlite3_busy_timeout(impl->db, 2000);
        rc = sqlite3_exec(impl->db,
                          "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                          // Proves the file is writable now rather than at the first lost write.
                          "BEGIN IMMEDIATE; ROLLBACK;",
                          nullptr, nullptr, nullptr);
    }
    const bool prepared =
        rc == SQLITE_OK &&
        prepare(impl->db, "SELECT type, value FROM kv WHERE key = ?1", &impl->select) &&
        prepare(impl->db,
                "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) DO "
                "UPDATE SET type = excluded.type, value = excluded.value",
                &impl->upsert) &&
        prepare(impl->db, "BEGIN IMMEDIATE", &impl->begin) &&
        prepare(impl->db, "COMMIT", &impl->commit);
    if (!prepared) {
        const std::string error = impl->db ? sqlite3_errmsg(impl->db) : sqlite3_errstr(rc);
        result.message =
            cannot_save("Save file " + path + " could not be opened for writing (" + error + ")");
        return result;
    }

    result.store.reset(new SqliteStore());
    result.store->impl_ = std::move(impl);
    if (!result.quarantined_to.empty()) {
        result.message = "Save file " + path + " could not be read; kept it as " +
                         result.quarantined_to + " and started a new game.";
    }
    return result;
}

SqliteStore::~SqliteStore() {
    if (impl_) impl_->commit_pending();
}

bool SqliteStore::get_bool(const std::string& key, bool def) {
    const Impl::Stored v = impl_->read(key);
    return v.found ? store_detail::read_as_bool(v.type, v.number, v.text) : def;
}

int64_t SqliteStore::get_int(const std::string& key, int64_t def) {
    const Impl::Stored v = impl_->read(key);
    return v.found ? store_detail::read_as_int(v.type, v.number, v.text) : def;
}

std::string SqliteStore::get_string(const std::string& key, const std::string& def) {
    const Impl::Stored v = impl_->read(key);
    return v.found ? store_detail::read_as_text(v.type, v.number, v.text) : def;
}

void SqliteStore::set_bool(const std::string& key, bool v) {
    impl_->write(key, "bool", v ? 1 : 0, nullptr);
}

void SqliteStore::set_int(const std::string& key, int64_t v) {
    impl_->write(key, "int", v, nullptr);
}

void SqliteStore::set_string(const std::string& key, const std::string& v) {
    impl_->write(key, "text", 0, &v);
}

bool SqliteStore::has(const std::string& key) { return impl_->read(key).found; }

void SqliteStore::flush() { impl_->commit_pending(); }

}  // namespace eng
