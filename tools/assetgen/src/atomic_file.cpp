/*
 * Lets a callback write a file under a throwaway name and renames the result into place once the
 * callback returns without throwing.
 */
#include "atomic_file.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace assetgen {

void write_atomically(const std::string& path,
                      const std::function<void(const std::string&)>& write) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path final_path(path);
    std::error_code ec;
    if (final_path.has_parent_path())
        std::filesystem::create_directories(final_path.parent_path(), ec);
    // The process id separates parallel runs and the counter separates calls within one run.
    // Extending path itself keeps the file in the target's directory, since a rename cannot cross
    // filesystems.
    std::string temp = path + ".part" + std::to_string(getpid()) + "_" + std::to_string(counter++);
    try {
        write(temp);
    } catch (...) {
        std::filesystem::remove(temp, ec);
        throw;
    }
    std::filesystem::rename(temp, final_path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        throw std::runtime_error(path + ": cannot move the finished file into place");
    }
}

}  // namespace assetgen
