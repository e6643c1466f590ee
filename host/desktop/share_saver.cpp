/*
 * Saves a share as two files with one base name, the picture as .png and the text as .txt.
 * save_share() checks its input, makes the folder and claims both names before it writes a byte,
 * then fills the files through the open descriptors. A failure comes back as a text in error, and
 * files claimed up to then are removed.
 */
#include "host/desktop/share_saver.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace skr {
namespace {

// Refusing slashes and dots keeps the stamp from leading out of the folder.
bool plain_name_part(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    }
    return true;
}

// Claims a fresh file name by creating it exclusively, so two saves never land on one name and a
// link planted under the name is never followed. Returns the open file, or -1.
int claim(const fs::path& p) {
    return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

bool write_all(int fd, const char* data, size_t size) {
    // write() may take fewer bytes than asked, so the rest is offered again until nothing is left.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Copies the picture through the claimed descriptor; the source is not followed through a link
// either, so a planted link cannot make the game copy someone else's file.
bool copy_into(const std::string& from, int to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    char buf[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        // Zero is the end of the file and leaves ok true; a read error has just cleared it.
        if (n <= 0) break;
        if (!write_all(to, buf, static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    return ok;
}

}  // namespace

SavedShare save_share(const std::string& text, const std::string& picture_path,
                      const std::string& folder, const std::string& stamp) {
    SavedShare r;
    if (folder.empty()) {
        r.error = "no pictures folder is known (HOME is not set)";
        return r;
    }
    if (!plain_name_part(stamp)) {
        r.error = "bad file name part '" + stamp + "'";
        return r;
    }
    std::error_code ec;
    if (!fs::is_regular_file(picture_path, ec)) {
        r.error = "the share picture '" + picture_path + "' does not exist";
        return r;
    }
    fs::create_directories(folder, ec);
    // Judged by the folder being there, not by ec, so one that already existed is fine.
    if (!fs::is_directory(folder, ec)) {
        r.error = "cannot make the folder '" + folder + "'";
        return r;
    }
    fs::path picture, note;
    int picture_fd = -1, note_fd = -1;
    // note_fd is claimed last, so once it is open picture_fd is too. Stamp "a" tries
    // skorrath-share-a, then skorrath-share-a-1, up to -999.
    for (int n = 0; n < 1000 && note_fd < 0; ++n) {
        std::string base = "skorrath-share-" + stamp + (n ? "-" + std::to_string(n) : "");
        picture = fs::path(folder) / (base + ".png");
        note = fs::path(folder) / (base + ".txt");
        // symlink_status also sees a dangling link. This check spares creating a picture whose
        // note name is taken; the exclusive claim below still decides if a file appears in
        // between.
        if (fs::exists(fs::symlink_status(note, ec)) || (picture_fd = claim(picture)) < 0) continue;
        note_fd = claim(note);
        if (note_fd < 0) {
            ::close(picture_fd);
            picture_fd = -1;
            fs::remove(picture, ec);
        }
    }
    if (note_fd < 0) {
        r.error = "no free file name in '" + folder + "'";
        return r;
    }
    const std::string line = text + '\n';
    bool written =
        copy_into(picture_path, picture_fd) && write_all(note_fd, line.data(), line.size());
    // close() stands left of && so that it runs even after a failed write, and its own error
    // counts as a failed save.
    written = ::close(picture_fd) == 0 && written;
    written = ::close(note_fd) == 0 && written;
    if (!written) {
        r.error = "cannot write into '" + folder + "'";
        fs::remove(picture, ec);
        fs::remove(note, ec);
        return r;
    }
    r.ok = true;
    r.picture = picture.string();
    r.text = note.string();
    return r;
}

// Gives 15 characters, eight digits, a hyphen and six digits, which plain_name_part() accepts. Two
// saves within one second get the same stamp; the numbered names in save_share() keep them apart.
std::string local_time_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace skr
