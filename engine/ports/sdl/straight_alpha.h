#pragma once

#include <cstdint>

#include "engine/render/image.h"

namespace eng {

// Lays RGBA pixels (straight alpha) over a picture at (x, y), clipped to the picture. SDL's own
// blending darkens the edges of text laid on a transparent picture; this keeps colours true.
void blend_over(Image& dst, const uint8_t* src, int src_width, int src_height, int src_pitch, int x,
                int y);

// Fills a rectangle of the picture with an opaque colour, clipped to the picture.
void fill_opaque(Image& dst, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b);

}  // namespace eng
