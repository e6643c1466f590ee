// The bars beside the play area of a frame of another aspect (a laptop screen, a 4:3 window)
// show the world the player is in, softened and darkened, instead of black; the play area itself
// keeps its edges. A phone taller than the game shows its sky up to the top, not black.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art/gallery_states.h"
#include "engine/render/image.h"
#include "support/binary_run.h"

namespace art {
namespace {

namespace ts = skr::testing_support;

struct Mean {
    double r = 0, g = 0, b = 0;
};

Mean mean_of(const eng::Image& image, int x0, int y0, int x1, int y1) {
    Mean m;
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
            m.r += p[0];
            m.g += p[1];
            m.b += p[2];
            ++n;
        }
    if (n) m = {m.r / n, m.g / n, m.b / n};
    return m;
}

double distance(const Mean& a, const Mean& b) {
    return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

// The gallery state's screenshot at that frame size; nullptr, with the failure reported, if it
// could not be made.
eng::ImageRef screenshot_of(const std::string& name, int width, int height) {
    const auto states = load_gallery_states(SKORRATH_SOURCE_DIR "/tools/gallery/states.txt");
    auto state = std::find_if(states.begin(), states.end(),
                              [&](const GalleryState& s) { return s.name == name; });
    if (state == states.end()) {
        ADD_FAILURE() << "no gallery state " << name;
        return nullptr;
    }
    ts::TestDir dir("skorrath_letterbox");
    if (!run_gallery_state(*state, width, height, dir.path(), true)) {
        ADD_FAILURE() << name << " did not run at " << width << "x" << height;
        return nullptr;
    }
    std::string error;
    eng::ImageRef shot = eng::load_png((dir.path() / (name + ".png")).string(), &error);
    if (!shot) ADD_FAILURE() << error;
    return shot;
}

struct BarsCase {
    const char* state;
    int width, height;
    const char* world;        // the world picture the state plays in
    const char* other_world;  // one it does not
};

class LetterboxTest : public ::testing::TestWithParam<BarsCase> {};

TEST_P(LetterboxTest, BarsShowTheCurrentWorldDarkened) {
    const BarsCase& c = GetParam();
    const eng::ImageRef shot = screenshot_of(c.state, c.width, c.height);
    ASSERT_TRUE(shot);

    const FrameMapping frame(c.width, c.height);
    const int bar = static_cast<int>(std::floor(frame.left));
    ASSERT_GE(bar, 8) << "this frame has no bars to look at";
    const Mean left = mean_of(*shot, 0, 0, bar - 1, shot->height);
    const Mean right = mean_of(*shot, shot->width - bar + 1, 0, shot->width, shot->height);
    for (const Mean& side : {left, right}) {
        EXPECT_GT(side.r + side.g + side.b, 3 * 12.0) << "a bar is black";
    }

    // The bars carry the world's own colours, darker: closer to its picture than to another
    // world's, and darker than the play area's background.
    auto picture_mean = [&](const std::string& name) {
        const eng::ImageRef p = eng::load_png(std::string(SKORRATH_ASSET_DIR) + "/" + name);
        EXPECT_TRUE(p) << name;
        return p ? mean_of(*p, 0, 0, p->width, p->height) : Mean{};
    };
    const Mean bars{(left.r + right.r) / 2, (left.g + right.g) / 2, (left.b + right.b) / 2};
    const Mean own = picture_mean(c.world), other = picture_mean(c.other_world);
    // compare hues: each colour scaled to the same brightness
    auto hue = [](const Mean& m) {
        const double sum = std::max(1.0, m.r + m.g + m.b);
        return Mean{m.r / sum * 255, m.g / sum * 255, m.b / sum * 255};
    };
    EXPECT_LT(distance(hue(bars), hue(own)), distance(hue(bars), hue(other)))
        << "the bars do not look like " << c.world;
    EXPECT_LT(bars.r + bars.g + bars.b, own.r + own.g + own.b) << "the bars are not darkened";

    // The play area's edge is the world's picture, not the bars' blur.
    const Mean edge = mean_of(*shot, bar + 1, shot->height / 4, bar + 4, shot->height / 2);
    EXPECT_GT(distance(edge, left), 5.0) << "the play area's edge is lost in the bar";
}

INSTANTIATE_TEST_SUITE_P(
    WideFrames, LetterboxTest,
    ::testing::Values(BarsCase{"main", 1366, 768, "world02.png", "world05.png"},
                      BarsCase{"boss_53", 1366, 768, "world05.png", "world02.png"},
                      BarsCase{"boss_53", 768, 1024, "world05.png", "world03.png"}),
    [](const auto& info) {
        return std::string(info.param.state) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

struct TallCase {
    const char* state;
    int width, height;
};

class TallPhoneTest : public ::testing::TestWithParam<TallCase> {};

TEST_P(TallPhoneTest, TheSkyReachesTheTopOfTheScreen) {
    const TallCase& c = GetParam();
    const eng::ImageRef shot = screenshot_of(c.state, c.width, c.height);
    ASSERT_TRUE(shot);

    // The labels and bars up there are small: a row mostly black is the clear colour showing.
    for (int y = 0; y < shot->height / 4; ++y) {
        int black = 0;
        for (int x = 0; x < shot->width; ++x) {
            const uint8_t* p = &shot->rgba[(size_t(y) * shot->width + x) * 4];
            black += p[0] + p[1] + p[2] < 3 * 12;
        }
        ASSERT_LT(black, shot->width / 2) << "row " << y << " is black";
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, TallPhoneTest,
                         ::testing::Values(TallCase{"main", 390, 844},
                                           TallCase{"boss_33", 360, 800}),
                         [](const auto& info) {
                             return std::string(info.param.state) + "_" +
                                    std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace art
