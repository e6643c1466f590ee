/*
 * Checks how a label gets its size and its picture, with and without a text engine in the shared
 * services. Three of the four tests put a fake engine on the stack, point a `Services` value at it
 * and install that before creating the label, so the label's calls land in the fake. A fixed cell
 * per character turns the expected sizes and positions into plain arithmetic. Tests that draw
 * visit the label with a recording renderer, then look at the recorded rectangle or the count of
 * rasterisations.
 */
#include "engine/core/label.h"

#include <gtest/gtest.h>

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
    // Counts bytes, not glyphs, so the texts used with it stay ASCII: "abc" measures 30 x 20.
    Size measure(const std::string& text, const TextStyle& style) override {
        last = style;
        return {10.0f * static_cast<float>(text.size()), 20};
    }
    ImageRef rasterise(const std::string& text, const TextStyle&, Color3 color, Color3) override {
        ++rasterised;
        last_color = color;
        auto img = std::make_shared<Image>();
        img->width = 10 * static_cast<int>(text.size());
        img->height = 20;
        img->rgba.assign(static_cast<size_t>(img->width) * img->height * 4, 255);
        return img;
    }
    TextStyle last;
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
    // The estimate is 0.6 of the font size per glyph of the longest line: "Gold" is 4 x 0.6 x 20 =
    // 48 wide, "longer" is 6 x 6 = 36. Height is lines times line height, so three lines of 15
    // make 45.
    const std::vector<Case> cases = {
        {"", 20, 0, {0, 0}},
        {"Gold", 20, 0, {48, 20}},
        {"ab\nlonger", 10, 0, {36, 20}},
        {"ab\nc\nd", 10, 15, {12, 45}},
        {"\xc3\xa9t\xc3\xa9", 10, 0, {18, 10}},  // three glyphs in five bytes
    };
    for (const auto& c : cases) {
        auto l = Label::create(c.text, "fonts/brisak_bold.ttf", c.size);
        // A zero in the table leaves the default line height, which comes out as the font size.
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
    // Nobody asks for the size after these two setters, so the checks pass only if a style change
    // measures again by itself.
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
    // "abc" is 30 x 20, which leaves 70 x 80 free in the box. Centring takes half of each, (35,
    // 40), and Top is y = 80 because y grows upwards.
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
    // The colour goes into the rasterised picture, so a new colour needs a new picture, while the
    // repeated visit above reused the first.
    l->set_color({9, 8, 7});
    l->visit(r, Affine{}, 1);
    EXPECT_EQ(text.rasterised, 2);
    EXPECT_EQ(text.last_color, (Color3{9, 8, 7}));
}

}  // namespace
}  // namespace eng
