#include "engine/ports/sdl/sqlite/sqlite_store.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/platform/printable_text.h"
#include "engine/ports/sdl/sqlite/save_file_check.h"
#include "engine/ports/sdl/sqlite/save_file_create.h"
#include "engine/ports/sdl/sqlite/save_file_quarantine.h"
#include "engine/ports/sdl/sqlite/save_schema.h"
#include "engine/store/value_conversion.h"

namespace eng {

// Durability: the file is in WAL mode with synchronous=NORMAL. Writes gather in a transaction
// that flush() commits; a commit appends the changed pages to the WAL with write(2) and returns
// without fsync. Once write(2) returns the bytes belong to the kernel, so they survive this
// process being killed at any instant, and a flush costs a few microseconds instead of a disk
// round trip. A kill between commits leaves a WAL whose last frames have no commit mark, which
// SQLite ignores when it next opens the file, so the save is never half-written.
//
// A power cut loses what the kernel had not yet written out. Left to itself SQLite syncs the
// WAL only at a checkpoint, every thousand pages (minutes of play), so the store syncs the WAL
// itself once its oldest unsynced commit is kSyncDelay old: one fsync a second at most while
// the game plays, none while it idles. WAL frames carry running checksums, so whatever part of
// the unsynced tail a power cut keeps, recovery stops at the last whole commit.
namespace {

bool prepare(sqlite3* db, const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
}

}  // namespace

struct SqliteStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    bool in_transaction = false;
    std::string path;

    struct Stored {
        bool found = false;
        Type type = Type::Int;
        int64_t number = 0;
        std::string text;
    };
    struct Write {
        std::string key;
        Stored value;
    };
    // The writes of the open transaction, kept so that a failed commit loses none of them. The
    // slots are reused, so in the common case logging a write allocates nothing.
    std::vector<Write> log;
    size_t logged = 0;
    // Writes that no commit has kept yet because saving is failing (a full disk, an I/O error).
    // Reads see them through `known`, and every flush tries to commit all of them at once.
    std::map<std::string, Stored> unsaved;
    bool failing = false;
    std::string last_error;

    SqliteStore::Clock clock;
    double unsynced_since = -1;  // when the oldest commit not yet synced was made; -1: none
    bool sync_failing = false;

    ~Impl() {
        for (sqlite3_stmt* s : {select, upsert, begin, commit, rollback}) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }

    // Opens the connection and compiles the statements; SQLITE_OK or the error code.
    int open_for_writing() {
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc != SQLITE_OK) return db ? sqlite3_extended_errcode(db) : rc;
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        rc = sqlite3_exec(db,
                          "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                          // Proves the file is writable now rather than at the first lost write.
                          "BEGIN IMMEDIATE; ROLLBACK;",
                          nullptr, nullptr, nullptr);
        const bool prepared = rc == SQLITE_OK && prepare(db, store_detail::kSelectValue, &select) &&
                              prepare(db, store_detail::kUpsertValue, &upsert) &&
                              prepare(db, "BEGIN IMMEDIATE", &begin) &&
                              prepare(db, "COMMIT", &commit) && prepare(db, "ROLLBACK", &rollback);
        return prepared ? SQLITE_OK : sqlite3_extended_errcode(db);
    }

    // SQLite says "disk I/O error" for a disk with no room left for its shared-memory file; the
    // player is told what the system said.
    std::string describe(int rc) const {
        const int err = db ? sqlite3_system_errno(db) : 0;
        if ((rc & 0xff) == SQLITE_FULL || ((rc & 0xff) == SQLITE_IOERR && err == ENOSPC)) {
            return "the disk is full";
        }
        return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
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

    static const char* type_name(Type t) {
        return t == Type::Bool ? "bool" : t == Type::Int ? "int" : "text";
    }

    // Every value read or written so far, as reads must see it. The save is this process's alone
    // (it is locked) and never reloaded, so after its first read a key costs a hash lookup
    // instead of a query; the game reads some keys on every gold gain.
    std::unordered_map<std::string, Stored> known;
    const Stored missing{};

    const Stored& read(const std::string& key) {
        if (auto it = known.find(key); it != known.end()) return it->second;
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
        }
        sqlite3_reset(select);
        sqlite3_clear_bindings(select);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            report("read");
            return missing;  // not remembered: the next read asks again
        }
        return known.emplace(key, std::move(out)).first->second;
    }

    bool upsert_row(const std::string& key, const Stored& v) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, type_name(v.type), -1, SQLITE_STATIC);
        if (v.type == Type::Text) {
            sqlite3_bind_text(upsert, 3, v.text.data(), static_cast<int>(v.text.size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_int64(upsert, 3, v.number);
        }
        const bool ok = step_once(upsert);
        sqlite3_clear_bindings(upsert);
        return ok;
    }

    void write(const std::string& key, Type type, int64_t number, const std::string* text) {
        Stored& seen = known[key];
        seen.found = true;
        seen.type = type;
        seen.number = number;
        if (text) {
            seen.text.assign(*text);
        } else {
            seen.text.clear();
        }
        if (failing) {
            Stored& v = unsaved[key];
            v = Stored{true, type, number, text ? *text : std::string()};
            return;
        }
        if (logged == log.size()) log.emplace_back();
        Write& w = log[logged++];
        w.key.assign(key);
        w.value.found = true;
        w.value.type = type;
        w.value.number = number;
        if (text) {
            w.value.text.assign(*text);
        } else {
            w.value.text.clear();
        }
        if (!in_transaction) {
            in_transaction = step_once(begin);
            if (!in_transaction) {
                keep_logged_writes();
                return start_failing();
            }
        }
        if (!upsert_row(key, w.value)) {
            keep_logged_writes();
            start_failing();
        }
    }

    void roll_back() {
        if (sqlite3_get_autocommit(db) == 0) step_once(rollback);
        in_transaction = false;
    }

    // SQLite may or may not have rolled the failed transaction back; either way it is over, and
    // its writes move to `unsaved` to be tried again.
    void keep_logged_writes() {
        last_error = describe(sqlite3_extended_errcode(db));
        roll_back();
        for (size_t i = 0; i < logged; ++i) unsaved[log[i].key] = log[i].value;
        logged = 0;
    }

    void start_failing() {
        if (!failing) {
            std::fprintf(stderr,
                         "skorrath: progress is not being saved to %s (%s); the game keeps "
                         "trying at every change\n",
                         path.c_str(), last_error.c_str());
        }
        failing = true;
    }

    // Commits every unsaved write in one transaction; false leaves them unsaved.
    bool commit_unsaved() {
        bool ok = step_once(begin);
        in_transaction = ok;
        for (auto it = unsaved.begin(); ok && it != unsaved.end(); ++it) {
            ok = upsert_row(it->first, it->second);
        }
        if (ok) ok = step_once(commit);
        if (!ok) {
            last_error = describe(sqlite3_extended_errcode(db));
            roll_back();
            return false;
        }
        in_transaction = false;
        unsaved.clear();
        return true;
    }

    // Commits on the disk itself, not just in the kernel's cache.
    void sync_wal() {
        sqlite3_file* wal = nullptr;
        int rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal);
        if (rc == SQLITE_OK && wal && wal->pMethods)
            rc = wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL);
        if (rc == SQLITE_OK) {
            unsynced_since = -1;
            sync_failing = false;
            return;
        }
        if (!sync_failing) {
            std::fprintf(stderr, "skorrath: save %s could not be synced to the disk (%s)\n",
                         path.c_str(), sqlite3_errstr(rc));
        }
        sync_failing = true;
        unsynced_since = clock();  // tried again a delay later
    }

    void sync_if_due() {
        if (unsynced_since >= 0 && clock() - unsynced_since >= SqliteStore::kSyncDelay) sync_wal();
    }

    void note_commit() {
        if (unsynced_since < 0) {
            unsynced_since = clock();
        } else {
            sync_if_due();
        }
    }

    // A full disk is often only the WAL grown since the last checkpoint: copying it into the
    // file and cutting it to nothing gives the space back.
    void checkpoint() {
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }

    void commit_pending() {
        if (!failing) {
            if (!in_transaction) return;
            if (step_once(commit)) {
                in_transaction = false;
                logged = 0;
                note_commit();
                return;
            }
            keep_logged_writes();
        }
        // Once more with the space a checkpoint frees; only a second failure is told.
        checkpoint();
        if (commit_unsaved()) {
            note_commit();
            if (failing) std::fprintf(stderr, "skorrath: progress is being saved again\n");
            failing = false;
            return;
        }
        start_failing();
    }
};

namespace {

using store_detail::SaveFileCheck;

std::string cannot_save(const std::string& what) { return what + "; progress cannot be saved."; }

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

SqliteStore::OpenResult SqliteStore::open(const std::string& path, Clock clock) {
    tune_sqlite_once();
    OpenResult result;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (std::error_code ec;
        !parent.empty() && !std::filesystem::create_directories(parent, ec) && ec) {
        result.message = cannot_save("Save folder " + parent.string() + " could not be created (" +
                                     ec.message() + ")");
        return result;
    }

    store_detail::remove_stray_temp_files(path);
    SaveFileCheck check = store_detail::check_save_file(path);
    using State = SaveFileCheck::State;
    for (int attempt = 0;; ++attempt) {
        if (check.state == State::Inaccessible) {
            result.message =
                cannot_save("Save file " + path + " " + printable_excerpt(check.reason, 200));
            return result;
        }
        // Left-over journal files without their save are moved aside too: a fresh save created
        // next to them would have them replayed into it.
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
                           result.quarantined_to + ", but a new one could not be created (" +
                           error + ")";
                }
                result.message = cannot_save(what);
                return result;
            }
        }

        auto impl = std::make_unique<Impl>();
        impl->path = path;
        impl->clock = clock ? clock : [] {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
        const int rc = impl->open_for_writing();
        if (rc == SQLITE_OK) {
            result.store.reset(new SqliteStore());
            result.store->impl_ = std::move(impl);
            break;
        }
        // Damage the check could not see from a reader (it compiles what the store runs, but a
        // writer sees more): the save is kept aside as unreadable all the same, once.
        if (attempt == 0 && check.state == State::Valid && store_detail::is_content_error(rc)) {
            impl.reset();
            check = {State::Unreadable, {}};
            continue;
        }
        // SQLite's words may quote the damaged schema itself.
        result.message = cannot_save("Save file " + path + " could not be opened for writing (" +
                                     printable_excerpt(impl->describe(rc), 200) + ")");
        return result;
    }
    if (!result.quarantined_to.empty()) {
        result.message = "Save file " + path + " could not be read; kept it as " +
                         result.quarantined_to + " and started a new game.";
    }
    return result;
}

SqliteStore::~SqliteStore() {
    // Closing the last connection checkpoints the WAL, which syncs it.
    if (impl_) impl_->commit_pending();
}

bool SqliteStore::get_bool(const std::string& key, bool def) {
    const Impl::Stored& v = impl_->read(key);
    return v.found ? store_detail::read_as_bool(v.type, v.number, v.text) : def;
}

int64_t SqliteStore::get_int(const std::string& key, int64_t def) {
    const Impl::Stored& v = impl_->read(key);
    return v.found ? store_detail::read_as_int(v.type, v.number, v.text) : def;
}

std::string SqliteStore::get_string(const std::string& key, const std::string& def) {
    const Impl::Stored& v = impl_->read(key);
    return v.found ? store_detail::read_as_text(v.type, v.number, v.text) : def;
}

void SqliteStore::set_bool(const std::string& key, bool v) {
    impl_->write(key, Type::Bool, v ? 1 : 0, nullptr);
}

void SqliteStore::set_int(const std::string& key, int64_t v) {
    impl_->write(key, Type::Int, v, nullptr);
}

void SqliteStore::set_string(const std::string& key, const std::string& v) {
    impl_->write(key, Type::Text, 0, &v);
}

bool SqliteStore::has(const std::string& key) { return impl_->read(key).found; }

void SqliteStore::commit() { impl_->commit_pending(); }

bool SqliteStore::saving_works() const { return !impl_->failing; }

void SqliteStore::sync_if_due() { impl_->sync_if_due(); }

size_t SqliteStore::unsaved_count() const { return impl_->unsaved.size(); }

}  // namespace eng
