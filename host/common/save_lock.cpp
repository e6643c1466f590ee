#include "host/common/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

namespace skr {
namespace {

std::string read_owner(int fd) {
    char buf[32] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    std::string owner = n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
    while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' ')) owner.pop_back();
    return owner.find_first_not_of("0123456789") == std::string::npos ? owner : "";
}

}  // namespace

std::string lock_save_for_life(const std::string& save_path) {
    // Descriptors stay open on purpose: the lock lasts as long as the process.
    static std::set<std::string> held;
    const std::string lock_path = save_path + ".lock";
    if (held.count(lock_path)) return "";

    // A folder that cannot be made says why (no permission, a file in the way), not what opening
    // inside it then says (that there is no such folder).
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(save_path).parent_path();
    if (!parent.empty() && !std::filesystem::create_directories(parent, ec) && ec) {
        return "Save folder " + parent.string() + " cannot be made (" + ec.message() +
               "); progress cannot be saved.";
    }
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "Save file " + save_path + " cannot be locked (" + std::strerror(errno) +
               "); progress cannot be saved.";
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        const std::string owner = read_owner(fd);
        ::close(fd);
        if (err == EWOULDBLOCK) {
            return "Save file " + save_path + " is in use by " +
                   (owner.empty() ? "another process" : "process " + owner) +
                   "; close that game first.";
        }
        return "Save file " + save_path + " cannot be locked (" + std::strerror(err) +
               "); progress cannot be saved.";
    }
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds all the same; only the message of a second instance loses the number.
    }
    held.insert(lock_path);
    return "";
}

}  // namespace skr
