#include "engine/render/blend_row.h"

namespace eng {

namespace {

// x / 255 rounded, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t blend_pixel(uint32_t s, uint32_t d, uint32_t a) {
    const uint32_t na = 255 - a;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= div255(((s >> shift) & 255) * a + ((d >> shift) & 255) * na) << shift;
    }
    return out | (a + div255((d >> 24) * na)) << 24;
}

}  // namespace

void blend_row(uint32_t* dst, const uint32_t* src, int count, uint8_t opacity) {
    if (opacity == 0) return;
    if (opacity == 255) {
        for (int i = 0; i < count; ++i) {
            const uint32_t s = src[i];
            const uint32_t a = s >> 24;
            if (a == 255) {
                dst[i] = s;
            } else if (a != 0) {
                dst[i] = blend_pixel(s, dst[i], a);
            }
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const uint32_t s = src[i];
        const uint32_t a = div255((s >> 24) * opacity);
        if (a != 0) dst[i] = blend_pixel(s, dst[i], a);
    }
}

}  // namespace eng
