#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/render/image.h"

namespace eng {

// The size sits in the first chunk, which must be IHDR: 8 bytes of signature, then the chunk's
// length (13), "IHDR", width and height as big-endian 32-bit numbers.
bool read_png_size(const std::string& path, int* width, int* height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    uint8_t head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    auto be32 = [](const uint8_t* p) {
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
    };
    if (std::memcmp(head, kSignature, 8) != 0 || be32(head + 8) != 13 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return false;
    const uint32_t w = be32(head + 16), h = be32(head + 20);
    // A side of zero is invalid; one beyond the bound would only ever be a forged header asking
    // for gigabytes.
    if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    if (width) *width = static_cast<int>(w);
    if (height) *height = static_cast<int>(h);
    return true;
}

}  // namespace eng
