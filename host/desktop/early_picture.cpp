#include "host/desktop/early_picture.h"

#include "engine/assets/picture_cache.h"

namespace skr {

EarlyPicture::EarlyPicture(const std::string& asset_dir, std::string file)
    : file_(std::move(file)) {
    const std::string path = asset_dir + "/" + file_;
    decoded_ = std::async(std::launch::async, [path]() -> eng::ImageRef {
        // The header first, as the cache does, so that a forged size never reaches the decoder.
        int w = 0, h = 0;
        return eng::read_png_size(path, &w, &h) ? eng::load_png(path) : nullptr;
    });
}

EarlyPicture::~EarlyPicture() {
    if (decoded_.valid()) decoded_.wait();
}

void EarlyPicture::hand_to(eng::PictureCache& cache) {
    if (decoded_.valid()) cache.adopt(file_, decoded_.get());
}

}  // namespace skr
