/*
 * Holds the text engine to its own promises: the size that measure reports must be the size of the
 * picture rasterise returns, and pixels are inspected where a size proves nothing, as with outline
 * colour, alignment and faded edges. Styles come from one helper that names the fallback font, and
 * a second helper reduces a picture to the box of its visible ink. Fixture tests get a fresh
 * engine apiece, while the fallback tests build their own with font paths that do not exist and
 * capture stderr around the calls. The last test covers the UTF-8 decoder and encoder by
 * themselves.
 */
#include "engine/ports/sdl/ttf_text_engine.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/text/utf8.h"
#include "test_pictures.h"

namespace {

using namespace sdltest;
using eng::TextStyle;

const std::string kFont = eng::kFallbackFontPath;

// The trailing arguments are plain numbers that convert silently, so their order matters: outline,
// line height, letter spacing, alignment. Line height 0 asks for the font's own line skip, and
// alignment is 0 left, 1 centre, 2 right. The scale is left at the TextStyle default.
TextStyle style(float size, int outline = 0, float line_height = 0, float spacing = 0,
                int align = 1) {
    TextStyle s;
    s.font_file = kFont;
    s.size = size;
    s.outline_width = outline;
    s.line_height = line_height;
    s.letter_spacing = spacing;
    s.h_align = align;
    return s;
}

// Columns and rows that hold any ink, as [first, last]; first > last when there is none.
struct InkBox {
    // The start values lie outside any picture, so the first inked pixel replaces all four through
    // min and max. A box without ink keeps right at -1, which is what the tests check.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};
// Row_to is exclusive, and a negative value stands for the picture's height. Rows come back in
// whole-picture coordinates even for a partial scan, so boxes from two bands can be subtracted
// directly.
InkBox ink(const eng::Image& img, int row_from = 0, int row_to = -1) {
    if (row_to < 0) row_to = img.height;
    InkBox box;
    for (int y = row_from; y < row_to; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Faint anti-aliased fringe, alpha 64 or less of 255, does not count as ink.
            if (at(img, x, y).a > 64) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

class TtfTextEngineTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so fonts opened in one test are not
    // already open in the next.
    eng::TtfTextEngine text_;
};

TEST_F(TtfTextEngineTest, MeasureIsTheRasterisedSize) {
    struct Case {
        const char* text;
        TextStyle style;
    };
    // Between them the cases vary line count, alignment, outline, negative and positive spacing,
    // empty and trailing lines, two- and three-byte characters and a fractional size, since any of
    // these could make measuring and drawing disagree.
    const Case cases[] = {
        {"12345", style(28)},
        {"LV 100", style(28, 2)},
        {"Quit game?", style(21, 0, 40)},
        {"Thank you for sharing\nSkorrath!", style(53, 3, 40)},
        {"Maybe you are not\nready to challenge\nthis monster yet!", style(28, 2, 43, 0, 0)},
        {"ABCD", style(20, 0, 0, -1.5f)},
        {"Increase gold\nby 10%", style(19, 3, 0, -1.5f, 2)},
        {"Wide spacing", style(21, 1, 0, 6)},
        {"line\n\nafter an empty one", style(21)},
        {"trailing newline\n", style(21)},
        {"gr\xc3\xbc\xc3\x9f \xe2\x82\xac", style(30, 2)},
        {"fractional", style(20.6f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::Size measured = text_.measure(c.text, c.style);
        eng::ImageRef img = text_.rasterise(c.text, c.style, eng::kWhite, eng::kBlack);
        ASSERT_TRUE(img);
        // The comparison is exact, so measure has to return whole pixels even for a size of 20.6
        // or a spacing of -1.5.
        EXPECT_EQ(measured.width, img->width);
        EXPECT_EQ(measured.height, img->height);
        EXPECT_EQ(img->rgba.size(), static_cast<size_t>(img->width) * img->height * 4);
        // The box is tight: the ink reaches within a few pixels of every side.
        InkBox box = ink(*img);
        // Stops here when there is no ink, because the box would still hold its start values and
        // the margin checks below would mean nothing.
        ASSERT_GE(box.right, 0) << "nothing drawn";
        // The outline adds to the slack: width 3 allows 7 pixels. The top gets a further 0.6 of
        // the size because letters start well below the top of the line; size 28 with outline 2
        // allows 16.8 + 6 = 22.8 rows.
        const int margin = 4 + c.style.outline_width;
        EXPECT_LE(box.left, margin);
        EXPECT_GE(box.right, img->width - 1 - margin);
        EXPECT_LE(box.top, c.style.size * 0.6f + margin);
    }
}

TEST_F(TtfTextEngineTest, OneLineIsAsWideAsTheFontSaysAndAsTallAsTheFont) {
    // Opens the same font directly through SDL_ttf as an independent yardstick. TTF_OpenFont needs
    // the library initialised, and this test does not do that itself.
    TTF_Font* font = TTF_OpenFont(kFont.c_str(), 28);
    ASSERT_TRUE(font) << TTF_GetError();
    int w = 0, h = 0;
    TTF_SizeUTF8(font, "Gold 12.5K", &w, &h);
    EXPECT_EQ(text_.measure("Gold 12.5K", style(28)), (eng::Size{float(w), float(h)}));
    TTF_CloseFont(font);
}

// A scaled style draws the very picture of the style with every size multiplied (an outline
// keeps a pixel at least), so a frame shown at 0.6 gets glyphs hinted for their real size.
TEST_F(TtfTextEngineTest, AScaledStyleIsTheStyleAtThePixelSizes) {
    struct Case {
        TextStyle scaled, in_pixels;
    };
    // Takes the style by value, so the style passed in keeps its own scale.
    auto with_scale = [](TextStyle s, float scale) {
        s.scale = scale;
        return s;
    };
    // Size, outline, line height and spacing are all multiplied: 28 with outline 2 at 0.5 becomes
    // 14 with outline 1. At 0.6 an outline of 1 would shrink to 0.6 and is held at 1.
    const Case cases[] = {
        {with_scale(style(28, 2), 0.5f), style(14, 1)},
        {with_scale(style(21, 1, 0, 0, 0), 0.6f), style(12.6f, 1, 0, 0, 0)},
        {with_scale(style(28, 2, 43), 2), style(56, 4, 86)},
        {with_scale(style(20, 0, 0, -1.5f), 0.5f), style(10, 0, 0, -0.75f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scaled.scale);
        const char* text = "(+99% WEAPON DMG)\n15";
        eng::ImageRef scaled = text_.rasterise(text, c.scaled, eng::kWhite, eng::kBlack);
        eng::ImageRef plain = text_.rasterise(text, c.in_pixels, eng::kWhite, eng::kBlack);
        ASSERT_TRUE(scaled && plain);
        EXPECT_EQ(scaled->width, plain->width);
        EXPECT_EQ(scaled->height, plain->height);
        // Compares every byte of the two pictures; wrapping the comparison in EXPECT_TRUE keeps
        // pixel data out of the failure message.
        EXPECT_TRUE(scaled->rgba == plain->rgba);
        EXPECT_EQ(text_.measure(text, c.scaled),
                  (eng::Size{float(plain->width), float(plain->height)}));
    }
}

TEST_F(TtfTextEngineTest, EmptyTextHasNoSize) {
    // The outline of 3 must not turn empty text into a 6 x 6 box.
    EXPECT_EQ(text_.measure("", style(28, 3)), (eng::Size{0, 0}));
    eng::ImageRef img = text_.rasterise("", style(28, 3), eng::kWhite, eng::kBlack);
    // Empty text gives a real picture of 0 x 0, not a null reference.
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 0);
    EXPECT_EQ(img->height, 0);
}

TEST_F(TtfTextEngineTest, LinesFollowTheLineHeight) {
    const float one = text_.measure("A", style(28, 0, 50)).height;
    // A block is one line's own height plus a line height for each further line, so two lines add
    // 50 and three add 100.
    EXPECT_EQ(text_.measure("A\nB", style(28, 0, 50)).height, one + 50);
    EXPECT_EQ(text_.measure("A\nB\nC", style(28, 0, 50)).height, one + 100);
    // Line height 0 steps by the font's own line skip.
    const float skip =
        text_.measure("A\nB", style(28)).height - text_.measure("A", style(28)).height;
    EXPECT_GT(skip, 28 * 0.9f);
    EXPECT_EQ(text_.measure("A\nB\nC", style(28)).height,
              text_.measure("A", style(28)).height + 2 * skip);
    // The second line's ink starts one line height below the first's.
    eng::ImageRef img = text_.rasterise("H\nH", style(28, 0, 50), eng::kWhite, eng::kBlack);
    ASSERT_TRUE(img);
    // Both lines hold the same letter, so their ink starts at the same depth within the line and
    // the two tops differ by exactly the line height.
    InkBox first = ink(*img, 0, 50);
    InkBox second = ink(*img, 50);
    EXPECT_EQ(second.top - first.top, 50);
}

TEST_F(TtfTextEngineTest, OutlineWidensByItsWidthOnEverySideInItsColour) {
    const eng::Size plain = text_.measure("MISS", style(28));
    for (int outline : {1, 2, 3}) {
        SCOPED_TRACE(outline);
        eng::Size framed = text_.measure("MISS", style(28, outline));
        EXPECT_EQ(framed.width, plain.width + 2 * outline);
        EXPECT_EQ(framed.height, plain.height + 2 * outline);
    }
    eng::ImageRef img = text_.rasterise("MISS", style(28, 3), {255, 255, 255}, {255, 0, 0});
    ASSERT_TRUE(img);
    int outline_pixels = 0, glyph_pixels = 0;
    for (int y = 0; y < img->height; ++y) {
        for (int x = 0; x < img->width; ++x) {
            Rgba p = at(*img, x, y);
            // Counts nearly opaque pixels only. Where white blends into red the colour matches
            // neither test, so such pixels add to neither count.
            if (p.a < 250) continue;
            if (near(p, {255, 0, 0, 255}, 8)) ++outline_pixels;
            if (near(p, kWhitePixel, 8)) ++glyph_pixels;
        }
    }
    EXPECT_GT(outline_pixels, 50);
    EXPECT_GT(glyph_pixels, 50);
}

TEST_F(TtfTextEngineTest, LetterSpacingAddsBetweenGlyphs) {
    // The base is already spaced by 1, so the checks below measure changes: four glyphs have three
    // gaps, and going from 1 to 6 adds 3 x 5 = 15 while going from 1 to -1 removes 3 x 2 = 6.
    const float base = text_.measure("ABCD", style(21, 0, 0, 1)).width;
    EXPECT_EQ(text_.measure("ABCD", style(21, 0, 0, 6)).width, base + 3 * 5);
    EXPECT_EQ(text_.measure("ABCD", style(21, 0, 0, -1)).width, base - 3 * 2);
    // A lone glyph has nothing to space.
    EXPECT_EQ(text_.measure("A", style(21, 0, 0, 9)).width,
              text_.measure("A", style(21, 0, 0, 1)).width);
}

TEST_F(TtfTextEngineTest, EachLineIsAlignedWithinTheBlock) {
    struct Case {
        int align;
        const char* name;
    };
    int previous_left = -1;
    // The order left, centre, right matters, because each short line must start further right than
    // the one before it. Starting from -1 lets the first begin at column 0.
    for (Case c : {Case{0, "left"}, Case{1, "centre"}, Case{2, "right"}}) {
        SCOPED_TRACE(c.name);
        TextStyle s = style(28, 0, 40, 0, c.align);
        eng::ImageRef img = text_.rasterise("I\nWWWWWW", s, eng::kWhite, eng::kBlack);
        ASSERT_TRUE(img);
        // With a line height of 40, rows 0 to 39 hold the short line and the rest hold the long
        // one.
        InkBox short_line = ink(*img, 0, 40);
        InkBox long_line = ink(*img, 40);
        const int room = img->width - (long_line.right - long_line.left + 1);
        EXPECT_LE(long_line.left, room);  // the widest line fills the block
        const int centre = (short_line.left + short_line.right) / 2;
        if (c.align == 0) {
            EXPECT_LT(centre, img->width / 4);
        } else if (c.align == 1) {
            EXPECT_NEAR(centre, img->width / 2, 3);
        } else {
            EXPECT_GT(centre, img->width * 3 / 4);
        }
        EXPECT_GT(short_line.left, previous_left);
        previous_left = short_line.left;
    }
}

TEST_F(TtfTextEngineTest, EdgesKeepTheTextColour) {
    // Laid on a transparent picture, anti-aliased edges must fade, not darken.
    eng::ImageRef img = text_.rasterise("Ready?", style(28), {0, 255, 0}, eng::kBlack);
    ASSERT_TRUE(img);
    int faded = 0;
    for (int y = 0; y < img->height; ++y) {
        for (int x = 0; x < img->width; ++x) {
            Rgba p = at(*img, x, y);
            if (p.a == 0) continue;
            // Counting partly transparent pixels keeps the test from passing on a picture that has
            // no soft edges at all.
            if (p.a < 255) ++faded;
            // The expected colour takes the pixel's own alpha, so colour must not be multiplied by
            // it: a half-covered pixel is 0, 255, 0, 128 and not 0, 128, 0, 128.
            ASSERT_TRUE(near(p, {0, 255, 0, p.a}, 1)) << describe(p) << " at " << x << ", " << y;
        }
    }
    EXPECT_GT(faded, 0);
}

TEST_F(TtfTextEngineTest, OpenFontsStayBoundedAndAClosedOneOpensAgainAlike) {
    const eng::Size first = text_.measure("Gold 123", style(20, 2));
    // Asks for twice as many sizes as may stay open, checking the bound after each one; the
    // measured sizes themselves are not needed.
    for (int size = 21; size < 21 + static_cast<int>(eng::TtfTextEngine::kMostFonts) * 2; ++size) {
        text_.measure("Gold 123", style(static_cast<float>(size)));
        EXPECT_LE(text_.open_font_count(), eng::TtfTextEngine::kMostFonts);
    }
    EXPECT_EQ(text_.measure("Gold 123", style(20, 2)), first);
    eng::ImageRef again = text_.rasterise("Gold 123", style(20, 2), eng::kWhite, eng::kBlack);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->width, first.width);
    EXPECT_GT(ink(*again).right, 0) << "drawn with the reopened font";
}

TEST(TtfTextEngineFallback, MissingFontIsNamedOnceAndTheFallbackMeasures) {
    eng::TtfTextEngine text;
    TextStyle missing = style(28, 2);
    missing.font_file = "/nonexistent/fonts/brisak_bold.ttf";
    testing::internal::CaptureStderr();
    eng::Size first = text.measure("Skorrath", missing);
    eng::Size again = text.measure("Skorrath", missing);
    eng::ImageRef img = text.rasterise("Skorrath", missing, eng::kWhite, eng::kBlack);
    // Ends the capture, which spans two measures and a rasterise, so a warning repeated by any of
    // them would be counted below.
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, text.measure("Skorrath", style(28, 2)));
    EXPECT_EQ(again, first);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, first.width);
    int lines_naming_it = 0;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(missing.font_file) != std::string::npos) ++lines_naming_it;
    }
    EXPECT_EQ(lines_naming_it, 1) << said;
}

TEST(TtfTextEngineFallback, WithoutAnyFontSizesAreEstimatedAndBoxesShown) {
    eng::TtfTextEngine text("/nonexistent/fallback.ttf");
    TextStyle missing = style(20);
    missing.font_file = "/nonexistent/font.ttf";
    testing::internal::CaptureStderr();
    eng::Size size = text.measure("ab cd", missing);
    eng::Size two_lines = text.measure("ab\nab", missing);
    eng::ImageRef img = text.rasterise("ab cd", missing, {255, 0, 0}, eng::kBlack);
    // The text is discarded, but the call is still needed: GoogleTest allows one stderr capture at
    // a time, and this ends it.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(size.width, 60);  // five glyphs of 0.6 x 20
    EXPECT_GT(size.height, 0);
    EXPECT_GT(two_lines.height, size.height);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, size.width);
    EXPECT_EQ(img->height, size.height);
    InkBox box = ink(*img);
    EXPECT_GE(box.right, 0) << "placeholder boxes are drawn";
    // The space between "ab" and "cd" stays empty.
    bool blank_column = false;
    // At 12 pixels a glyph, "ab" covers columns 0 to 23, the space 24 to 35, and "cd" starts at
    // 36. The scan stays inside the space, and one wholly transparent column is enough.
    for (int x = 26; x < 34 && !blank_column; ++x) {
        bool any = false;
        for (int y = 0; y < img->height; ++y) any = any || at(*img, x, y).a > 0;
        blank_column = !any;
    }
    EXPECT_TRUE(blank_column);
}

TEST(Utf8, DecodesAndReplacesWhatIsMalformed) {
    struct Case {
        std::string text;
        std::vector<uint32_t> code_points;
    };
    // A bad byte does not swallow the good one after it, and a sequence cut short gives one U+FFFD
    // per byte, here two. An overlong form or a surrogate is consumed whole and gives a single
    // U+FFFD.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xc3\xa9", {0xE9}},
        {"\xe2\x82\xac!", {0x20AC, '!'}},
        {"\xf0\x9f\x98\x80", {0x1F600}},
        {"\xff"
         "A",
         {0xFFFD, 'A'}},
        {"\xe2\x82", {0xFFFD, 0xFFFD}},
        {"\xc0\xaf", {0xFFFD}},      // an overlong '/'
        {"\xed\xa0\x80", {0xFFFD}},  // a lone surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(eng::utf8_decode(c.text), c.code_points) << c.text;
    }
    // One code point for each encoded length, from one byte to four, must survive encoding and
    // decoding.
    for (uint32_t cp : {0x41u, 0xE9u, 0x20ACu, 0x1F600u}) {
        EXPECT_EQ(eng::utf8_decode(eng::utf8_encode(cp)), std::vector<uint32_t>{cp});
    }
}

}  // namespace
