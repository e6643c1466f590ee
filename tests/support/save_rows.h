#pragma once
// Every row of a save as `select * from kv order by key` prints them, for byte-for-byte
// comparisons of two saves.

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace skr::testing_support {

inline std::string save_rows(const std::filesystem::path& save) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "(no save at " + save.string() + ")";
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "select * from kv order by key", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (c) out += '|';
                const unsigned char* text = sqlite3_column_text(stmt, c);
                if (text) out += reinterpret_cast<const char*>(text);
            }
            out += '\n';
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

}  // namespace skr::testing_support
