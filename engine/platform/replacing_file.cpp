/*
 * Builds new content in a temporary file beside the target and swaps it in with a rename. The
 * constructor opens the temporary, write_all or an outside writer fills it, and commit closes and
 * renames it. A failure recorded in error_ blocks commit, so the old file stays in place.
 */
#include "engine/platform/replacing_file.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace eng {

// For save.dat the template is save.dat.tmp-XXXXXX, whose last six characters mkstemp fills in
// place. On failure temp_ stays empty, so the destructor has nothing to unlink.
ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
    std::vector<char> name(path_.begin(), path_.end());
    const char pattern[] = ".tmp-XXXXXX";
    name.insert(name.end(), pattern, pattern + sizeof pattern);  // with the terminator
    fd_ = mkstemp(name.data());
    if (fd_ < 0) {
        fail("cannot create a file beside it");
        return;
    }
    temp_ = name.data();
    // mkstemp makes the file private; the finished file is an ordinary one.
    fchmod(fd_, 0644);
}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0 && !released_) close(fd_);
    if (!temp_.empty()) unlink(temp_.c_str());
}

// The new owner must close the descriptor before commit(), which then only renames; bytes still
// buffered would otherwise miss the swap.
int ReplacingFile::release_fd() {
    released_ = true;
    return fd_;
}

void ReplacingFile::fail(const std::string& what) {
    if (error_.empty())
        error_ = "cannot write " + path_ + ": " + what + " (" + std::strerror(errno) + ")";
}

bool ReplacingFile::write_all(const std::string& bytes) {
    if (fd_ < 0 || released_) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail("write failed");
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReplacingFile::commit() {
    if (temp_.empty() || !error_.empty()) return false;
    if (!released_) {
        const int rc = close(fd_);
        // Cleared whatever close returned, so the destructor cannot close a number that may since
        // belong to another file.
        fd_ = -1;
        if (rc != 0) {
            fail("close failed");
            return false;
        }
    }
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        fail("rename failed");
        return false;
    }
    temp_.clear();
    return true;
}

}  // namespace eng
