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

// Reads and writes PNG files (backed by SDL2_image). Errors come back as false / nullptr with a
// reason in *error.
ImageRef load_png(const std::string& path, std::string* error = nullptr);
// The largest side a picture may have; a bigger one is refused unread.
inline constexpr uint32_t kMaxPictureSide = 8192;
// Only the size from the header; much cheaper than decoding. false if unreadable, malformed or
// beyond kMaxPictureSide on a side.
bool read_png_size(const std::string& path, int* width, int* height);
bool save_png(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace eng
