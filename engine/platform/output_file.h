#pragma once

#include <cstddef>
#include <string>

namespace eng {

// A file written under a name the player gave (or the game's own settings file), by one rule:
//   "-"                                    standard output;
//   a FIFO or character device, also at
//   the end of a link (/dev/stdout, a
//   terminal, /dev/null, /dev/full)        written directly, so a reader sees it and a device's
//                                          own error (no space) is told;
//   the file this process has as its
//   standard output or error               written directly through that descriptor;
//   a regular file, a new name, or a link
//   to either                              a new file beside the name, synced, renamed over it,
//                                          and the folder synced: a reader never sees half a
//                                          file, a power cut leaves the old or the new one, and
//                                          a link is replaced, never written through;
//   anything else (a folder, a socket, a
//   block device, a link to one)           refused, nothing touched.
// A write that fails anywhere leaves the old file in place.
class OutputFile {
  public:
    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // False once anything failed; error() says what, in one line.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

    // Every byte is handed to the kernel before this returns.
    bool write(const void* bytes, size_t size);
    bool write(const std::string& bytes) { return write(bytes.data(), bytes.size()); }

    // For a file written whole: puts it in place (or ends the direct write); false, with
    // error(), when anything failed, and then the old file is still there.
    bool commit();

    // For a file that grows while the game runs (a recording): puts what was written so far in
    // place now; later writes land in the file under its name, one whole write at a time, so a
    // killed process leaves whole lines behind. commit() ends it.
    bool publish();

  private:
    void fail(const std::string& what, int err);
    bool sync_and_rename();

    std::string path_;
    std::string temp_;  // the new file beside the name, until it is renamed into place
    int fd_ = -1;
    bool own_fd_ = false;     // false for standard output and error, which are not closed
    bool direct_ = false;     // written where it is rather than through a new file
    bool published_ = false;  // a new file renamed into place early, still being written
    size_t written_ = 0;      // bytes that made it, for cutting a failed write back off
    std::string error_;
};

}  // namespace eng
