#pragma once
// The plumbing of a test file system wrapped around SQLite's own: files whose first member is
// the SQLite file object and whose second points at the real file opened underneath, and a table
// of methods that hands every call on to it. A wrapper replaces the methods it watches.

#include <sqlite3.h>

#include <algorithm>

namespace skr::testing_support {

struct ForwardedFile {
    sqlite3_file base;
    sqlite3_file* real;
};

inline sqlite3_file* real_file(sqlite3_file* f) {
    return reinterpret_cast<ForwardedFile*>(f)->real;
}

inline sqlite3_io_methods forwarding_methods(const sqlite3_io_methods& r) {
    sqlite3_io_methods m = r;
    m.xClose = [](sqlite3_file* f) { return real_file(f)->pMethods->xClose(real_file(f)); };
    m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
        return real_file(f)->pMethods->xRead(real_file(f), p, n, o);
    };
    m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        return real_file(f)->pMethods->xWrite(real_file(f), p, n, o);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
        return real_file(f)->pMethods->xTruncate(real_file(f), n);
    };
    m.xSync = [](sqlite3_file* f, int flags) {
        return real_file(f)->pMethods->xSync(real_file(f), flags);
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
        return real_file(f)->pMethods->xFileSize(real_file(f), n);
    };
    m.xLock = [](sqlite3_file* f, int l) { return real_file(f)->pMethods->xLock(real_file(f), l); };
    m.xUnlock = [](sqlite3_file* f, int l) {
        return real_file(f)->pMethods->xUnlock(real_file(f), l);
    };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return real_file(f)->pMethods->xCheckReservedLock(real_file(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return real_file(f)->pMethods->xFileControl(real_file(f), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) {
        return real_file(f)->pMethods->xSectorSize(real_file(f));
    };
    m.xDeviceCharacteristics = [](sqlite3_file* f) {
        return real_file(f)->pMethods->xDeviceCharacteristics(real_file(f));
    };
    m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
        return real_file(f)->pMethods->xShmMap(real_file(f), region, size, extend, out);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return real_file(f)->pMethods->xShmLock(real_file(f), offset, n, flags);
    };
    m.xShmBarrier = [](sqlite3_file* f) { real_file(f)->pMethods->xShmBarrier(real_file(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int del) {
        return real_file(f)->pMethods->xShmUnmap(real_file(f), del);
    };
    // Memory-mapped I/O would bypass xWrite; without these SQLite falls back to it.
    m.iVersion = std::min(m.iVersion, 2);
    m.xFetch = nullptr;
    m.xUnfetch = nullptr;
    return m;
}

}  // namespace skr::testing_support
