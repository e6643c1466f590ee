#include "engine/render/resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<uint8_t> noise_picture(int w, int h, uint32_t seed) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (uint8_t& c : px) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<uint8_t>(seed >> 24);
    }
    // Runs of see-through and opaque pixels as pictures have them, beside the noise.
    for (size_t i = 3; i < px.size(); i += 4) {
        const size_t pixel = i / 4;
        if (pixel % 7 < 2) px[i] = 0;
        if (pixel % 7 == 3) px[i] = 255;
    }
    return px;
}

// A sprite's picture: the noise inside a disc that touches the right edge, and all-zero pixels
// (see-through black) around it, with whole rows of them above and below.
std::vector<uint8_t> sprite_picture(int w, int h, uint32_t seed) {
    std::vector<uint8_t> px = noise_picture(w, h, seed);
    const double cx = w * 0.6, cy = h * 0.5, r = w * 0.4;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r) {
                std::fill_n(px.begin() + (static_cast<size_t>(y) * w + x) * 4, 4, uint8_t{0});
            }
        }
    }
    return px;
}

// The filter in real numbers: where output pixel i's centre falls (to the nearest 1/256 of a
// pixel), clamped to the picture, and the two pixels around it weighed by distance, per channel.
double reference_channel(const std::vector<uint8_t>& px, int w, int h, int dw, int dh, int x, int y,
                         int c) {
    auto centre = [](int i, int out, int in) {
        const double at = std::floor(((i + 0.5) * in / out - 0.5) * 256 + 0.5) / 256;
        return std::clamp(at, 0.0, static_cast<double>(in - 1));
    };
    const double sx = centre(x, dw, w), sy = centre(y, dh, h);
    const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const double fx = sx - x0, fy = sy - y0;
    auto at = [&](int px_x, int px_y) {
        return px[(static_cast<size_t>(px_y) * w + px_x) * 4 + c];
    };
    const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
    const double bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
    return top * (1 - fy) + bottom * fy;
}

struct Case {
    const char* what;
    int w, h, dw, dh;
    eng::Color3 tint;
    eng::ByteOrder order;
    bool sprite = false;  // see-through margins, else noise all over
};

// Shrunk and grown on either side, to and from a single pixel, row lengths that are no multiple
// of the pixels filtered at once, tinted and laid out for a window, sprites with see-through
// margins: every channel within 1 of the filter worked out exactly, then tinted with SDL's
// truncation.
TEST(ResampleBilinear, EveryChannelIsWithinOneOfTheExactFilter) {
    const Case cases[] = {
        {"a monster shrunk to the window", 278, 299, 234, 252, eng::kWhite, eng::ByteOrder::Rgba},
        {"squashed for a flinch", 278, 299, 281, 235, eng::kWhite, eng::ByteOrder::Bgra},
        {"grown", 3, 2, 7, 5, eng::kWhite, eng::ByteOrder::Rgba},
        {"one pixel spread", 1, 1, 5, 3, eng::kWhite, eng::ByteOrder::Rgba},
        {"down to one pixel", 6, 5, 1, 1, eng::kWhite, eng::ByteOrder::Rgba},
        {"a row and a column", 13, 1, 9, 4, eng::kWhite, eng::ByteOrder::Bgra},
        {"shrunk far", 64, 64, 5, 7, eng::kWhite, eng::ByteOrder::Rgba},
        {"tinted", 37, 21, 30, 17, {255, 120, 0}, eng::ByteOrder::Rgba},
        {"tinted for a window", 37, 21, 43, 25, {10, 200, 254}, eng::ByteOrder::Bgra},
        {"a sprite shrunk", 61, 67, 50, 55, eng::kWhite, eng::ByteOrder::Bgra, true},
        {"a sprite grown", 23, 25, 51, 40, {200, 255, 90}, eng::ByteOrder::Rgba, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto seed = static_cast<uint32_t>(c.w * c.dh);
        const std::vector<uint8_t> px =
            c.sprite ? sprite_picture(c.w, c.h, seed) : noise_picture(c.w, c.h, seed);
        // A guard pixel past the end shows a write beyond the picture.
        std::vector<uint8_t> out(static_cast<size_t>(c.dw) * c.dh * 4 + 4, 0xA5);
        eng::resample_bilinear(px.data(), c.w, c.h, out.data(), c.dw, c.dh, c.tint, c.order);
        for (size_t k = out.size() - 4; k < out.size(); ++k) ASSERT_EQ(out[k], 0xA5);
        const uint8_t tint[4] = {c.tint.r, c.tint.g, c.tint.b, 255};
        const bool swapped = c.order == eng::ByteOrder::Bgra;
        for (int y = 0; y < c.dh; ++y) {
            for (int x = 0; x < c.dw; ++x) {
                for (int ch = 0; ch < 4; ++ch) {
                    const double exact = reference_channel(px, c.w, c.h, c.dw, c.dh, x, y, ch);
                    const int stored = swapped && ch != 1 && ch != 3 ? 2 - ch : ch;
                    const int got = out[(static_cast<size_t>(y) * c.dw + x) * 4 + stored];
                    const int lo = static_cast<int>(std::ceil(exact - 1 - 1e-9)) * tint[ch] / 255;
                    const int hi = static_cast<int>(std::floor(exact + 1 + 1e-9)) * tint[ch] / 255;
                    ASSERT_TRUE(got >= lo && got <= hi)
                        << "channel " << ch << " at " << x << "," << y << ": " << got
                        << ", exactly " << exact;
                }
            }
        }
    }
}

// At its own size a picture comes out as it went in, bit for bit.
TEST(ResampleBilinear, AtItsOwnSizeAPictureIsUnchanged) {
    for (int w : {1, 4, 11}) {
        const std::vector<uint8_t> px = noise_picture(w, 3, 7);
        std::vector<uint8_t> out(px.size());
        eng::resample_bilinear(px.data(), w, 3, out.data(), w, 3);
        EXPECT_EQ(out, px) << w << " wide";
    }
}

}  // namespace
