/*
 * Makes a uniquely named temporary folder and deletes it with its contents on destruction. dir_
 * stays empty until make succeeds, so a failed make leaves nothing to delete.
 */
#include "host/record/scratch_save.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace skr {

ScratchSave::~ScratchSave() {
    if (dir_.empty()) return;
    // With an error_code, remove_all does not throw filesystem errors out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

bool ScratchSave::make(std::string* error) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "skorrath-run-XXXXXX").string();
    // mkdtemp writes the final name over the six X's, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        if (error)
            *error =
                "cannot make a save folder under " + base.string() + ": " + std::strerror(errno);
        return false;
    }
    dir_ = name.data();
    return true;
}

}  // namespace skr
