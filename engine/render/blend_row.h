#pragma once

#include <cstdint>

namespace eng {

// Lays `count` straight-alpha pixels over a row of the same 32-bit layout, alpha in the top byte
// (ARGB8888 and RGBA32 alike): out = src * a + dst * (1 - a) per channel, a = src alpha scaled by
// `opacity` (0..255), rounded to the nearest. Transparent pixels leave the row as it is and opaque
// ones replace it, so the see-through margins and solid middles of pictures cost next to nothing.
void blend_row(uint32_t* dst, const uint32_t* src, int count, uint8_t opacity);

}  // namespace eng
