#pragma once
// Reads one row of a save the way another program would: "type:value", or "" when the key or
// the file is missing. `vfs` picks SQLite's file system (null for its default).

#include <sqlite3.h>

#include <string>

namespace skr::testing_support {

inline std::string saved_value(const std::string& db_path, const std::string& key,
                               const char* vfs = nullptr) {
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, vfs) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT type || ':' || value FROM kv WHERE key = ?", -1, &st,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) {
                value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

}  // namespace skr::testing_support
