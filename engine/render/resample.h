#pragma once

#include <cstdint>

#include "engine/core/geometry.h"

namespace eng {

// How the channels of a resampled pixel are laid out in memory.
enum class ByteOrder : uint8_t {
    Rgba,
    Bgra,  // red and blue swapped: ARGB8888, a window's usual layout, on a little-endian machine
};

// Resamples a straight-alpha RGBA picture (`width` x `height`, rows packed) to `out_width` x
// `out_height` into `out` (rows packed) by bilinear filtering with pixel centres lined up, as a
// GPU samples a texture: each channel is weighed on its own, and beyond the edges the edge
// pixels repeat. Positions are resolved to 1/256 of a source pixel, and every output channel is
// within 1 of the exact filter. `tint` is then multiplied into red, green and blue (c * t / 255,
// truncated, as SDL modulates colour), and `order` says how the result is laid out.
void resample_bilinear(const uint8_t* rgba, int width, int height, uint8_t* out, int out_width,
                       int out_height, Color3 tint = kWhite, ByteOrder order = ByteOrder::Rgba);

}  // namespace eng
