#pragma once

#include <string>

namespace eng::store_detail {

struct QuarantineResult {
    bool ok = false;
    std::string new_path;  // "<path>.unreadable-<N>", the first N from 1 with no file of that name
    std::string error;
};

// Moves the file at path, and whichever of its SQLite companions exist, aside under
// "<path>.unreadable-<N>" without ever replacing an existing file. Bytes are never touched.
QuarantineResult quarantine_save_file(const std::string& path);

// Renames from -> to, failing with EEXIST rather than replacing an existing file. Returns 0 or an
// errno value.
int rename_no_replace(const std::string& from, const std::string& to);

}  // namespace eng::store_detail
