/*
 * Puts a thin wrapper between SQLite and its default file system: open places a small header in
 * front of the real file handle and hands SQLite a method table that forwards to the real one.
 * Only writes can be refused, when their growth would take the summed size of the open files past
 * the quota. A connection picks its file system when it opens, so install must run before the
 * database is opened. The quota, the file list and the count of refused writes are shared by the
 * whole process, so a test that sets a quota has to lift it again.
 */
#pragma once
// SQLite's own file system with a quota, for tests of a full disk: once the files opened through
// it would grow past the quota, writes fail with SQLITE_FULL, as on a disk with no room left.
// Shrinking files (a checkpoint cutting the WAL) gives the room back.

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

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
    struct File {
        // Must stay the first member: SQLite passes around a pointer to it, which is cast back to
        // File.
        sqlite3_file base;
        sqlite3_file* real;
    };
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
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static int64_t size_of(File* f) {
        sqlite3_int64 n = 0;
        // A file that is not open, or whose size cannot be read, counts as 0.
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
        m = r;
        m.xClose = [](sqlite3_file* f) {
            auto& files = state().open_files;
            // Taken off the list before the real close, so used no longer asks a closed handle for
            // its size.
            files.erase(std::remove(files.begin(), files.end(), reinterpret_cast<File*>(f)),
                        files.end());
            return real(f)->pMethods->xClose(real(f));
        };
        m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
            return real(f)->pMethods->xRead(real(f), p, n, o);
        };
        m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
            State& s = state();
            const int64_t now = size_of(reinterpret_cast<File*>(f));
            const int64_t end = o + n;
            // Only growth counts, so overwriting existing bytes passes even on a full disk. With a
            // quota of 100, 90 used and a 40-byte file, a write ending at 45 makes 95 and passes,
            // while one ending at 60 makes 110 and is refused. Landing exactly on the quota is
            // allowed.
            if (s.quota >= 0 && end > now && used() + (end - now) > s.quota) {
                ++s.full_writes;
                return SQLITE_FULL;
            }
            return real(f)->pMethods->xWrite(real(f), p, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return real(f)->pMethods->xTruncate(real(f), n);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            return real(f)->pMethods->xSync(real(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return real(f)->pMethods->xFileSize(real(f), n);
        };
        m.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        // The shared memory of the WAL index is requested here and not through open, so it does
        // not count towards the quota.
        m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int del) {
            return real(f)->pMethods->xShmUnmap(real(f), del);
        };
        // Memory-mapped I/O would bypass xWrite's check; without these SQLite falls back to it.
        m.iVersion = 2;
        // Version 2 still covers the xShm methods that WAL mode needs; the two fetch methods
        // belong to version 3.
        m.xFetch = nullptr;
        m.xUnfetch = nullptr;
    }
};

}  // namespace store_test
