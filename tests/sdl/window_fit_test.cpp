/*
 * Checks the arithmetic that sizes and places the game window, using plain rectangles and no real
 * display. The tests cover a first portrait fit, restoring a remembered window, and choosing the
 * display a window belongs to. Expected values are exact pixels, so rounding and centring are part
 * of what is fixed here.
 */
#include "engine/ports/sdl/window_fit.h"

#include <gtest/gtest.h>

namespace {

using eng::ScreenRect;

// Compares field by field, so a failure names the coordinate that differs.
void expect_rect(const ScreenRect& got, const ScreenRect& want) {
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
}

TEST(WindowFit, TheLargestPortraitWindowInNinetyPercentOfTheUsableArea) {
    struct Case {
        const char* name;
        ScreenRect usable;
        ScreenRect want;
    };
    // Centring works from the usable area's own origin: 32 + (1048 - 943) / 2 gives row 84 below
    // the panel. When the minimum height of 480 exceeds a 400-pixel screen, the same sum gives
    // -40.
    const Case cases[] = {
        // 0.9 x 768 = 691 high, 691 x 9/16 = 388 wide, centred.
        {"a 1366x768 laptop", {0, 0, 1366, 768}, {489, 38, 388, 691}},
        {"below a 32-pixel top panel", {0, 32, 1920, 1048}, {695, 84, 530, 943}},
        {"a portrait screen is limited by its width", {0, 0, 400, 1200}, {20, 280, 360, 640}},
        {"on a second screen to the right", {1920, 0, 1280, 1024}, {2301, 51, 518, 921}},
        {"a tiny screen still gets the minimum", {0, 0, 300, 400}, {15, -40, 270, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenRect got = eng::fit_portrait(c.usable);
        expect_rect(got, c.want);
        // A height at the minimum is exempt from the ratio check; the tolerance covers rounding,
        // as 388 / 691 is 0.5615 against 0.5625.
        if (got.height > eng::kMinWindowHeight) {
            EXPECT_NEAR(static_cast<double>(got.width) / got.height, 9.0 / 16.0, 0.003);
        }
    }
}

TEST(WindowFit, ARememberedWindowKeepsItsPlaceUnlessItWouldBeLost) {
    const ScreenRect laptop{0, 0, 1366, 768};
    struct Case {
        const char* name;
        int width, height;
        std::optional<int> x, y;
        ScreenRect want;
    };
    // Centred means (1366 - 400) / 2 = 483 and (768 - 700) / 2 = 34. At x 1166, 200 of the 400
    // columns still show, so the window stays put.
    const Case cases[] = {
        {"where it was", 400, 700, 100, 50, {100, 50, 400, 700}},
        {"half off the right edge stays", 400, 700, 1166, 50, {1166, 50, 400, 700}},
        {"on a screen that is gone: centred", 400, 700, 5000, 50, {483, 34, 400, 700}},
        {"above the top: centred", 400, 700, 100, -600, {483, 34, 400, 700}},
        {"bigger than this screen: shrunk to it", 2000, 2000, 0, 0, {0, 0, 1366, 768}},
        {"smaller than the minimum: grown to it", 10, 10, 20, 30, {20, 30, 270, 480}},
        {"no position: centred", 400, 700, std::nullopt, std::nullopt, {483, 34, 400, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_rect(eng::place_window(laptop, c.width, c.height, c.x, c.y), c.want);
    }
}

TEST(WindowFit, AWindowBelongsToTheDisplayItMostlyLiesOn) {
    // A laptop with a bigger screen to its right.
    const std::vector<ScreenRect> displays{{0, 0, 1366, 768}, {1366, 0, 1920, 1080}};
    struct Case {
        const char* name;
        ScreenRect wanted;
        int want;
    };
    // The larger overlap wins, not the corner: a window from 1266 to 1666 has 100 columns on the
    // laptop and 300 on the second screen. Without any overlap the answer is display 0.
    const Case cases[] = {
        {"on the laptop", {100, 50, 400, 700}, 0},
        {"on the second screen", {2000, 100, 400, 700}, 1},
        {"across the seam, mostly on the second", {1266, 0, 400, 700}, 1},
        {"its corner on the laptop, its body on the second", {1300, 300, 400, 700}, 1},
        {"on no display", {5000, 5000, 400, 700}, 0},
        {"left of every display", {-900, 0, 400, 700}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::display_for(displays, c.wanted), c.want);
    }
    // An empty list also gives 0, so the result is not proof that such a display exists.
    EXPECT_EQ(eng::display_for({}, {0, 0, 10, 10}), 0);
}

}  // namespace
