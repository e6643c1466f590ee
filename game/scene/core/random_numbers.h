#pragma once

namespace skr {

// The game's two random sources. Both go through the engine's entropy seam, so a seeded run
// draws the same numbers again, and every draw can be logged.

// Uniform integer in [a, b]; every call seeds a fresh generator from the random device.
int getRandom(int a, int b);
// Uniform float in [a, b) from the C library's 48-bit generator.
float rangeRandom(float a, float b);

}  // namespace skr
