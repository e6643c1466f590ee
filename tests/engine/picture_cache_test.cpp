/*
 * Checks how PNG files are saved, sized and loaded, how a cache hands out and drops decoded
 * pictures, and how sprites use them. A fixture gives each test a temporary folder with a small
 * gradient at sub/g.png, whose colours tell where a pixel came from. A size is read without
 * decoding, a picture is decoded when it is asked for, and purges later drop what nobody holds, at
 * once or after a while. Pictures are shared references, so a test steers a purge by keeping or
 * releasing them. Sprites find the cache through the shared services, which are set before a
 * sprite is made.
 */
#include "engine/assets/picture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/render/image.h"
#include "engine_fixture.h"
#include "recording_renderer.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using testing::EngineTest;

// Red gives the column and green the row, so a misplaced pixel shows, and alpha falls with x so
// that a lost alpha shows too: pixel (2, 3) is 20, 30, 7, 253. In the 600 pixel wide pictures the
// bytes wrap around, which does no harm where just the size matters.
Image gradient(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 10);
            p[1] = static_cast<uint8_t>(y * 10);
            p[2] = 7;
            p[3] = static_cast<uint8_t>(255 - x);
        }
    return img;
}

class Pictures : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The test's name in the path keeps tests that run side by side out of each other's
        // folder. TearDown deletes the folder with whatever the test wrote into it.
        dir = fs::temp_directory_path() /
              ("skr_pictures_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "sub");
        std::string err;
        ASSERT_TRUE(save_png(gradient(6, 4), (dir / "sub" / "g.png").string(), &err)) << err;
    }
    void TearDown() override {
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    fs::path dir;
};

TEST_F(Pictures, SaveLoadRoundTripKeepsEveryPixel) {
    const Image original = gradient(6, 4);
    ImageRef back = load_png((dir / "sub" / "g.png").string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 6);
    EXPECT_EQ(back->height, 4);
    EXPECT_EQ(back->rgba, original.rgba);
}

TEST_F(Pictures, HeaderSizeAndBadFiles) {
    int w = 0, h = 0;
    EXPECT_TRUE(read_png_size((dir / "sub" / "g.png").string(), &w, &h));
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 4);
    // short.png ends inside the signature, while text.png has 44 bytes, more than the 33 of a
    // signature and IHDR chunk, and must be refused for its content. The temporary streams close
    // at the end of their statements, so both files are complete before they are read.
    std::ofstream((dir / "short.png").string()) << "\x89PNG";
    std::ofstream((dir / "text.png").string()) << "this is not a picture at all, not even close";
    EXPECT_FALSE(read_png_size((dir / "short.png").string(), &w, &h));
    EXPECT_FALSE(read_png_size((dir / "text.png").string(), &w, &h));
    EXPECT_FALSE(read_png_size((dir / "none.png").string(), &w, &h));
    std::string err;
    EXPECT_EQ(load_png((dir / "text.png").string(), &err), nullptr);
    EXPECT_FALSE(err.empty());
}

// A PNG signature and IHDR chunk head with the given chunk length and size, and nothing more:
// the 33 bytes a forged picture needs to ask for any size.
std::string png_header(uint32_t chunk_length, uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&](uint32_t v) {
        // Most significant byte first, as PNG stores numbers: 8192 becomes 00 00 20 00.
        for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>(v >> shift));
    };
    be32(chunk_length);
    s += "IHDR";
    be32(w);
    be32(h);
    // The length of 9 is given because the literal contains zero bytes, and a plain conversion
    // would stop at the first. The crc is left as zeros, not computed.
    s += std::string("\x08\x06\x00\x00\x00\x00\x00\x00\x00", 9);  // depth, colour, crc
    return s;
}

TEST_F(Pictures, ForgedHeadersAreRefusedBeforeAnyDecoding) {
    struct Case {
        const char* name;
        uint32_t chunk_length, w, h;
        bool sized;
    };
    // 8192 is accepted and 8193 refused even at a height of 1, so the bound is on the side, not on
    // the area. 0x80000000 would be negative as a signed int. The last case has a good size, but
    // its IHDR length is not the 13 that PNG prescribes.
    const Case cases[] = {
        {"at_bound.png", 13, 8192, 8192, true},      {"wide.png", 13, 8193, 1, false},
        {"tall.png", 13, 1, 30000, false},           {"huge.png", 13, 100000, 100000, false},
        {"negative.png", 13, 0x80000000u, 4, false}, {"zero.png", 13, 0, 4, false},
        {"bad_length.png", 12, 4, 4, false},
    };
    for (const Case& c : cases) {
        std::ofstream((dir / c.name).string(), std::ios::binary)
            << png_header(c.chunk_length, c.w, c.h);
        int w = 0, h = 0;
        EXPECT_EQ(read_png_size((dir / c.name).string(), &w, &h), c.sized) << c.name;
    }

    // The cache treats a refused header as a missing picture: one warning, a small placeholder,
    // and the decoder never sees the file.
    PictureCache cache(dir.string());
    ::testing::internal::CaptureStderr();
    ImageRef img = cache.image("huge.png");
    EXPECT_EQ(cache.size_of("huge.png"), (Size{64, 64}));
    cache.image("huge.png");
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 64);
    EXPECT_EQ(img->height, 64);
    // Needed beside the next check: with no warning at all, find and rfind would both return npos
    // and compare equal.
    EXPECT_NE(said.find("huge.png"), std::string::npos);
    EXPECT_EQ(said.find("huge.png"), said.rfind("huge.png")) << said;
}

TEST_F(Pictures, MissingPictureIsNamedOnceAndGetsAPlaceholder) {
    PictureCache cache(dir.string());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(cache.size_of("gone.png"), (Size{64, 64}));
    EXPECT_EQ(cache.size_of("gone.png"), (Size{64, 64}));
    ImageRef img = cache.image("gone.png");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("gone.png"), said.rfind("gone.png")) << said;
    EXPECT_NE(said.find("gone.png"), std::string::npos);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 64);
    // Handing out a placeholder does not make the file count as existing.
    EXPECT_FALSE(cache.exists("gone.png"));
    // Magenta and black squares.
    EXPECT_EQ(img->rgba[0], 255);
    EXPECT_EQ(img->rgba[2], 255);
    // Byte 8 * 4 is the red of the ninth pixel in the top row, which lies in a black square.
    EXPECT_EQ(img->rgba[8 * 4], 0);
}

TEST_F(Pictures, SizesWithoutDecodingAndPurgeKeepsWhatIsHeld) {
    PictureCache cache(dir.string());
    EXPECT_TRUE(cache.exists("sub/g.png"));
    EXPECT_EQ(cache.size_of("sub/g.png"), (Size{6, 4}));
    EXPECT_EQ(cache.decoded_count(), 0u);
    ImageRef held = cache.image("sub/g.png");
    EXPECT_EQ(cache.image("sub/g.png"), held);
    // The placeholder counts as a decoded picture as well, which makes two. Nobody keeps it, so
    // the first purge drops it and leaves the held one.
    cache.image("gone.png");
    EXPECT_EQ(cache.decoded_count(), 2u);
    cache.purge_unused();
    EXPECT_EQ(cache.decoded_count(), 1u);
    held.reset();
    cache.purge_unused();
    EXPECT_EQ(cache.decoded_count(), 0u);
}

TEST_F(Pictures, EachFramesPurgeLetsLargePicturesGoAtOnceAndSmallOnesOnceIdleForAWhile) {
    std::string err;
    ASSERT_TRUE(save_png(gradient(600, 600), (dir / "large.png").string(), &err)) << err;
    PictureCache cache(dir.string());
    cache.image("large.png");  // 1.4 MB decoded
    cache.image("sub/g.png");
    ImageRef held = cache.image("gone.png");
    cache.purge_idle();
    EXPECT_FALSE(cache.decoded("large.png"));
    // With the purge above this makes kSmallPurges - 1 idle purges, one short of the number that
    // drops a small picture.
    for (int i = 2; i < PictureCache::kSmallPurges; ++i) cache.purge_idle();
    EXPECT_TRUE(cache.decoded("sub/g.png"));
    {
        ImageRef again = cache.image("sub/g.png");  // held during a purge: the count starts again
        cache.purge_idle();
    }
    // Again kSmallPurges - 1 purges. Had the one with the picture held counted as idle, the
    // picture would be gone here. Asking decoded() does not count as use, since the very next
    // purge still drops it.
    for (int i = 1; i < PictureCache::kSmallPurges; ++i) cache.purge_idle();
    EXPECT_TRUE(cache.decoded("sub/g.png"));
    cache.purge_idle();
    EXPECT_FALSE(cache.decoded("sub/g.png"));
    EXPECT_TRUE(cache.decoded("gone.png"));  // held all along
}

// A picture decoded ahead of the first frame (the loading picture) reaches that frame: the purge
// that runs before the draw must not throw it away.
TEST_F(Pictures, AdoptedPictureOutlivesPurgesUntilAskedForOnce) {
    PictureCache cache(dir.string());
    auto early = std::make_shared<Image>(gradient(600, 600));  // large: purged at once if unheld
    // A bare pointer for the comparison below: a second ImageRef would hold the picture, and
    // surviving the purges would then prove nothing.
    const Image* decoded = early.get();
    cache.adopt("sub/g.png", std::move(early));
    // The adopted picture takes precedence over the file of that name on disk, which is 6 x 4.
    EXPECT_EQ(cache.size_of("sub/g.png"), (Size{600, 600}));
    cache.purge_idle();
    cache.purge_unused();
    EXPECT_EQ(cache.image("sub/g.png").get(), decoded);
    cache.purge_idle();  // handed out and let go: now an ordinary large picture
    EXPECT_FALSE(cache.decoded("sub/g.png"));
}

TEST_F(Pictures, SpriteRectanglePastThePictureStretchesItsEdges) {
    PictureCache cache(dir.string());
    Services s;
    s.pictures = &cache;
    set_services(s);
    // 6 x 4 picture, rectangle from (4, 1) of 5 x 5: columns 4, 5, 5, 5, 5; rows 1, 2, 3, 3, 3.
    auto sprite = Sprite::create("sub/g.png", Rect{4, 1, 5, 5});
    EXPECT_EQ(sprite->content_size(), (Size{5, 5}));
    testing::RecordingRenderer r;
    sprite->visit(r, Affine{}, 1);
    ASSERT_EQ(r.calls.size(), 1u);
    const ImageRef img = r.calls[0].image;
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 5);
    ASSERT_EQ(img->height, 5);
    // Rows are 5 pixels long here because the sprite draws a new 5 x 5 picture, not the 6 x 4 one.
    // The size checks above keep these indexes in range.
    auto red = [&](int x, int y) { return img->rgba[(static_cast<size_t>(y) * 5 + x) * 4]; };
    auto green = [&](int x, int y) { return img->rgba[(static_cast<size_t>(y) * 5 + x) * 4 + 1]; };
    // Red is ten times the source column and green ten times the source row, so columns past 5
    // repeat 50 and rows past 3 repeat 30.
    EXPECT_EQ(red(0, 0), 40);
    EXPECT_EQ(red(1, 0), 50);
    EXPECT_EQ(red(4, 0), 50);
    EXPECT_EQ(green(0, 0), 10);
    EXPECT_EQ(green(0, 2), 30);
    EXPECT_EQ(green(0, 4), 30);

    // Inside the picture the rectangle is passed through as is.
    auto inner = Sprite::create("sub/g.png", Rect{1, 1, 2, 2});
    r.calls.clear();
    inner->visit(r, Affine{}, 1);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].src, (Rect{1, 1, 2, 2}));
    // Still the whole picture, 6 pixels wide: src picks the part to draw, and no cut-out is made
    // as it was for the rectangle reaching past the edge.
    EXPECT_EQ(r.calls[0].image->width, 6);
}

TEST_F(Pictures, SpriteSizeFollowsItsPicture) {
    PictureCache cache(dir.string());
    Services s;
    s.pictures = &cache;
    set_services(s);
    auto sprite = Sprite::create("sub/g.png");
    EXPECT_EQ(sprite->content_size(), (Size{6, 4}));
    ::testing::internal::CaptureStderr();
    // The sprite takes its new size from the placeholder, as the file is missing. The warning this
    // causes goes to the captured stderr and is dropped.
    sprite->set_picture("gone.png");
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(sprite->content_size(), (Size{64, 64}));
}

}  // namespace
}  // namespace eng
