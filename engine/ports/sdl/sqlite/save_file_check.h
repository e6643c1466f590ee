#pragma once

#include <string>

namespace eng::store_detail {

// What an existing path holds, decided without writing a byte to it.
struct SaveFileCheck {
    enum class State {
        Missing,       // nothing there yet
        Empty,         // zero-length, nothing worth keeping
        Valid,         // a SQLite database with our kv table that passes integrity_check
        Unreadable,    // not SQLite, a foreign database, or damaged: keep it aside
        Inaccessible,  // could not be examined (permissions, locks, I/O): leave it alone
    };
    State state = State::Missing;
    std::string reason;           // for Unreadable and Inaccessible
    bool rollback_first = false;  // a journal must be rolled back before the file can be read
};

SaveFileCheck check_save_file(const std::string& path);

// Whether a SQLite error code says the file's contents are not a usable save, rather than that
// it could not be reached (permissions, locks, I/O, a full disk).
bool is_content_error(int rc);

// The files SQLite keeps beside a database, which belong with it wherever it goes.
inline constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

}  // namespace eng::store_detail
