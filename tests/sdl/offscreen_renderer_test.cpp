/*
 * Draws small scenes into an offscreen SDL frame and checks single pixels of the result. Each
 * drawing test calls start() to make a renderer and open a frame, draws, then calls finish(),
 * which ends the frame and reads it back from a saved PNG, so saving and loading are exercised
 * too. Design coordinates have y up while frame pixels have y down, so in an unscaled frame h
 * pixels high, height y lies at row h - y. The last tests cover sizes and paths that cannot work.
 */
#include <gtest/gtest.h>

#include "engine/display/view.h"
#include "engine/ports/sdl/sdl_backends.h"
#include "engine/ports/sdl/sdl_renderer.h"
#include "test_pictures.h"

namespace {

using namespace sdltest;
using eng::Affine;
using eng::Rect;
using eng::Size;

// Moves without turning or scaling. The first four numbers of an Affine say where the x and y axes
// go, the last two where the origin goes.
Affine at_point(float x, float y) { return Affine{1, 0, 0, 1, x, y}; }

// Four quadrants, as seen with rows top-down: red top-left, green top-right, blue bottom-left,
// white bottom-right.
std::shared_ptr<eng::Image> quadrant_picture(int size) {
    auto img = solid_picture(size, size, kWhitePixel);
    // Rows are stored from the top, so y below size / 2 is the upper half; size 10 gives rows 0 to
    // 4 and 5 to 9.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool top = y < size / 2, left = x < size / 2;
            put(*img, x, y, top ? (left ? kRed : kGreen) : (left ? kBlue : kWhitePixel));
        }
    }
    return img;
}

Rect whole(const eng::Image& img) {
    return {0, 0, static_cast<float>(img.width), static_cast<float>(img.height)};
}

class OffscreenRendererTest : public ::testing::Test {
  protected:
    // A frame of w x h pixels showing a design of dw x dh units with the show-all policy.
    void start(int w, int h, Size design, eng::Color3 clear = eng::kBlack) {
        std::string error;
        // Replaces the renderer of an earlier start(), so table cases do not share textures or
        // clips.
        renderer_ = eng::SdlRenderer::offscreen(w, h, &error);
        ASSERT_TRUE(renderer_) << error;
        view_ = eng::make_view(w, h, eng::ResolutionPolicy::ShowAll, design);
        renderer_->begin_frame(view_, clear);
    }
    // Ends the frame and reads it back through the saved PNG.
    eng::ImageRef finish() {
        renderer_->end_frame();
        const std::string path = folder_.file("frame.png");
        std::string error;
        // EXPECT and not ASSERT, which works only in functions returning void; the tests check the
        // returned picture for null instead.
        EXPECT_TRUE(renderer_->save_png(path, &error)) << error;
        eng::ImageRef png = eng::load_png(path, &error);
        EXPECT_TRUE(png) << error;
        return png;
    }

    TempFolder folder_{"skorrath-renderer"};
    std::unique_ptr<eng::SdlRenderer> renderer_;
    eng::View view_;
};

// One pixel of the frame, counted from its top left corner with y down, and the colour expected
// there.
struct Probe {
    int x, y;
    Rgba expected;
};

void expect_pixels(const eng::Image& frame, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        Rgba got = at(frame, p.x, p.y);
        EXPECT_TRUE(near(got, p.expected))
            << "at (" << p.x << ", " << p.y << ") got " << describe(got) << ", expected "
            << describe(p.expected);
    }
}

TEST_F(OffscreenRendererTest, PictureLandsWhereTheDesignPutsItRightWayUp) {
    start(100, 200, {100, 200});
    auto pic = quadrant_picture(10);
    renderer_->draw_image(pic, whole(*pic), at_point(20, 30), {10, 10}, eng::kWhite, 1);
    eng::ImageRef frame = finish();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 100);
    EXPECT_EQ(frame->height, 200);
    // Design (20, 30)..(30, 40) with y up is frame x 20..30, y 160..170.
    expect_pixels(*frame, {{21, 161, kRed},
                           {28, 161, kGreen},
                           {21, 168, kBlue},
                           {28, 168, kWhitePixel},
                           {19, 165, kBlackPixel},
                           {30, 165, kBlackPixel},
                           {25, 159, kBlackPixel},
                           {25, 170, kBlackPixel}});
}

TEST_F(OffscreenRendererTest, MirroringFromTheFlagAndFromNegativeScale) {
    struct Case {
        const char* name;
        Affine to_world;
        bool flip_x;
        Rgba top_left, bottom_left;
    };
    // With x scale -1 and origin 30, local x 0..10 lands on 30..20, so the picture covers the same
    // pixels as at (20, 30). The y case works alike, from 40 down to 30.
    const Case cases[] = {
        {"flip flag", at_point(20, 30), true, kGreen, kWhitePixel},
        // Scale -1 in x about x = 30 covers the same frame pixels mirrored.
        {"negative x scale", Affine{-1, 0, 0, 1, 30, 30}, false, kGreen, kWhitePixel},
        {"flag and negative scale cancel", Affine{-1, 0, 0, 1, 30, 30}, true, kRed, kBlue},
        // Scale -1 in y about y = 40 turns the picture upside down.
        {"negative y scale", Affine{1, 0, 0, -1, 20, 40}, false, kBlue, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(100, 200, {100, 200});
        auto pic = quadrant_picture(10);
        renderer_->draw_image(pic, whole(*pic), c.to_world, {10, 10}, eng::kWhite, 1, c.flip_x);
        eng::ImageRef frame = finish();
        ASSERT_TRUE(frame);
        // Two probes in the left column are enough: a mirror in x brings in the right-hand
        // colours, and one in y swaps the two.
        expect_pixels(*frame, {{21, 161, c.top_left}, {21, 168, c.bottom_left}});
    }
}

// At another scale a picture is drawn from a copy resampled to its size: mirrored, and then
// tinted over that copy as well (SDL draws both from a texture of the copy, not the renderer).
TEST_F(OffscreenRendererTest, MirroredAndTintedAtAnotherScale) {
    // Half scale: design x 40..60 becomes 20..30, and design y 60..80 becomes 30..40 from the
    // bottom, which is rows 160..170.
    start(100, 200, {200, 400});
    auto pic = quadrant_picture(20);
    const Affine place = at_point(40, 60);  // frame x 20..30, y 160..170
    renderer_->draw_image(pic, whole(*pic), place, {20, 20}, eng::kWhite, 1, true);
    eng::ImageRef frame = finish();
    ASSERT_TRUE(frame);
    expect_pixels(*frame, {{21, 161, kGreen}, {28, 161, kRed}, {21, 168, kWhitePixel}});
    renderer_->begin_frame(view_, eng::kBlack);
    renderer_->draw_image(pic, whole(*pic), place, {20, 20}, {255, 0, 0}, 1, true);
    frame = finish();
    ASSERT_TRUE(frame);
    // Tinting multiplies each channel, so under pure red, green turns black while red and white
    // both give red.
    expect_pixels(*frame, {{21, 161, kBlackPixel}, {28, 161, kRed}, {21, 168, kRed}});
}

TEST_F(OffscreenRendererTest, TintAndOpacityBlendOverWhatIsBelow) {
    struct Case {
        const char* name;
        eng::Color3 tint;
        float opacity;
        Rgba expected;  // over a black frame
    };
    // Expected colours are white times tint times opacity, rounded: half of 255 is 127.5, so 128,
    // and a quarter is 63.75, so 64.
    const Case cases[] = {
        {"plain", eng::kWhite, 1, kWhitePixel},
        {"tinted red", {255, 0, 0}, 1, kRed},
        {"tinted mixed", {0, 128, 255}, 1, {0, 128, 255, 255}},
        {"half opacity", eng::kWhite, 0.5f, {128, 128, 128, 255}},
        {"tinted and faded", {255, 0, 0}, 0.25f, {64, 0, 0, 255}},
        {"invisible", eng::kWhite, 0, kBlackPixel},
        {"opacity above one counts as one", eng::kWhite, 3, kWhitePixel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(40, 40, {40, 40});
        auto pic = solid_picture(8, 8, kWhitePixel);
        renderer_->draw_image(pic, whole(*pic), at_point(10, 10), {8, 8}, c.tint, c.opacity);
        eng::ImageRef frame = finish();
        ASSERT_TRUE(frame);
        // The picture covers frame x 10..18 and rows 22..30, so this pixel is at its middle.
        expect_pixels(*frame, {{14, 26, c.expected}});
    }
}

TEST_F(OffscreenRendererTest, PictureAlphaIsStraight) {
    start(20, 20, {20, 20}, {0, 0, 255});
    // Straight alpha multiplies the colour while blending: red is 255 * 128 / 255 = 128 and blue
    // keeps 255 * 127 / 255 = 127. Taken as premultiplied, red would come out as 255.
    auto pic = solid_picture(20, 20, {255, 0, 0, 128});
    renderer_->draw_image(pic, whole(*pic), at_point(0, 0), {20, 20}, eng::kWhite, 1);
    eng::ImageRef frame = finish();
    ASSERT_TRUE(frame);
    expect_pixels(*frame, {{10, 10, {128, 0, 127, 255}}});
}

TEST_F(OffscreenRendererTest, SourceRectangleAndStretching) {
    // Picture 4 x 2: left column red, the rest green.
    auto pic = solid_picture(4, 2, kGreen);
    put(*pic, 0, 0, kRed);
    put(*pic, 0, 1, kRed);
    struct Case {
        const char* name;
        Rect src;
        Rgba left, right;  // colours at the left and right end of the drawn 40 x 20 rectangle
    };
    const Case cases[] = {
        {"whole picture", {0, 0, 4, 2}, kRed, kGreen},
        {"cut away the red column", {1, 0, 3, 2}, kGreen, kGreen},
        {"only the red column", {0, 0, 1, 2}, kRed, kRed},
        // Past the left edge the first column stretches: the left half of the frame is red.
        {"reaching before the picture", {-4, 0, 8, 2}, kRed, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(40, 20, {40, 20});
        renderer_->draw_image(pic, c.src, at_point(0, 0), {40, 20}, eng::kWhite, 1);
        eng::ImageRef frame = finish();
        ASSERT_TRUE(frame);
        expect_pixels(*frame, {{1, 10, c.left}, {38, 10, c.right}});
        // Eight source columns over 40 pixels are 5 pixels each. Pixel 18 is in the stretched
        // part, 0..20; the real red column takes 20..25, so green starts at 25 and pixel 27 shows
        // it.
        if (c.src.x < 0) expect_pixels(*frame, {{18, 10, kRed}, {27, 10, kGreen}});
    }
}

TEST_F(OffscreenRendererTest, FilledRectangles) {
    // In a frame 50 high, world y 10..20 is rows 30..40, the strip at y 0..5 is rows 45..50, and
    // the scaled square at y 30..40 is rows 10..20. White at half opacity over black gives 128.
    start(50, 50, {50, 50});
    renderer_->fill_rect(at_point(10, 10), {20, 10}, {0, 255, 0}, 1);
    renderer_->fill_rect(at_point(0, 0), {50, 5}, {255, 255, 255}, 0.5f);
    // Scaled by 2 from the origin.
    renderer_->fill_rect(Affine{2, 0, 0, 2, 30, 30}, {5, 5}, {255, 0, 0}, 1);
    eng::ImageRef frame = finish();
    ASSERT_TRUE(frame);
    expect_pixels(*frame, {{15, 35, kGreen},
                           {29, 30, kGreen},
                           {31, 35, kBlackPixel},
                           {10, 47, {128, 128, 128, 255}},
                           {10, 43, kBlackPixel},
                           {32, 18, kRed},
                           {39, 11, kRed},
                           {41, 15, kBlackPixel}});
}

TEST_F(OffscreenRendererTest, QuarterTurnStillCoversTheTurnedRectangle) {
    start(100, 100, {100, 100});
    // Turned a quarter to the left about (50, 50): local (x, y) -> (50 - y, 50 + x).
    const Affine turn{0, 1, -1, 0, 50, 50};
    // The side of 20 now runs along world y and the side of 10 along x. Unturned, the rectangle
    // would cover x 50..70, where the probe at x 55 must stay black.
    renderer_->fill_rect(turn, {20, 10}, {255, 0, 0}, 1);
    eng::ImageRef frame = finish();
    ASSERT_TRUE(frame);
    // World x 40..50, y 50..70: frame x 40..50, y 30..50.
    expect_pixels(*frame, {{45, 40, kRed},
                           {45, 32, kRed},
                           {55, 40, kBlackPixel},
                           {45, 25, kBlackPixel},
                           {35, 40, kBlackPixel}});
}

TEST_F(OffscreenRendererTest, ClipsNestAndIntersect) {
    start(100, 100, {100, 100});
    renderer_->push_clip({0, 0, 60, 60});
    // The second clip narrows the first and does not replace it: 0..60 and 40..100 share 40..60.
    renderer_->push_clip({40, 40, 60, 60});
    renderer_->fill_rect(at_point(0, 0), {100, 100}, {255, 0, 0}, 1);  // only 40..60 square
    renderer_->pop_clip();
    renderer_->fill_rect(at_point(0, 0), {20, 20}, {0, 255, 0}, 1);    // inside the outer clip
    renderer_->fill_rect(at_point(70, 70), {20, 20}, {0, 0, 255}, 1);  // outside it
    renderer_->pop_clip();
    renderer_->pop_clip();  // unmatched: harmless
    // This square lies outside both earlier clips, so it shows only if none is left after the
    // extra pop.
    renderer_->fill_rect(at_point(80, 0), {20, 20}, {255, 255, 255}, 1);
    eng::ImageRef frame = finish();
    ASSERT_TRUE(frame);
    // Design y up: world y 40..60 is frame y 40..60 here, world y 0..20 is frame y 80..100.
    expect_pixels(*frame, {{50, 50, kRed},
                           {41, 41, kRed},
                           {58, 58, kRed},
                           {38, 50, kBlackPixel},
                           {61, 50, kBlackPixel},
                           {10, 90, kGreen},
                           {80, 20, kBlackPixel},
                           {90, 90, kWhitePixel}});
}

TEST_F(OffscreenRendererTest, ClipsThatDoNotMeetHideEverything) {
    start(100, 100, {100, 100});
    renderer_->push_clip({0, 0, 30, 30});
    // The two squares share nothing. The empty overlap must count as a clip that hides everything,
    // not as no clip at all.
    renderer_->push_clip({50, 50, 30, 30});
    renderer_->fill_rect(at_point(0, 0), {100, 100}, {255, 0, 0}, 1);
    auto pic = solid_picture(100, 100, kWhitePixel);
    renderer_->draw_image(pic, whole(*pic), at_point(0, 0), {100, 100}, eng::kWhite, 1);
    eng::ImageRef frame = finish();
    ASSERT_TRUE(frame);
    // A step of 7 probes 15 x 15 points over the whole frame, so any solid block of 7 x 7 pixels
    // or more is met.
    for (int y = 0; y < 100; y += 7) {
        for (int x = 0; x < 100; x += 7) {
            ASSERT_TRUE(near(at(*frame, x, y), kBlackPixel)) << "drawn at " << x << ", " << y;
        }
    }
}

TEST_F(OffscreenRendererTest, ShowAllLetterBoxOffsetsAndScales) {
    // A 100 x 200 design in a 300 x 300 frame: scale 1.5, bars 75 wide on each side.
    start(300, 300, {100, 200}, {0, 0, 255});
    ASSERT_FLOAT_EQ(view_.scale, 1.5f);
    // Ten units are 15 pixels, so the square takes x 75..90 and rows 285..300. The band drawn
    // next, at y 150..160, is rows 60..75 and shows only at x 75..225, between the bars.
    renderer_->fill_rect(at_point(0, 0), {10, 10}, {255, 0, 0}, 1);
    // Anything past the design area stays off the bars.
    renderer_->fill_rect(at_point(-50, 150), {300, 10}, {0, 255, 0}, 1);
    eng::ImageRef frame = finish();
    ASSERT_TRUE(frame);
    expect_pixels(*frame, {{76, 298, kRed},
                           {89, 286, kRed},
                           {91, 298, kBlue},
                           {73, 298, kBlue},
                           {10, 70, kBlue},
                           {76, 70, kGreen},
                           {223, 70, kGreen},
                           {226, 70, kBlue}});
}

TEST_F(OffscreenRendererTest, TexturesLiveAsLongAsTheirPictures) {
    start(20, 20, {20, 20});
    auto red = solid_picture(4, 4, kRed);
    renderer_->draw_image(red, whole(*red), at_point(0, 0), {4, 4}, eng::kWhite, 1);
    EXPECT_EQ(renderer_->cached_textures(), 1u);
    // The test gives up its reference here; a texture must be tied to the picture itself, not just
    // to its address.
    red.reset();
    // A new picture may take the freed address; it must not be drawn with the old texture.
    auto blue = solid_picture(4, 4, kBlue);
    renderer_->draw_image(blue, whole(*blue), at_point(0, 0), {4, 4}, eng::kWhite, 1);
    eng::ImageRef frame = finish();
    ASSERT_TRUE(frame);
    expect_pixels(*frame, {{1, 18, kBlue}});
    // Still 1 and not 2: the red picture's texture has gone by the end of the frame.
    EXPECT_EQ(renderer_->cached_textures(), 1u);
    blue.reset();
    renderer_->begin_frame(view_, eng::kBlack);
    renderer_->end_frame();
    EXPECT_EQ(renderer_->cached_textures(), 0u);
}

TEST_F(OffscreenRendererTest, BrokenPicturesAndSizesDrawNothing) {
    start(20, 20, {20, 20});
    auto short_pixels = std::make_shared<eng::Image>();
    short_pixels->width = 10;
    short_pixels->height = 10;
    // 10 x 10 pixels at 4 bytes need 400 bytes, and 12 cover only 3 pixels. Drawing by width and
    // height alone would read past the end of the data.
    short_pixels->rgba.assign(12, 255);  // far fewer bytes than 10 x 10 pixels need
    renderer_->draw_image(short_pixels, {0, 0, 10, 10}, at_point(0, 0), {10, 10}, eng::kWhite, 1);
    renderer_->draw_image(nullptr, {0, 0, 1, 1}, at_point(0, 0), {10, 10}, eng::kWhite, 1);
    auto empty = std::make_shared<eng::Image>();
    renderer_->draw_image(empty, {0, 0, 0, 0}, at_point(0, 0), {10, 10}, eng::kWhite, 1);
    renderer_->fill_rect(at_point(0, 0), {-10, 10}, eng::kWhite, 1);
    eng::ImageRef frame = finish();
    ASSERT_TRUE(frame);
    // Pixel (5, 15) is where the pictures would have landed.
    expect_pixels(*frame, {{5, 15, kBlackPixel}, {15, 5, kBlackPixel}});
}

TEST(OffscreenRendererFactory, ReportsWhatCannotBeMade) {
    for (auto [w, h] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{100000, 10}}) {
        std::string error;
        EXPECT_FALSE(eng::SdlRenderer::offscreen(w, h, &error)) << w << " x " << h;
        EXPECT_FALSE(error.empty());
        // For the same sizes this factory hands back an object whose draws() is false, where
        // offscreen() above gives null and a message.
        EXPECT_FALSE(eng::make_offscreen_renderer(w, h)->draws());
    }
    EXPECT_TRUE(eng::make_offscreen_renderer(8, 8)->draws());
}

TEST(OffscreenRendererSave, UnwritablePathIsAnErrorNotACrash) {
    auto renderer = eng::make_offscreen_renderer(8, 8);
    renderer->begin_frame(eng::make_view(8, 8, eng::ResolutionPolicy::ShowAll, {8, 8}),
                          eng::kBlack);
    renderer->end_frame();
    std::string error;
    EXPECT_FALSE(renderer->save_png("/nonexistent-folder/deeper/frame.png", &error));
    // The message must name the file, so that a caller can tell which save failed.
    EXPECT_NE(error.find("frame.png"), std::string::npos) << error;
}

}  // namespace
