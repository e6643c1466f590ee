/*
 * Draws the game's random whole numbers and fractions from the entropy service, passing each
 * result through the draw log.
 */
#include <cstdint>
#include <random>

#include "engine/core/services.h"
#include "engine/platform/draw_log.h"
#include "engine/platform/entropy.h"
#include "game/scene/hello_world.h"

namespace skr {

int HelloWorld::getRandom(int a, int b) {
    // A fresh generator per call: no state survives between draws.
    std::mt19937 generator(eng::services().entropy->random_device());
    const uint32_t n = static_cast<uint32_t>(b) - static_cast<uint32_t>(a) + 1u;
    // The range covers all 2^32 values, so n wrapped to 0 and would divide by zero below.
    if (n == 0)
        return eng::observe_draw("getRandom", a, b,
                                 static_cast<int>(static_cast<uint32_t>(a) + generator()));
    // Equal buckets keep the draw unbiased. For 1..100 the scale is 42949672, so raw values from
    // 4294967200 up are drawn again.
    const uint32_t scale = 4294967295u / n;
    uint32_t raw;
    do {
        raw = generator();
    } while (raw >= scale * n);
    return eng::observe_draw("getRandom", a, b,
                             static_cast<int>(static_cast<uint32_t>(a) + raw / scale));
}

float HelloWorld::rangeRandom(float a, float b) {
    // Rounding to float can lift the largest draws to exactly 1, so b itself can come out.
    const float r = static_cast<float>(eng::services().entropy->lrand48()) * 0x1p-31f;
    return eng::observe_draw("rangeRandom", a, b, a + (b - a) * r);
}

}  // namespace skr
