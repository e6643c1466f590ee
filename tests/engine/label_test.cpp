/*
 * Checks how a label gets its size, places its text and plate, and decides when to make a new
 * picture of its glyphs. Most tests put a fake text engine into the shared services before
 * creating the label, since that is where the label finds it; without one the size is an estimate.
 * Changing the label leads to a measurement by the fake, and visiting it draws into a recording
 * renderer, whose calls hold the final rectangles and opacities. The styles and the counter kept
 * by the fake show what was asked of it and how often.
 */
#include "engine/core/label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/services.h"
#include "engine/text/text_engine.h"
#include "engine_fixture.h"
#include "recording_renderer.h"

namespace eng {
namespace {

using testing::EngineTest;

// Every glyph 10 x 20 units; remembers what it was asked.
class FakeText : public TextEngine {
  public:
    // Width counts bytes, not glyphs, and style.scale is left out, so the design size of abc is 30
    // x 20 whatever the scale. The scale is applied in rasterise.
    Size measure(const std::string& text, const TextStyle& style) override {
        last = style;
        return {10.0f * static_cast<float>(text.size()), 20};
    }
    ImageRef rasterise(const std::string& text, const TextStyle& style, Color3 color,
                       Color3) override {
        ++rasterised;
        last_color = color;
        last_raster = style;
        auto img = std::make_shared<Image>();
        // At scale 0.6 the text abc becomes 18 x 12 pixels. Rounding instead of cutting keeps a
        // float product just under a whole number from losing a pixel.
        img->width = static_cast<int>(std::lround(10 * style.scale * text.size()));
        img->height = static_cast<int>(std::lround(20 * style.scale));
        img->rgba.assign(static_cast<size_t>(img->width) * img->height * 4, 255);
        return img;
    }
    TextStyle last;
    TextStyle last_raster;
    Color3 last_color;
    int rasterised = 0;
};

class Labels : public EngineTest {};

TEST_F(Labels, EstimatesWithoutATextEngine) {
    struct Case {
        std::string text;
        float size, line_height;
        Size expected;
    };
    // The estimate is 0.6 of the font size per glyph of the longest line, and one line height per
    // line: ab over longer at size 10 is 6 x 6 = 36 wide and 2 x 10 = 20 high. A line height of 0
    // means that none is set, and the font size takes its place.
    const std::vector<Case> cases = {
        {"", 20, 0, {0, 0}},
        {"Gold", 20, 0, {48, 20}},
        {"ab\nlonger", 10, 0, {36, 20}},
        {"ab\nc\nd", 10, 15, {12, 45}},
        {"\xc3\xa9t\xc3\xa9", 10, 0, {18, 10}},  // three glyphs in five bytes
    };
    for (const auto& c : cases) {
        auto l = Label::create(c.text, "fonts/brisak_bold.ttf", c.size);
        if (c.line_height > 0) l->set_line_height(c.line_height);
        EXPECT_FLOAT_EQ(l->content_size().width, c.expected.width) << c.text;
        EXPECT_FLOAT_EQ(l->content_size().height, c.expected.height) << c.text;
    }
}

TEST_F(Labels, MeasuresWithTheTextEngineAndFollowsItsText) {
    FakeText text;
    Services s;
    s.text = &text;
    set_services(s);
    auto l = Label::create("abc", "fonts/brisak_bold.ttf", 30);
    EXPECT_EQ(l->content_size(), (Size{30, 20}));
    l->set_text("abcdef");
    EXPECT_EQ(l->content_size(), (Size{60, 20}));
    // Nothing asks for the size after these two setters, so the values found in text.last show
    // that the setters themselves measure again.
    l->set_outline(kBlack, 2);
    l->set_letter_spacing(3);
    EXPECT_EQ(text.last.size, 30);
    EXPECT_EQ(text.last.outline_width, 2);
    EXPECT_EQ(text.last.letter_spacing, 3);
}

TEST_F(Labels, AlignsTheTextInsideAFixedBox) {
    FakeText text;
    Services s;
    s.text = &text;
    set_services(s);
    struct Case {
        HAlign h;
        VAlign v;
        Vec2 origin;  // of the text inside a 100 x 100 box whose corner is at (0, 0)
    };
    // The text is 30 x 20, which leaves 70 units free across and 80 in height. y grows upwards, so
    // Top puts all 80 below the text, and Center halves both to 35 and 40.
    const std::vector<Case> cases = {{HAlign::Left, VAlign::Top, {0, 80}},
                                     {HAlign::Center, VAlign::Center, {35, 40}},
                                     {HAlign::Right, VAlign::Bottom, {70, 0}}};
    for (const auto& c : cases) {
        auto l = Label::create("abc", "f.ttf", 12);
        l->set_dimensions({100, 100});
        l->set_alignment(c.h, c.v);
        l->set_anchor({0, 0});
        EXPECT_EQ(l->content_size(), (Size{100, 100}));
        testing::RecordingRenderer r;
        l->visit(r, Affine{}, 1);
        ASSERT_EQ(r.calls.size(), 1u);
        EXPECT_EQ(r.calls[0].world, (Rect{c.origin.x, c.origin.y, 30, 20}));
    }
}

TEST_F(Labels, APlateIsDrawnBehindTheTextAndFollowsItsSize) {
    FakeText text;
    Services s;
    s.text = &text;
    set_services(s);
    auto l = Label::create("abc", "f.ttf", 12);
    l->set_anchor({0, 0});
    l->set_plate(kBlack, 0.5f, 4);
    // One label goes through both rounds, so the second shows the plate growing with the text: 60
    // + 2 x 4 = 68 wide. The plate's opacity is multiplied by the one handed to visit, 0.5 x 0.8 =
    // 0.4.
    for (const std::string& shown : {std::string("abc"), std::string("abcdef")}) {
        l->set_text(shown);
        testing::RecordingRenderer r;
        l->visit(r, Affine{}, 0.8f);
        ASSERT_EQ(r.calls.size(), 2u) << shown;
        EXPECT_EQ(r.calls[0].kind, "fill") << "under the text";
        EXPECT_EQ(r.calls[0].world,
                  (Rect{-4, -4, 10.0f * static_cast<float>(shown.size()) + 8, 28}));
        EXPECT_FLOAT_EQ(r.calls[0].opacity, 0.4f);
        EXPECT_EQ(r.calls[1].kind, "image");
    }
    l->set_text("");
    testing::RecordingRenderer r;
    l->visit(r, Affine{}, 1);
    EXPECT_TRUE(r.calls.empty()) << "no plate without a text";
}

// Text is made at the pixel size it covers on the frame and drawn back onto its design box, so a
// frame shown small gets glyphs drawn for that size, not shrunk ones.
TEST_F(Labels, RasterisesAtTheSizeItIsShownAndCoversItsDesignBox) {
    FakeText text;
    Services s;
    s.text = &text;
    set_services(s);
    struct Case {
        float frame_scale, node_scale;
        float raster_scale;  // whole font pixels over the design size
        int width, height;   // of the picture, in pixels
    };
    // The font size of 10 times both scales is rounded to whole pixels: 10 x 1.6875 = 16.875
    // becomes 17, hence a raster scale of 1.7 and a picture of 51 x 34.
    const std::vector<Case> cases = {
        {1, 1, 1, 30, 20},
        {0.60625f, 1, 0.6f, 18, 12},  // a 388 pixel wide frame: 20 units become 12 pixels
        {0.5f, 2, 1, 30, 20},         // a node grown on a shrunk frame is shown at its size
        {1.6875f, 1, 1.7f, 51, 34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame_scale);
        auto l = Label::create("abc", "f.ttf", 10);
        l->set_anchor({0, 0});
        l->set_scale(c.node_scale);
        testing::RecordingRenderer r;
        r.scale = c.frame_scale;
        l->visit(r, Affine{}, 1);
        ASSERT_EQ(r.calls.size(), 1u);
        EXPECT_FLOAT_EQ(text.last_raster.scale, c.raster_scale);
        EXPECT_EQ(r.calls[0].image->width, c.width);
        EXPECT_EQ(r.calls[0].image->height, c.height);
        // Drawn over the measured box, to within a frame pixel, the picture mapped 1:1.
        const Rect& world = r.calls[0].world;
        // One frame pixel measured in design units. Rounding the font size moves the drawn box a
        // little off the design box: 18 pixels at 0.60625 span 29.69 units, not 30. So the box may
        // be off by up to a pixel, while the picture's own pixels must match the frame's almost
        // exactly.
        const float pixel = 1 / c.frame_scale;
        EXPECT_NEAR(world.width, 30 * c.node_scale, pixel);
        EXPECT_NEAR(world.height, 20 * c.node_scale, pixel);
        EXPECT_NEAR(world.width * c.frame_scale, c.width, 0.02f);
        EXPECT_NEAR(world.height * c.frame_scale, c.height, 0.02f);
    }
}

// A label that pulses between a few sizes keeps a picture for each instead of making them anew.
TEST_F(Labels, KeepsAPictureForEachPixelSizeItPulsesThrough) {
    FakeText text;
    Services s;
    s.text = &text;
    set_services(s);
    auto l = Label::create("abc", "f.ttf", 20);
    testing::RecordingRenderer r;
    for (int round = 0; round < 3; ++round) {
        // At a frame scale of 1 these are font sizes of 20, 22 and 24 pixels. Nine draws may
        // rasterise three times, so the pictures of the other two sizes must survive while one is
        // shown.
        for (float grow : {1.0f, 1.1f, 1.2f}) {
            l->set_scale(grow);
            l->visit(r, Affine{}, 1);
        }
    }
    EXPECT_EQ(text.rasterised, 3);
    // New text makes the kept pictures useless. The label is still at scale 1.2, so one visit
    // makes one new picture.
    l->set_text("abcd");
    l->visit(r, Affine{}, 1);
    EXPECT_EQ(text.rasterised, 4);
}

TEST_F(Labels, RasterisesOnlyWhenSomethingChanged) {
    FakeText text;
    Services s;
    s.text = &text;
    set_services(s);
    auto l = Label::create("abc", "f.ttf", 12);
    testing::RecordingRenderer r;
    l->visit(r, Affine{}, 1);
    l->visit(r, Affine{}, 1);
    EXPECT_EQ(text.rasterised, 1);
    // The colour is part of the rasterised picture, so changing it costs a new one, while the
    // second visit above, with nothing changed, cost none.
    l->set_color({9, 8, 7});
    l->visit(r, Affine{}, 1);
    EXPECT_EQ(text.rasterised, 2);
    EXPECT_EQ(text.last_color, (Color3{9, 8, 7}));
}

}  // namespace
}  // namespace eng
