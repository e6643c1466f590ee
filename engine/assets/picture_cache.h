#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/geometry.h"
#include "engine/render/image.h"

namespace eng {

// Finds pictures by name under the asset folder. size_of() reads only the PNG header (layout needs
// sizes even when nothing is drawn); image() decodes on first use. A missing or unreadable picture
// is named once on stderr, gets a 64 x 64 placeholder size, and image() returns a visible
// placeholder (magenta and black squares) of the size asked for. While a caption language is set,
// a picture under locale/LANGUAGE/ of the folder is taken before the one of the same name.
class PictureCache {
  public:
    explicit PictureCache(std::string asset_dir);
    const std::string& asset_dir() const { return asset_dir_; }
    std::string path_of(const std::string& file) const;

    bool exists(const std::string& file);
    Size size_of(const std::string& file);
    ImageRef image(const std::string& file);
    // Takes a picture decoded ahead of time (see image()); ignored when it is already here. It
    // outlives the purges until image() has handed it out once: decoded for a frame that has not
    // been drawn yet, it would otherwise be dropped unused and decoded again.
    void adopt(const std::string& file, ImageRef decoded);
    // Drops decoded pictures that nothing else holds any more.
    void purge_unused();
    // The same, called once a frame: large pictures go at once, small ones (cheap to keep, and
    // often back soon: a coin, a chest) once kSmallPurges calls in a row found them unheld.
    void purge_idle();
    static constexpr size_t kLargeBytes = 1 << 20;
    static constexpr int kSmallPurges = 120;
    size_t decoded_count() const { return images_.size(); }
    bool decoded(const std::string& file) const { return images_.count(file) != 0; }

  private:
    ImageRef placeholder(int w, int h);
    void report_missing(const std::string& file, const std::string& why);

    std::string asset_dir_;
    std::map<std::string, Size> sizes_;
    struct Decoded {
        ImageRef image;
        int unheld = 0;          // small pictures: purges in a row found unheld
        bool unclaimed = false;  // adopted and not yet asked for
    };
    // With what the purges need beside each picture: they look at every one each frame.
    std::map<std::string, Decoded> images_;
    std::set<std::string> reported_;
    mutable std::map<std::string, bool> localised_;  // whether a language's drawing is there
};

}  // namespace eng
