#include "engine/render/blend_row.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

uint32_t pixel(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

uint32_t channel(uint32_t p, int shift) { return (p >> shift) & 255; }

// The blend worked out in real numbers, rounded once at the end.
uint32_t reference(uint32_t s, uint32_t d, uint8_t opacity) {
    const double a = std::round(channel(s, 24) * opacity / 255.0) / 255.0;
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const double v = channel(s, shift) * a + channel(d, shift) * (1 - a);
        out |= static_cast<uint32_t>(std::lround(v)) << shift;
    }
    const double alpha = 255 * a + channel(d, 24) * (1 - a);
    return out | static_cast<uint32_t>(std::lround(alpha)) << 24;
}

// Every source alpha and opacity over light and dark, opaque and see-through backgrounds, with
// colours at both ends and between: each pixel as exact arithmetic gives it, and the pixels
// beside the row left alone. The alphas come one by one and in runs (whole groups of pixels
// see-through or opaque at once), over a row whose length is no multiple of a group.
TEST(BlendRow, LaysEachPixelOverWhatIsBelowAsExactArithmeticDoes) {
    const uint32_t below[] = {pixel(255, 0, 0, 0), pixel(255, 255, 255, 255),
                              pixel(255, 30, 140, 250), pixel(0, 0, 0, 0), pixel(100, 200, 10, 60)};
    const uint32_t colours[] = {pixel(0, 255, 255, 255), pixel(0, 0, 0, 0), pixel(0, 250, 128, 3)};
    for (int run : {1, 9}) {
        for (int opacity : {255, 254, 128, 1, 0}) {
            for (uint32_t d : below) {
                for (uint32_t colour : colours) {
                    std::vector<uint32_t> src;
                    for (uint32_t a = 0; a < 256; ++a)
                        for (int k = 0; k < run; ++k) src.push_back(colour | a << 24);
                    src.pop_back();
                    std::vector<uint32_t> dst(src.size() + 2, d);
                    eng::blend_row(dst.data() + 1, src.data(), static_cast<int>(src.size()),
                                   static_cast<uint8_t>(opacity));
                    ASSERT_EQ(dst.front(), d);
                    ASSERT_EQ(dst.back(), d);
                    for (size_t i = 0; i < src.size(); ++i) {
                        ASSERT_EQ(dst[i + 1], reference(src[i], d, static_cast<uint8_t>(opacity)))
                            << "alpha " << (src[i] >> 24) << " opacity " << opacity << " over "
                            << std::hex << d << " in runs of " << run;
                    }
                }
            }
        }
    }
}

}  // namespace
