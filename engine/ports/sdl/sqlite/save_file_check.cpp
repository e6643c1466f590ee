#include "engine/ports/sdl/sqlite/save_file_check.h"

#include <sqlite3.h>
#include <strings.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/ports/sdl/sqlite/save_schema.h"

namespace eng::store_detail {
namespace {

namespace fs = std::filesystem;
using State = SaveFileCheck::State;

// Only a permission, a lock or an I/O error says nothing about the contents, so only then must
// the file stay where it is. Every other error after the file opened (not a database, damage,
// an unsupported format such as a bad schema format number, a schema that no longer compiles)
// means the contents are not a usable save. A journal that a reader may not roll back is
// neither: check_save_file lets SQLite's own recovery deal with it first.
}  // namespace

bool is_content_error(int rc) {
    switch (rc & 0xff) {
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
        case SQLITE_FULL:
        case SQLITE_PROTOCOL:
            return false;
        default:
            return true;
    }
}

namespace {

SaveFileCheck fail(sqlite3* db, int rc, const std::string& what) {
    std::string reason = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return {is_content_error(rc) ? State::Unreadable : State::Inaccessible, reason};
}

bool same_text(const unsigned char* a, const char* b) {
    return a != nullptr && strcasecmp(reinterpret_cast<const char*>(a), b) == 0;
}

// Settled by the first bytes alone, so that SQLite never gets to open such a file: opening it
// with a -wal beside it would rebuild the -shm, changing files that are to be kept as they are.
// A database is a whole number of pages, and holds at least as many as its header counts (when
// that count is current); a file that ends early has lost bytes SQLite would read as zeros,
// silently, wherever no check looks.
enum class Header { Sqlite, Other, CutShort, CannotRead };
Header read_header(const std::string& path, uintmax_t size, bool wal_beside) {
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                        'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return Header::CannotRead;
    unsigned char head[100] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.bad()) return Header::CannotRead;
    if (in.gcount() < static_cast<std::streamsize>(sizeof kMagic) ||
        std::memcmp(head, kMagic, sizeof kMagic) != 0) {
        return Header::Other;
    }
    if (in.gcount() < static_cast<std::streamsize>(sizeof head)) return Header::CutShort;
    auto be32 = [&](int at) {
        return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 |
               uint32_t{head[at + 2]} << 8 | uint32_t{head[at + 3]};
    };
    const uint32_t page =
        head[16] == 0 && head[17] == 1 ? 65536u : uint32_t{head[16]} << 8 | head[17];
    if (page < 512 || (page & (page - 1)) != 0) return Header::Other;
    if (size % page != 0) return Header::CutShort;
    // The count is current when the change counter matches the version it was written at; with
    // a WAL beside, the newest pages may live in the WAL instead.
    const bool count_current = be32(24) == be32(92);
    if (!wal_beside && count_current && uintmax_t{be32(28)} * page > size) return Header::CutShort;
    return Header::Sqlite;
}

bool any_companion_exists(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : kCompanionSuffixes) {
        if (fs::exists(path + suffix, ec)) return true;
    }
    return false;
}

// A path as the path part of a file: URI, where '?', '#' and '%' would otherwise end or change it.
std::string uri_escaped(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (c == '?' || c == '#' || c == '%' || c < 0x21 || c >= 0x7f) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

uintmax_t size_or_zero(const fs::path& p) {
    std::error_code ec;
    const uintmax_t n = fs::file_size(p, ec);
    return ec ? 0 : n;
}

// Runs a query to the end; on_row sees each row and returns false to reject the file's contents.
template <class OnRow>
SaveFileCheck run_query(sqlite3* db, const char* sql, OnRow on_row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return fail(db, rc, "cannot be read");
    SaveFileCheck result{State::Valid, {}};
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!on_row(stmt, result.reason)) {
            result.state = State::Unreadable;
            break;
        }
    }
    if (result.state == State::Valid && rc != SQLITE_DONE) result = fail(db, rc, "cannot be read");
    sqlite3_finalize(stmt);
    return result;
}

SaveFileCheck check_database(sqlite3* db) {
    bool has_kv = false;
    SaveFileCheck r =
        run_query(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'",
                  [&](sqlite3_stmt*, std::string&) {
                      has_kv = true;
                      return true;
                  });
    if (r.state != State::Valid) return r;
    if (!has_kv) return {State::Unreadable, "has no kv table"};

    // Columns in order: name, declared type, NOT NULL, primary key.
    struct Column {
        const char* name;
        const char* type;
        int notnull;
        int pk;
    };
    static constexpr Column kExpected[] = {
        {"key", "TEXT", 0, 1}, {"type", "TEXT", 1, 0}, {"value", "", 1, 0}};
    int seen = 0;
    r = run_query(db, "PRAGMA table_info(kv)", [&](sqlite3_stmt* s, std::string& reason) {
        const bool ok = seen < 3 && same_text(sqlite3_column_text(s, 1), kExpected[seen].name) &&
                        same_text(sqlite3_column_text(s, 2), kExpected[seen].type) &&
                        sqlite3_column_int(s, 3) == kExpected[seen].notnull &&
                        sqlite3_column_int(s, 5) == kExpected[seen].pk;
        ++seen;
        if (!ok) reason = "has a kv table of another shape";
        return ok;
    });
    if (r.state != State::Valid) return r;
    if (seen != 3) return {State::Unreadable, "has a kv table of another shape"};

    // Compiling what the store runs resolves every column and CHECK of the schema, which merely
    // reading the table does not.
    for (const char* sql : {kSelectValue, kUpsertValue}) {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK) return fail(db, rc, "has a damaged schema");
    }

    // The full check, not quick_check: only it compares each index with its table, and a damaged
    // key index would make saved values read as missing (gold 0) and later writes add duplicates.
    return run_query(db, "PRAGMA integrity_check", [](sqlite3_stmt* s, std::string& reason) {
        if (same_text(sqlite3_column_text(s, 0), "ok")) return true;
        const unsigned char* msg = sqlite3_column_text(s, 0);
        reason = std::string("failed its integrity check: ") +
                 (msg ? reinterpret_cast<const char*>(msg) : "unknown damage");
        return false;
    });
}

// Read-only, so that looking never changes the file (no journal replay, no header writes).
// With no journal beside it the file is the whole database, and opening it as immutable keeps
// SQLite from making a -wal and -shm next to a file that may be moved aside. With a journal the
// reader needs a -shm; one it made is removed again afterwards.
SaveFileCheck look_read_only(const std::string& path) {
    std::error_code ec;
    const bool journal_beside = any_companion_exists(path);
    bool had[std::size(kCompanionSuffixes)] = {};
    for (size_t i = 0; i < std::size(kCompanionSuffixes); ++i) {
        had[i] = fs::exists(path + kCompanionSuffixes[i], ec);
    }
    const std::string uri = "file:" + uri_escaped(fs::absolute(path, ec).string()) +
                            (journal_beside ? "?mode=ro" : "?mode=ro&immutable=1");
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (db) sqlite3_extended_result_codes(db, 1);
    SaveFileCheck result =
        rc == SQLITE_OK ? check_database(db) : fail(nullptr, rc, "cannot be opened");
    result.rollback_first = db && sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK;
    sqlite3_close_v2(db);
    for (size_t i = 0; i < std::size(kCompanionSuffixes); ++i) {
        if (!had[i]) unlink((path + kCompanionSuffixes[i]).c_str());
    }
    return result;
}

// Opens the save for writing, which makes SQLite deal with a hot journal, and reads one value of
// its header; the WAL, if any, is left for the store to open.
void roll_back_journal(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

}  // namespace

SaveFileCheck check_save_file(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        return {State::Inaccessible, "cannot be examined: " + ec.message()};
    }
    if (!fs::exists(st)) return {State::Missing, {}};
    if (!fs::is_regular_file(st)) return {State::Inaccessible, "is not a regular file"};

    // A zero-length file holds nothing, unless a journal beside it still carries its contents.
    if (size_or_zero(path) == 0 && size_or_zero(path + "-wal") == 0 &&
        size_or_zero(path + "-journal") == 0) {
        return {State::Empty, {}};
    }

    if (size_or_zero(path) > 0) {
        const Header header =
            read_header(path, size_or_zero(path), size_or_zero(path + "-wal") > 0);
        if (header == Header::CannotRead) return {State::Inaccessible, "cannot be read"};
        if (header == Header::Other) return {State::Unreadable, "is not a SQLite database"};
        if (header == Header::CutShort) return {State::Unreadable, "is cut short"};
    }

    SaveFileCheck result = look_read_only(path);
    if (result.rollback_first) {
        // A journal beside the save, which SQLite wants rolled back before anyone reads: a stray
        // or stale one it simply removes, a real one it plays back, as any program opening the
        // save for writing would. Then the save is looked at again as it now stands.
        roll_back_journal(path);
        result = look_read_only(path);
        if (result.rollback_first) {
            result.state = State::Inaccessible;
            result.reason = "has a journal that could not be rolled back";
        }
    }
    return result;
}

}  // namespace eng::store_detail
