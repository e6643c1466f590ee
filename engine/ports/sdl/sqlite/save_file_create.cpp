#include "engine/ports/sdl/sqlite/save_file_create.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/ports/sdl/sqlite/save_file_check.h"
#include "engine/ports/sdl/sqlite/save_file_quarantine.h"
#include "engine/ports/sdl/sqlite/save_schema.h"

namespace eng::store_detail {
namespace {

void remove_with_companions(const std::string& path) {
    unlink(path.c_str());
    for (const char* suffix : kCompanionSuffixes) unlink((path + suffix).c_str());
}

std::string build_database(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Small pages: a save is a few hundred short rows, and every flush writes each page it
    // touched to the WAL, so 1 KiB pages make a flush write a quarter of the default.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA page_size = 1024", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    // WAL is a property of the file, so set it once here; each open checks it again.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    std::string error = rc == SQLITE_OK ? "" : (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    // Closing the last connection checkpoints the WAL into the file and deletes it, so the file
    // alone is the whole save when it is renamed.
    if (sqlite3_close(db) != SQLITE_OK && error.empty()) error = "could not close the new save";
    return error;
}

bool is_stray_temp_name(const std::string& name, const std::string& base) {
    const std::string head = base + ".new-";
    constexpr size_t kRandomPart = 6;
    if (name.size() < head.size() + kRandomPart || name.compare(0, head.size(), head) != 0) {
        return false;
    }
    for (size_t i = head.size(); i < head.size() + kRandomPart; ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    const std::string rest = name.substr(head.size() + kRandomPart);
    if (rest.empty()) return true;
    for (const char* suffix : kCompanionSuffixes) {
        if (rest == suffix) return true;
    }
    return false;
}

}  // namespace

void remove_stray_temp_files(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path p(path);
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    const std::string base = p.filename().string();
    std::error_code ec;
    std::vector<fs::path> strays;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (is_stray_temp_name(it->path().filename().string(), base)) strays.push_back(it->path());
    }
    for (const fs::path& stray : strays) unlink(stray.c_str());
}

std::string create_fresh_save(const std::string& path, bool replace_existing) {
    std::vector<char> temp(path.begin(), path.end());
    const char pattern[] = ".new-XXXXXX";  // remove_stray_temp_files knows this shape
    temp.insert(temp.end(), pattern, pattern + sizeof(pattern));  // includes the terminator
    const int fd = mkstemp(temp.data());
    if (fd < 0) return std::strerror(errno);
    close(fd);
    const std::string temp_path(temp.data());

    std::string error = build_database(temp_path);
    if (error.empty()) {
        if (replace_existing) {
            // Only a file with nothing in it is replaced; its leftover companions go with it.
            for (const char* suffix : kCompanionSuffixes) unlink((path + suffix).c_str());
            if (std::rename(temp_path.c_str(), path.c_str()) != 0) error = std::strerror(errno);
        } else if (const int err = rename_no_replace(temp_path, path); err != 0) {
            error = std::strerror(err);
        }
    }
    if (!error.empty()) remove_with_companions(temp_path);
    return error;
}

}  // namespace eng::store_detail
