#include "engine/ports/sdl/pending_clear.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::PixelRect;

long area(const std::vector<PixelRect>& rs) {
    long a = 0;
    for (const PixelRect& r : rs) a += static_cast<long>(r.w) * r.h;
    return a;
}

bool inside(const PixelRect& r, const PixelRect& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
           r.y + r.h <= outer.y + outer.h;
}

// Whatever happens, each pixel of the frame is either covered, cleared once, or still pending.
TEST(PendingClear, EveryPixelIsClearedOnceUnlessCovered) {
    const PixelRect frame{0, 0, 100, 80};
    struct Step {
        bool cover;
        PixelRect area;
        long cleared;  // pixels the step must clear now
    };
    const std::vector<Step> steps = {
        {true, {0, 0, 100, 50}, 0},      // a background over the top
        {false, {10, 10, 20, 20}, 0},    // drawn over the background: nothing to clear
        {false, {90, 40, 20, 20}, 100},  // half off the frame, 10 x 10 below the background
        {false, {95, 45, 5, 20}, 25},    // half of it cleared already
        {true, {-5, 60, 50, 100}, 0},    // an opaque panel hanging off the bottom-left corner
        {false, {0, 55, 100, 10}, 700},  // a band across: what neither cover nor clear reached
    };
    eng::PendingClear pending;
    pending.start(frame);
    long cleared = 0, covered_new = 0;
    for (const Step& s : steps) {
        if (s.cover) {
            pending.covered(s.area);
            continue;
        }
        const std::vector<PixelRect> now = pending.take_under(s.area);
        for (const PixelRect& r : now) EXPECT_TRUE(inside(r, s.area));
        EXPECT_EQ(area(now), s.cleared);
        cleared += area(now);
    }
    covered_new = 100 * 50 + 45 * 20;
    const long left = area(pending.take_all());
    EXPECT_EQ(cleared + covered_new + left, 100L * 80);
    EXPECT_TRUE(pending.empty());
}

}  // namespace
