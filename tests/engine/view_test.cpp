/*
 * Checks the arithmetic that fits a 640 x 1136 design into frames of other sizes, and the mapping
 * between frame pixels and design points. The tests build a View with make_view from a frame size
 * and a policy, then compare its scale, visible size and offset, or send points through
 * frame_to_design, design_to_frame and shows. Frame y counts down from the top and design y counts
 * up from the bottom, so the expected heights are turned over. No window or renderer is needed.
 */
#include "engine/display/view.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

TEST(ViewMath, ScaleVisibleSizeAndLetterBox) {
    struct Case {
        int w, h;
        ResolutionPolicy policy;
        float scale;
        Size visible;
        Vec2 offset;
    };
    const auto show = ResolutionPolicy::ShowAll;
    const auto fixed = ResolutionPolicy::FixedWidth;
    // Show-all takes the smaller of the two ratios. For 720 x 1280 they are 720 / 640 = 1.125 and
    // 1280 / 1136 = 1.127, so the picture is 1136 * 1.125 = 1278 pixels high and the 2 left over
    // make a bar of 1 at either end. Fixed width takes the width's ratio alone and lets the
    // visible height vary: 480 / 640 = 0.75 shows 800 / 0.75 = 1066.7 units, with no bars.
    const std::vector<Case> cases = {
        {640, 1136, show, 1, {640, 1136}, {0, 0}},
        {720, 1280, show, 1.125f, {640, 1136}, {0, 1}},
        {768, 1024, show, 1024.0f / 1136, {640, 1136}, {(768 - 640 * 1024.0f / 1136) / 2, 0}},
        {480, 800, fixed, 0.75f, {640, 800 / 0.75f}, {0, 0}},
        {600, 1024, fixed, 0.9375f, {640, 1024 / 0.9375f}, {0, 0}},
        {540, 960, fixed, 540.0f / 640, {640, 960 / (540.0f / 640)}, {0, 0}},
        // Narrower than the design's aspect: width-limited, bars above and below.
        {540, 960, show, 540.0f / 640, {640, 1136}, {0, (960 - 1136 * (540.0f / 640)) / 2}},
    };
    for (const auto& c : cases) {
        const View v = make_view(c.w, c.h, c.policy);
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        EXPECT_FLOAT_EQ(v.scale, c.scale);
        EXPECT_FLOAT_EQ(v.visible_size.width, c.visible.width);
        EXPECT_FLOAT_EQ(v.visible_size.height, c.visible.height);
        EXPECT_NEAR(v.viewport_offset.x, c.offset.x, 1e-3);
        EXPECT_NEAR(v.viewport_offset.y, c.offset.y, 1e-3);
        EXPECT_EQ(v.visible_origin, (Vec2{0, 0}));
    }
}

TEST(ViewMath, FrameToDesignFlipsYAndRemovesTheLetterBox) {
    // 768 x 1024 show-all: bars left and right.
    const View v = make_view(768, 1024, ResolutionPolicy::ShowAll);
    const float s = v.scale;
    const Vec2 top_left = v.frame_to_design(v.viewport_offset.x, 0);
    EXPECT_NEAR(top_left.x, 0, 1e-3);
    EXPECT_NEAR(top_left.y, 1136, 1e-3);
    const Vec2 bottom_right = v.frame_to_design(v.viewport_offset.x + 640 * s, 1024);
    EXPECT_NEAR(bottom_right.x, 640, 1e-3);
    EXPECT_NEAR(bottom_right.y, 0, 1e-3);
    // The frame's middle must land on the design's middle, 320 and 568, as the two bars are
    // equally wide.
    const Vec2 centre = v.frame_to_design(384, 512);
    EXPECT_NEAR(centre.x, 320, 1e-3);
    EXPECT_NEAR(centre.y, 568, 1e-3);
    // In the left bar: outside the design area.
    EXPECT_LT(v.frame_to_design(10, 512).x, 0);
}

TEST(ViewMath, ShowsTheDrawnAreaButNotTheBars) {
    struct Case {
        int w, h;
        ResolutionPolicy policy;
        Vec2 pixel;
        bool shown;
    };
    // In the 720 x 1400 cases the scale is 1.125 and the design 1278 pixels high, which leaves
    // bars of 61. Rows 40 and 1360 therefore fall in the bars, the lower one starting at row 1339.
    const auto show = ResolutionPolicy::ShowAll;
    // 1280 x 720: the design is 405.6 pixels wide between bars of 437.2.
    const std::vector<Case> cases = {
        {1280, 720, show, {640, 360}, true},
        {1280, 720, show, {438, 700}, true},
        {1280, 720, show, {436, 360}, false},
        {1280, 720, show, {844, 360}, false},
        {1280, 720, show, {10, 10}, false},
        {720, 1400, show, {360, 40}, false},
        {720, 1400, show, {360, 1360}, false},
        {720, 1400, show, {360, 700}, true},
        {480, 800, ResolutionPolicy::FixedWidth, {0, 799}, true},
    };
    for (const auto& c : cases) {
        const View v = make_view(c.w, c.h, c.policy);
        EXPECT_EQ(v.shows(v.frame_to_design(c.pixel.x, c.pixel.y)), c.shown)
            << c.w << "x" << c.h << " at " << c.pixel.x << "," << c.pixel.y;
    }
}

// The scale is 0.75, so pixel 240 is design x 320, and the top row maps to the full visible
// height, not to the design's 1136.
TEST(ViewMath, FixedWidthFrameToDesign) {
    const View v = make_view(480, 800, ResolutionPolicy::FixedWidth);
    EXPECT_EQ(v.frame_to_design(0, 800), (Vec2{0, 0}));
    const Vec2 p = v.frame_to_design(240, 0);
    EXPECT_FLOAT_EQ(p.x, 320);
    EXPECT_FLOAT_EQ(p.y, v.visible_size.height);
}

TEST(ViewMath, FrameToDesignRoundTrips) {
    struct Frame {
        int w, h;
        ResolutionPolicy policy;
    };
    const std::vector<Frame> frames = {
        {720, 1280, ResolutionPolicy::ShowAll},    {480, 800, ResolutionPolicy::FixedWidth},
        {600, 1024, ResolutionPolicy::FixedWidth}, {768, 1024, ResolutionPolicy::ShowAll},
        {540, 960, ResolutionPolicy::FixedWidth},  {540, 960, ResolutionPolicy::ShowAll}};
    // Some of these lie in a bar or off the smaller frames, such as row 933 on 480 x 800. They
    // come back unchanged only if neither direction clamps its result.
    const std::vector<Vec2> pixels = {{0, 0}, {17, 933}, {270.5f, 480}, {539, 959}};
    for (const auto& f : frames) {
        const View v = make_view(f.w, f.h, f.policy);
        for (const Vec2 px : pixels) {
            const Vec2 back = v.design_to_frame(v.frame_to_design(px.x, px.y));
            EXPECT_NEAR(back.x, px.x, 1e-3) << f.w << "x" << f.h;
            EXPECT_NEAR(back.y, px.y, 1e-3) << f.w << "x" << f.h;
        }
    }
}

}  // namespace
}  // namespace eng
