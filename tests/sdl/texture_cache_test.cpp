#include "engine/ports/sdl/texture_cache.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/ports/sdl/sdl_renderer.h"
#include "test_pictures.h"

namespace {

using namespace sdltest;

// The expected opaque rectangle in texture pixels; zero width and height mean there is none.
struct Core {
    int x, y, w, h;
};

// The opaque inside a copy may overwrite without blending: it must never take in a pixel that is
// not opaque, and should take nearly all of a solid picture with a soft rim.
TEST(TextureCache, FindsTheOpaqueInsideOfAPicture) {
    std::string error;
    auto renderer = eng::SdlRenderer::offscreen(64, 64, &error);
    ASSERT_TRUE(renderer) << error;
    // The cache works on the renderer's own SDL handle. Declared after the renderer, it is
    // destroyed first, while that handle is still valid.
    eng::TextureCache cache(renderer->sdl_renderer(), SDL_PIXELFORMAT_RGBA32);
    const Rgba solid{10, 20, 30, 255}, clear{0, 0, 0, 0}, soft{10, 20, 30, 128};
    struct Case {
        const char* name;
        std::function<void(eng::Image&)> paint;
        Core core;
    };
    // The core need not be the largest opaque rectangle: one soft pixel at (10, 5) leaves a 20 x 5
    // opaque band above it, yet the expected core is empty.
    const Case cases[] = {
        {"solid", [](eng::Image&) {}, {0, 0, 20, 10}},
        {"rounded corners",
         [&](eng::Image& img) {
             // Cutting two columns from each side leaves 16 x 10 = 160 pixels, while cutting two
             // rows from top and bottom would leave 20 x 6 = 120. The expected core is the larger.
             for (int x : {0, 1, 18, 19})
                 for (int y : {0, 1, 8, 9}) put(img, x, y, clear);
         },
         {2, 0, 16, 10}},
        {"a soft rim all round",
         [&](eng::Image& img) {
             for (int x = 0; x < 20; ++x) put(img, x, 0, soft), put(img, x, 9, soft);
             for (int y = 0; y < 10; ++y) put(img, 0, y, soft), put(img, 19, y, soft);
         },
         {1, 1, 18, 8}},
        {"a see-through middle", [&](eng::Image& img) { put(img, 10, 5, soft); }, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto img = solid_picture(20, 10, solid);
        c.paint(*img);
        const eng::ImageRef picture = img;
        // Asking for the picture's own size keeps core coordinates equal to picture coordinates.
        // Each case makes a new picture, so this is its first drawing and a texture is due at
        // once.
        eng::CachedTexture* texture = cache.sized(picture, 20, 10, eng::kWhite);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->core_x, c.core.x);
        EXPECT_EQ(texture->core_y, c.core.y);
        EXPECT_EQ(texture->core_w, c.core.w);
        EXPECT_EQ(texture->core_h, c.core.h);
    }
}

// Sizes are made at a picture's first drawing, else only once asked for again in a later frame
// not long after (a sweep through sizes makes none, a flinch repeated at each tap gets its own);
// sizes left undrawn are freed.
TEST(TextureCache, MakesSizesThatHoldAndFreesThoseNoLongerDrawn) {
    std::string error;
    auto renderer = eng::SdlRenderer::offscreen(64, 64, &error);
    ASSERT_TRUE(renderer) << error;
    eng::TextureCache cache(renderer->sdl_renderer(), SDL_PIXELFORMAT_RGBA32);
    // `n` frames that draw `drawn` at one size only.
    auto frames_drawing = [&cache](int n, const eng::ImageRef& drawn, int size) {
        for (int i = 0; i < n; ++i) {
            cache.sized(drawn, size, size, eng::kWhite);
            cache.drop_unused();
        }
    };
    const eng::ImageRef picture = solid_picture(40, 40, {1, 2, 3, 255});
    EXPECT_NE(cache.sized(picture, 30, 30, eng::kWhite), nullptr) << "first drawing";
    cache.drop_unused();
    EXPECT_EQ(cache.sized(picture, 31, 31, eng::kWhite), nullptr) << "a size seen once";
    cache.drop_unused();
    EXPECT_EQ(cache.sized(picture, 32, 32, eng::kWhite), nullptr) << "another, once";
    cache.drop_unused();
    EXPECT_EQ(cache.sized(picture, 33, 33, eng::kWhite), nullptr);
    cache.drop_unused();
    EXPECT_NE(cache.sized(picture, 33, 33, eng::kWhite), nullptr) << "two frames running";
    EXPECT_NE(cache.existing(picture, 30, 30, eng::kWhite), nullptr);
    frames_drawing(200, picture, 33);
    EXPECT_EQ(cache.existing(picture, 30, 30, eng::kWhite), nullptr) << "long undrawn";
    EXPECT_NE(cache.existing(picture, 33, 33, eng::kWhite), nullptr);
    EXPECT_EQ(cache.sized_count(), 1u);

    const eng::ImageRef other = solid_picture(40, 40, {4, 5, 6, 255});
    EXPECT_NE(cache.sized(other, 10, 10, eng::kWhite), nullptr) << "first drawing";
    EXPECT_EQ(cache.sized(other, 20, 20, eng::kWhite), nullptr);
    EXPECT_EQ(cache.sized(other, 20, 20, eng::kWhite), nullptr) << "twice in one frame";
    for (int i = 0; i < 10; ++i) cache.drop_unused();
    EXPECT_NE(cache.sized(other, 20, 20, eng::kWhite), nullptr) << "back a few frames later";
    EXPECT_EQ(cache.sized(other, 21, 21, eng::kWhite), nullptr);
    frames_drawing(150, other, 20);
    EXPECT_EQ(cache.sized(other, 21, 21, eng::kWhite), nullptr) << "back long after";
}

// All sizes kept stay within the byte budget, the one drawn least lately going first; sizes
// drawn in the frame under way stay even past it, since the frame still paints from them.
TEST(TextureCache, KeepsItsSizesWithinTheBudget) {
    std::string error;
    auto renderer = eng::SdlRenderer::offscreen(64, 64, &error);
    ASSERT_TRUE(renderer) << error;
    eng::TextureCache cache(renderer->sdl_renderer(), SDL_PIXELFORMAT_RGBA32);
    // Each size is 40 % of the budget: two fit, three do not.
    const int side = static_cast<int>(std::sqrt(eng::TextureCache::kSizedBudget * 0.4 / 4));
    std::vector<eng::ImageRef> pictures;
    for (uint8_t i = 0; i < 4; ++i) pictures.push_back(solid_picture(side, side, {i, 0, 0, 255}));
    const eng::ImageRef &a = pictures[0], &b = pictures[1], &c = pictures[2], &d = pictures[3];
    for (const eng::ImageRef& p : {a, b, c}) {
        ASSERT_NE(cache.sized(p, side, side, eng::kWhite), nullptr);
        cache.drop_unused();
    }
    EXPECT_LE(cache.sized_bytes(), eng::TextureCache::kSizedBudget);
    EXPECT_EQ(cache.sized_count(), 2u);
    EXPECT_NE(cache.existing(c, side, side, eng::kWhite), nullptr) << "the newest stays";
    EXPECT_NE(cache.existing(b, side, side, eng::kWhite), nullptr);
    EXPECT_EQ(cache.existing(a, side, side, eng::kWhite), nullptr) << "the least lately drawn goes";

    // b and c are drawn in this frame as well as d: none of them may go before it is painted.
    ASSERT_NE(cache.sized(d, side, side, eng::kWhite), nullptr);
    EXPECT_EQ(cache.sized_count(), 3u);
    EXPECT_NE(cache.existing(b, side, side, eng::kWhite), nullptr);
    cache.drop_unused();
    ASSERT_NE(cache.sized(a, side, side, eng::kWhite), nullptr) << "a new picture again";
    EXPECT_LE(cache.sized_bytes(), eng::TextureCache::kSizedBudget);
    EXPECT_EQ(cache.sized_count(), 2u);
}

// An animation that plays over and over through more sizes than are kept (one picture's flinch
// and sway, or several big pictures past the byte budget): from its second play on, the sizes
// kept stay kept and most frames are copies of them, instead of each new size pushing out the
// one that comes next and no frame ever finding its size.
TEST(TextureCache, KeepsWhatItCanOfAnAnimationWithMoreSizesThanFit) {
    std::string error;
    auto renderer = eng::SdlRenderer::offscreen(64, 64, &error);
    ASSERT_TRUE(renderer) << error;
    struct Case {
        const char* what;
        int pictures;
        int sizes;  // of each picture, one drawn per frame
        int side;   // of the smallest
    };
    const Case cases[] = {
        {"one picture's many sizes", 1, 48, 10},
        {"big pictures past the budget", 3, 4, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::TextureCache cache(renderer->sdl_renderer(), SDL_PIXELFORMAT_RGBA32);
        std::vector<eng::ImageRef> pictures;
        for (int i = 0; i < c.pictures; ++i) {
            pictures.push_back(solid_picture(64, 64, {static_cast<uint8_t>(i), 0, 0, 255}));
        }
        const int frames = c.pictures * c.sizes;
        int found = 0;
        for (int play = 0; play < 4; ++play) {
            for (int f = 0; f < frames; ++f) {
                const eng::ImageRef& p = pictures[static_cast<size_t>(f / c.sizes)];
                const int side = c.side + f % c.sizes;
                if (play == 3 && cache.existing(p, side, side, eng::kWhite)) ++found;
                cache.sized(p, side, side, eng::kWhite);
                cache.drop_unused();
            }
            EXPECT_LE(cache.sized_bytes(), eng::TextureCache::kSizedBudget);
        }
        EXPECT_GE(found, frames / 2);
    }
}

}  // namespace
