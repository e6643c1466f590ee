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
    // Takes a picture decoded ahead of time (see image()); ignored when it is already here.
    void adopt(const std::string& file, ImageRef decoded);
    // Drops decoded pictures that nothing else holds any more.
    void purge_unused();
    size_t decoded_count() const { return images_.size(); }

  private:
    ImageRef placeholder(int w, int h);
    void report_missing(const std::string& file, const std::string& why);

    std::string asset_dir_;
    std::map<std::string, Size> sizes_;
    std::map<std::string, ImageRef> images_;
    std::set<std::string> reported_;
    mutable std::map<std::string, bool> localised_;  // whether a language's drawing is there
};

}  // namespace eng
