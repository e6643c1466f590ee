/*
 * Draws random integers and floats from the entropy service and reports each through observe_draw.
 */
#include "game/scene/core/random_numbers.h"

#include <cstdint>

#include "engine/core/services.h"
#include "engine/platform/draw_log.h"
#include "engine/platform/entropy.h"
#include "engine/platform/fresh_mt19937.h"

namespace skr {

int getRandom(int a, int b) {
    // A fresh MT19937 per call: no state survives between draws.
    eng::FreshMt19937 generator(eng::services().entropy->random_device());
    const uint32_t n = static_cast<uint32_t>(b) - static_cast<uint32_t>(a) + 1u;
    // The count wraps to 0 only for the full int range, where the division below would fail.
    if (n == 0)
        return eng::observe_draw("getRandom", a, b,
                                 static_cast<int>(static_cast<uint32_t>(a) + generator()));
    // Raw values from scale * n upwards are redrawn to keep the odds equal: for getRandom(1, 3)
    // scale is 1431655765, so only 4294967295 is rejected.
    const uint32_t scale = 4294967295u / n;
    uint32_t raw;
    do {
        raw = generator();
    } while (raw >= scale * n);
    return eng::observe_draw("getRandom", a, b,
                             static_cast<int>(static_cast<uint32_t>(a) + raw / scale));
}

float rangeRandom(float a, float b) {
    const float r = static_cast<float>(eng::services().entropy->lrand48()) * 0x1p-31f;
    return eng::observe_draw("rangeRandom", a, b, a + (b - a) * r);
}

}  // namespace skr
