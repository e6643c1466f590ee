#pragma once

#include <future>
#include <string>

#include "engine/render/image.h"

namespace eng {
class PictureCache;
}

namespace skr {

// Decodes the picture the first frame shows on a thread of its own while the window opens (most
// of which is waiting on the display server), for the picture cache to take before the scene
// asks for it.
class EarlyPicture {
  public:
    EarlyPicture(const std::string& asset_dir, std::string file);
    ~EarlyPicture();
    // Waits for the decoding; a picture that could not be read is left to the cache to report.
    void hand_to(eng::PictureCache& cache);

  private:
    std::string file_;
    std::future<eng::ImageRef> decoded_;
};

}  // namespace skr
