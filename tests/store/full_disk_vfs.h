#pragma once
// SQLite's own file system with a quota, for tests of a full disk: once the files opened through
// it would grow past the quota, writes fail with SQLITE_FULL, as on a disk with no room left.
// Shrinking files (a checkpoint cutting the WAL) gives the room back.

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/forwarding_vfs.h"

namespace store_test {

class FullDiskVfs {
  public:
    // Registers the wrapper as SQLite's default file system, once per process.
    static void install() {
        // The static makes later calls do nothing. A second registration would find this wrapper
        // as the default, and open would then call itself without end.
        static const bool done = [] {
            State& s = state();
            s.real = sqlite3_vfs_find(nullptr);
            // Copying the real table keeps its other entries, such as deleting files and telling
            // the time; only the name, the handle size and xOpen change.
            s.vfs = *s.real;
            s.vfs.zName = "full-disk-test";
            // SQLite allocates this many bytes per file, so it must hold our header and the real
            // handle behind it.
            s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
            s.vfs.xOpen = &open;
            return sqlite3_vfs_register(&s.vfs, 1) == SQLITE_OK;
        }();
        (void)done;
    }
    // Bytes all files open through the wrapper may hold together; negative for no limit.
    static void set_quota(int64_t bytes) { state().quota = bytes; }
    // Asks for the current sizes on every call instead of keeping a tally, so a truncated or
    // closed file frees its room at once.
    static int64_t used() {
        int64_t total = 0;
        for (File* f : state().open_files) total += size_of(f);
        return total;
    }
    // Counts up for the life of the process and is not reset by set_quota.
    static int full_writes() { return state().full_writes; }

  private:
    using File = skr::testing_support::ForwardedFile;
    struct State {
        sqlite3_vfs* real = nullptr;
        sqlite3_vfs vfs{};
        sqlite3_io_methods methods{};
        int64_t quota = -1;
        std::vector<File*> open_files;
        int full_writes = 0;
    };
    static State& state() {
        static State s;
        return s;
    }
    static sqlite3_file* real(sqlite3_file* f) { return skr::testing_support::real_file(f); }
    static int64_t size_of(File* f) {
        sqlite3_int64 n = 0;
        return f->real->pMethods && f->real->pMethods->xFileSize(f->real, &n) == SQLITE_OK ? n : 0;
    }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
        State& s = state();
        File* f = reinterpret_cast<File*>(file);
        // The real handle starts right behind the header, in the extra bytes asked for through
        // szOsFile.
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        const int rc = s.real->xOpen(s.real, name, f->real, flags, out_flags);
        if (rc != SQLITE_OK || !f->real->pMethods) {
            // SQLite calls xClose after a failed open if pMethods is set, so null keeps it away
            // from a file that was never listed.
            f->base.pMethods = nullptr;
            return rc;
        }
        // One table serves all files, built at the first successful open; version 0 marks it as
        // not yet built. Each forwarder looks up the real methods of its own file.
        if (s.methods.iVersion == 0) build_methods(*f->real->pMethods);
        f->base.pMethods = &s.methods;
        s.open_files.push_back(f);
        return SQLITE_OK;
    }

    static void build_methods(const sqlite3_io_methods& r) {
        sqlite3_io_methods& m = state().methods;
        m = skr::testing_support::forwarding_methods(r);
        m.xClose = [](sqlite3_file* f) {
            auto& files = state().open_files;
            files.erase(std::remove(files.begin(), files.end(), reinterpret_cast<File*>(f)),
                        files.end());
            return real(f)->pMethods->xClose(real(f));
        };
        m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            State& s = state();
            const int64_t now = size_of(reinterpret_cast<File*>(f));
            const int64_t end = o + n;
            if (s.quota >= 0 && end > now && used() + (end - now) > s.quota) {
                ++s.full_writes;
                return SQLITE_FULL;
            }
            return real(f)->pMethods->xWrite(real(f), p, n, o);
        };
    }
};

}  // namespace store_test
