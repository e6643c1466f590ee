/*
 * Saves a share as a picture and a text note with matching names in one folder. save_share checks
 * its input, makes the folder, reserves both names and only then fills them. Failures come back in
 * the result's error, and a failed write removes both files.
 */
#include "host/share_saver.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace skr {
namespace {

// With no slash or dot allowed, the stamp cannot lead the file name out of the folder.
bool plain_name_part(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    }
    return true;
}

// Claims a fresh file name by creating it exclusively, so two saves never land on one name.
bool claim(const fs::path& p) {
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    ::close(fd);
    return true;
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
    if (!fs::is_directory(folder, ec)) {
        r.error = "cannot make the folder '" + folder + "'";
        return r;
    }
    fs::path picture, note;
    bool found = false;
    // Tries the plain stamp first, then the endings -1 to -999.
    for (int n = 0; n < 1000 && !found; ++n) {
        std::string base = "skorrath-share-" + stamp + (n ? "-" + std::to_string(n) : "");
        picture = fs::path(folder) / (base + ".png");
        note = fs::path(folder) / (base + ".txt");
        if (fs::exists(note, ec) || !claim(picture)) continue;
        found = claim(note);
        // The note's name was taken after the check above, so the picture's is given back and the
        // pair stays matched.
        if (!found) fs::remove(picture, ec);
    }
    if (!found) {
        r.error = "no free file name in '" + folder + "'";
        return r;
    }
    // The target already exists as the empty file claim made, so the copy must be allowed to
    // overwrite it.
    fs::copy_file(picture_path, picture, fs::copy_options::overwrite_existing, ec);
    std::ofstream out(note, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    // Closed before the test below, because a full disk may show only when the buffer is flushed.
    out.close();
    if (ec || !out) {
        // The message is built before the removals, which reuse ec.
        r.error = "cannot write into '" + folder + "'" + (ec ? ": " + ec.message() : "");
        fs::remove(picture, ec);
        fs::remove(note, ec);
        return r;
    }
    r.ok = true;
    r.picture = picture.string();
    r.text = note.string();
    return r;
}

// Digits and one hyphen, which plain_name_part accepts.
std::string local_time_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace skr
