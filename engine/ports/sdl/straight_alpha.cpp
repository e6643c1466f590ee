/*
 * Draws into an RGBA image whose colours are not premultiplied by alpha, either compositing a
 * pixel block over it or filling a solid rectangle. Both clip to the image before touching pixels.
 */
#include "engine/ports/sdl/straight_alpha.h"

#include <algorithm>

namespace eng {

void blend_over(Image& dst, const uint8_t* src, int src_width, int src_height, int src_pitch, int x,
                int y) {
    // With x = -3, columns start at 0 and the source is read from 12 bytes into its row.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst.width, x + src_width), y1 = std::min(dst.height, y + src_height);
    for (int row = y0; row < y1; ++row) {
        const uint8_t* s = src + static_cast<size_t>(row - y) * src_pitch + (x0 - x) * 4;
        uint8_t* d = dst.rgba.data() + (static_cast<size_t>(row) * dst.width + x0) * 4;
        for (int col = x0; col < x1; ++col, s += 4, d += 4) {
            const int sa = s[3];
            if (sa == 0) continue;
            const int da = d[3];
            // Both cases match what the blend below would give, without its divisions.
            if (sa == 255 || da == 0) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                d[3] = static_cast<uint8_t>(sa);
                continue;
            }
            // out_a = sa + da (1 - sa); out_c = (sc sa + dc da (1 - sa)) / out_a, in 0..255 units.
            const int rest = da * (255 - sa);  // scaled by 255
            // At least 255 here, since sa is not 0, so dividing by it is defined. For sa = da =
            // 128 it is 32640 + 16256 = 48896, stored as alpha 192.
            const int out_a255 = sa * 255 + rest;
            for (int c = 0; c < 3; ++c) {
                d[c] =
                    static_cast<uint8_t>((s[c] * sa * 255 + d[c] * rest + out_a255 / 2) / out_a255);
            }
            d[3] = static_cast<uint8_t>((out_a255 + 127) / 255);
        }
    }
}

void fill_opaque(Image& dst, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    // A zero or negative w or h leaves an empty range, so nothing is filled.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst.width, x + w), y1 = std::min(dst.height, y + h);
    for (int row = y0; row < y1; ++row) {
        uint8_t* d = dst.rgba.data() + (static_cast<size_t>(row) * dst.width + x0) * 4;
        for (int col = x0; col < x1; ++col, d += 4) {
            d[0] = r;
            d[1] = g;
            d[2] = b;
            d[3] = 255;
        }
    }
}

}  // namespace eng
