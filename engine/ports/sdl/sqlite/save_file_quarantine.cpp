#include "engine/ports/sdl/sqlite/save_file_quarantine.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "engine/ports/sdl/sqlite/save_file_check.h"

namespace eng::store_detail {
namespace {

bool exists(const std::string& p) {
    struct stat st;
    return lstat(p.c_str(), &st) == 0;
}

bool name_taken(const std::string& base) {
    if (exists(base)) return true;
    for (const char* suffix : kCompanionSuffixes) {
        if (exists(base + suffix)) return true;
    }
    return false;
}

}  // namespace

int rename_no_replace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot refuse atomically; checking first is the best left.
    if (exists(to)) return EEXIST;
    return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

QuarantineResult quarantine_save_file(const std::string& path) {
    for (int n = 1; n < 1000000; ++n) {
        const std::string target = path + ".unreadable-" + std::to_string(n);
        if (name_taken(target)) continue;

        // The main file goes first: if it cannot move, nothing has been disturbed.
        if (exists(path)) {
            const int err = rename_no_replace(path, target);
            if (err == EEXIST) continue;
            if (err != 0) return {false, {}, std::strerror(err)};
        }
        // A companion left behind would be replayed into the fresh save, so failing to move one
        // fails the whole move.
        for (const char* suffix : kCompanionSuffixes) {
            const std::string from = path + suffix;
            if (!exists(from)) continue;
            const int err = rename_no_replace(from, target + suffix);
            if (err != 0) return {false, target, std::strerror(err)};
        }
        return {true, target, {}};
    }
    return {false, {}, "no free name to keep it under"};
}

}  // namespace eng::store_detail
