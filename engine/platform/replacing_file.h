#pragma once

#include <string>

namespace eng {

// Writes a file under a name without ever following a link planted there: the bytes go to a new
// file created exclusively (O_EXCL) in the same folder, which commit() renames over the name. A
// link at the name is replaced, never written through, and a reader never sees half a file.
// Without commit() the new file is removed again.
class ReplacingFile {
  public:
    explicit ReplacingFile(std::string path);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // -1 when the new file could not be made; error() says why.
    int fd() const { return fd_; }
    // Hands the descriptor over to a writer that closes it itself (a FILE*, an SDL stream).
    int release_fd();
    const std::string& error() const { return error_; }

    bool write_all(const std::string& bytes);
    // Closes and renames into place; false with error() set if anything failed.
    bool commit();

  private:
    void fail(const std::string& what);

    std::string path_;
    std::string temp_;
    int fd_ = -1;
    bool released_ = false;
    std::string error_;
};

}  // namespace eng
