/*
 * Decides once, in the constructor, how bytes reach a path: straight through a descriptor, or into
 * a temporary file beside the name. write() sends bytes to whichever was chosen, and publish() and
 * commit() move a temporary file into place through sync_and_rename(). The first failure is kept
 * in error_, and from then on all three return false.
 */
#include "engine/platform/output_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace {

// Device and inode together identify a file, so different names for it, or links to it, compare
// equal.
bool same_file(const struct stat& a, int fd) {
    struct stat b;
    return fstat(fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename is only on the disk once the folder holding the name is.
int sync_folder(const std::string& path) {
    const int dir = open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno;
    const int rc = fsync(dir) == 0 ? 0 : errno;
    close(dir);
    // Some file systems cannot sync a folder; the rename stands all the same.
    return rc == EINVAL || rc == EROFS ? 0 : rc;
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    if (path_ == "-") {
        fd_ = STDOUT_FILENO;
        direct_ = true;
        return;
    }
    struct stat st;
    if (stat(path_.c_str(), &st) == 0) {
        // Checked before the file type, because standard output may be redirected to a regular
        // file: replacing that name would leave this process's other output going to the old
        // inode. own_fd_ stays false here.
        for (int standard : {STDOUT_FILENO, STDERR_FILENO}) {
            if (same_file(st, standard)) {
                fd_ = standard;
                direct_ = true;
                return;
            }
        }
        if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
            fd_ = open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (fd_ < 0) {
                fail("cannot open it", errno);
                return;
            }
            own_fd_ = true;
            direct_ = true;
            return;
        }
        if (!S_ISREG(st.st_mode)) {
            error_ = "cannot write " + path_ + ": " +
                     (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a file") +
                     ", and only a file is ever replaced";
            return;
        }
    } else if (errno != ENOENT) {
        fail("cannot look at it", errno);
        return;
    }
    // A regular file, a new name, or a link to either: the name is replaced.
    for (int attempt = 0; fd_ < 0; ++attempt) {
        temp_ = path_ + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt > 100)) {
            // Cleared so the destructor does not unlink a file this object did not create.
            temp_.clear();
            fail("cannot create a file beside it", errno);
            return;
        }
    }
    own_fd_ = true;
}

OutputFile::~OutputFile() {
    if (own_fd_ && fd_ >= 0) close(fd_);
    if (!temp_.empty()) unlink(temp_.c_str());
}

void OutputFile::fail(const std::string& what, int err) {
    if (error_.empty())
        error_ = "cannot write " + path_ + ": " + what + " (" + std::strerror(err) + ")";
}

bool OutputFile::write(const void* bytes, size_t size) {
    if (!ok() || fd_ < 0) return false;
    const char* p = static_cast<const char*>(bytes);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, p + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : ENOSPC;
            // A file that grows under its name keeps only whole writes.
            if (published_) (void)!ftruncate(fd_, static_cast<off_t>(written_));
            fail("write failed", err);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Counts whole calls only: after 100 bytes, a 50-byte call that fails 20 bytes in leaves this
    // at 100, the length a published file is cut back to.
    written_ += size;
    return true;
}

bool OutputFile::sync_and_rename() {
    // The data must reach the disk before the name does, or a power cut could leave the name on
    // incomplete contents.
    if (fsync(fd_) != 0) {
        fail("cannot sync it to the disk", errno);
        return false;
    }
    if (rename(temp_.c_str(), path_.c_str()) != 0) {
        fail("cannot put it in place", errno);
        return false;
    }
    temp_.clear();
    if (const int err = sync_folder(path_); err != 0) {
        fail("cannot sync its folder", err);
        return false;
    }
    return true;
}

bool OutputFile::publish() {
    if (!ok() || direct_) return ok();
    if (!sync_and_rename()) return false;
    // The descriptor follows the file through the rename, so later writes need no reopening, and
    // neither a second publish() nor commit() renames again.
    direct_ = true;
    published_ = true;
    return true;
}

bool OutputFile::commit() {
    if (!ok() || fd_ < 0) return false;
    if (!direct_ && !sync_and_rename()) return false;
    // The sync done by publish() covered only the bytes written before it.
    if (published_ && fsync(fd_) != 0) {
        fail("cannot sync it to the disk", errno);
        return false;
    }
    if (own_fd_) {
        const int rc = close(fd_);
        // Reset even when close() fails, so the destructor does not close the same number twice.
        fd_ = -1;
        if (rc != 0) {
            fail("close failed", errno);
            return false;
        }
    }
    return true;
}

}  // namespace eng
