#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Pixels in memory: RGBA, 8 bits a channel, straight alpha, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
};
using ImageRef = std::shared_ptr<const Image>;

// A size on both sides and the pixels for all of it: what an encoder may be given.
inline bool is_well_formed(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4;
}

// Reads and writes PNG files (libpng). Errors come back as false / nullptr with
// a reason in *error. Reading may run on any thread.
ImageRef load_png(const std::string& path, std::string* error = nullptr);
// The largest side a picture may have; a bigger one is refused unread.
inline constexpr uint32_t kMaxPictureSide = 8192;
// Only the size from the header; much cheaper than decoding. false if unreadable, malformed or
// beyond kMaxPictureSide on a side.
bool read_png_size(const std::string& path, int* width, int* height);
bool save_png(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace eng
