#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

// Swaps the first and third byte of each of `count` 4-byte pixels in place: RGBA bytes become
// BGRA and back, which on a little-endian machine turns RGBA32 into ARGB8888 (a window's usual
// texture layout) exactly, several times faster than a general format conversion.
void swap_red_blue(uint8_t* pixels, size_t count);

}  // namespace eng
