// The generator fails loudly and by name, writes atomically, and makes seamless music.

#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "atomic_file.hpp"
#include "canvas.hpp"
#include "manifest.hpp"
#include "pack_builder.hpp"
#include "painters.hpp"

namespace assetgen {
namespace {

// Each text breaks one rule: zero width, missing painter, wrong extension, repeated name, negative
// length, incomplete font or truncated JSON. The error must contain the offending name, or the
// word JSON when there is no entry to name.
TEST(ManifestReader, RejectsBadEntriesNamingThem) {
    struct Case {
        const char* text;
        const char* must_mention;
    };
    const Case cases[] = {
        {R"({"pictures":[{"name":"a.png","width":0,"height":5,"painter":"white"}]})", "a.png"},
        {R"({"pictures":[{"name":"b.png","width":5,"height":5}]})", "b.png"},
        {R"({"pictures":[{"name":"c.jpg","width":5,"height":5,"painter":"white"}]})", "c.jpg"},
        {R"({"pictures":[{"name":"d.png","width":5,"height":5,"painter":"white"},
                         {"name":"d.png","width":5,"height":5,"painter":"white"}]})",
         "d.png"},
        {R"({"sounds":[{"name":"e.ogg","seconds":-1,"painter":"coin"}]})", "e.ogg"},
        {R"({"fonts":[{"name":"f.ttf"}]})", "f.ttf"},
        {R"({"pictures":[)", "JSON"},
    };
    for (const auto& c : cases) {
        try {
            parse_manifest(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.must_mention), std::string::npos) << e.what();
        }
    }
}

TEST(ManifestReader, ReadsTheCommittedManifest) {
    Manifest m = load_manifest(ASSETGEN_MANIFEST);
    EXPECT_GT(m.pictures.size(), 500u);
    EXPECT_EQ(m.sounds.size(), 33u);  // 25 effects, 7 world loops and the ending
    // Fatal, unlike the checks above, because the next line indexes the first font.
    ASSERT_EQ(m.fonts.size(), 1u);
    EXPECT_EQ(m.fonts[0].name, "fonts/brisak_bold.ttf");
    // every entry has a painter that exists
    for (const auto& p : m.pictures)
        EXPECT_TRUE(all_painters().pictures.count(p.painter)) << p.name;
    for (const auto& s : m.sounds) EXPECT_TRUE(all_painters().sounds.count(s.painter)) << s.name;
}

TEST(PictureRendering, FailuresNameTheAsset) {
    PictureEntry unknown{"ghost.png", 4, 4, "no_such_painter", "", {}};
    // The inner handler checks the message and rethrows, so the outer macro still sees the
    // exception and confirms its type.
    EXPECT_THROW(
        {
            try {
                render_picture(unknown, all_painters());
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("ghost.png"), std::string::npos);
                throw;
            }
        },
        std::runtime_error);
    // The id lacks the extension, so a message quoting only x9_9 does not pass; the file name
    // itself must appear.
    PictureEntry bad_creature{"x9_9.png", 40, 40, "monster", "", {{"id", "x9_9"}}};
    try {
        render_picture(bad_creature, all_painters());
        ADD_FAILURE() << "a creature without a design was drawn";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("x9_9.png"), std::string::npos) << e.what();
    }
}

TEST(AtomicWrite, FailedWriteLeavesNothingUnderTheFinalName) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory, which matters because the test expects it to be empty.
    auto dir =
        std::filesystem::temp_directory_path() / ("assetgen_atomic_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string target = (dir / "out.png").string();
    EXPECT_THROW(write_atomically(target,
                                  [](const std::string& temp) {
                                      std::FILE* f = std::fopen(temp.c_str(), "wb");
                                      std::fputs("half", f);
                                      std::fclose(f);
                                      // Thrown after four bytes are on disk and the file is
                                      // closed, so there is a partial temporary file for
                                      // write_atomically to remove.
                                      throw std::runtime_error("drawing failed");
                                  }),
                 std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "temporary file left behind";
    write_atomically(target, [](const std::string& temp) {
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        std::fputs("whole", f);
        std::fclose(f);
    });
    // The size tells the two writes apart: "whole" has 5 bytes, "half" only 4.
    EXPECT_EQ(std::filesystem::file_size(target), 5u);
    std::filesystem::remove_all(dir);
}

// Relative luminance of an opaque pixel of a cairo ARGB32 surface.
double luminance(const unsigned char* px) {
    // Undoes the sRGB curve before the channels are weighted. A value of 10 (0.039) takes the
    // straight segment, while 128 (0.502) takes the power branch and gives about 0.216.
    auto linear = [](unsigned char v) {
        double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // cairo stores a native-endian 32-bit word: B, G, R, A in memory on little-endian machines
    return 0.2126 * linear(px[2]) + 0.7152 * linear(px[1]) + 0.0722 * linear(px[0]);
}

// The game writes white outlined text straight onto every popup panel: below the header, the
// inset must be dark enough for it to read (a contrast of 4.5 to 1 on average) with no broad
// light patches.
TEST(PictureRendering, PopupPanelsAreDarkBehindWhiteText) {
    Manifest m = load_manifest(ASSETGEN_MANIFEST);
    int panels = 0;
    for (const auto& p : m.pictures) {
        if (p.painter != "popup") continue;
        ++panels;
        cairo_surface_t* surface = render_picture(p, all_painters());
        // Cairo requires a flush before the pixels are read directly, so that pending drawing has
        // reached memory.
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Rows can be padded, so the step from one row to the next comes from cairo and not from
        // width times 4.
        int stride = cairo_image_surface_get_stride(surface);
        double sum = 0;
        long pixels = 0, light = 0;
        // Skips 90 rows at the top and 30 pixels on the other sides. A 200 by 200 panel gives 80
        // rows of 140 pixels, 11200 in all; a height of 120 or less gives none.
        for (int y = 90; y < p.height - 30; ++y)
            for (int x = 30; x < p.width - 30; ++x) {
                double l = luminance(data + y * stride + x * 4);
                sum += l;
                light += l > 0.35;
                ++pixels;
            }
        // Released before the assertion below, which leaves the test at once on failure. That
        // assertion also keeps the divisions after it from dividing by zero.
        cairo_surface_destroy(surface);
        ASSERT_GT(pixels, 0) << p.name;
        // White has luminance 1, hence 1.05 on top. Reaching 4.5 means an average luminance of at
        // most about 0.183.
        double contrast_with_white = 1.05 / (sum / pixels + 0.05);
        EXPECT_GE(contrast_with_white, 4.5) << p.name;
        // The average could hide a bright area, so at most 3 percent of the pixels may exceed
        // 0.35: 336 of 11200.
        EXPECT_LE(double(light) / pixels, 0.03) << p.name;
    }
    // Without a minimum count, the loop would pass with no panel checked if the painter were
    // renamed in the manifest.
    EXPECT_GE(panels, 5) << "the popup panels are no longer drawn by the popup painter";
}

// Returns the first channel only. If the file cannot be opened the result is empty and rate keeps
// the caller's value, so callers start it at 0 and check.
std::vector<float> decode(const std::string& path, long& rate) {
    OggVorbis_File vf;
    std::vector<float> out;
    if (ov_fopen(path.c_str(), &vf) != 0) return out;
    rate = ov_info(&vf, -1)->rate;
    for (;;) {
        float** pcm;
        int section;
        // May deliver fewer than 4096 samples per call, and pcm points into the decoder's own
        // buffers, so they are copied out before the next read. Zero means the end; a negative
        // error code stops the loop too.
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        out.insert(out.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&vf);
    return out;
}

// Root mean square of n samples starting at from. Nothing is bounds-checked: n must be positive
// and from + n within the vector. Samples 0.3 and 0.4 give sqrt(0.25 / 2), about 0.354.
double rms(const std::vector<float>& v, size_t from, size_t n) {
    double s = 0;
    for (size_t i = from; i < from + n; ++i) s += double(v[i]) * v[i];
    return std::sqrt(s / n);
}

// A loop is seamless when the jump from its last sample to its first is no larger than the
// sample-to-sample steps inside the music.
TEST(Music, WorldLoopsJoinWithoutAClick) {
    for (int world = 1; world <= 7; ++world) {
        std::string name = "bgm" + std::to_string(world) + ".ogg";
        long rate = 0;
        auto pcm = decode(std::string(ASSETGEN_PACK_DIR) + "/" + name, rate);
        // Demands more than 30 seconds of sound. It also catches a failed decode, where 0 samples
        // are not greater than 30 times a rate of 0, before front and back are used.
        ASSERT_GT(pcm.size(), size_t(30 * rate)) << name;
        double biggest_step = 0;
        for (size_t i = 1; i < pcm.size(); ++i)
            biggest_step = std::max(biggest_step, double(std::abs(pcm[i] - pcm[i - 1])));
        // On repeat the last sample is followed by the first, so this is the step heard at the
        // join. With a biggest inner step of 0.2 the limit is 0.101.
        double seam = std::abs(pcm.front() - pcm.back());
        EXPECT_LE(seam, biggest_step * 0.5 + 1e-3) << name;
        // and the music is playing across the seam, not fading through silence
        EXPECT_GT(rms(pcm, 0, rate / 10), 0.02) << name;
        // Measures the last tenth of a second, as the line above does the first: 4410 samples at a
        // rate of 44100.
        EXPECT_GT(rms(pcm, pcm.size() - rate / 10, rate / 10), 0.02) << name;
    }
}

// The level one second long at 20 seconds shows that the piece is audible, so the near silence
// required of the final twentieth of a second is a real ending and not an empty track.
TEST(Music, EndingLastsAboutFiftyFiveSecondsAndEndsInSilence) {
    long rate = 0;
    auto pcm = decode(std::string(ASSETGEN_PACK_DIR) + "/skr_ending.ogg", rate);
    ASSERT_GT(rate, 0);
    EXPECT_NEAR(double(pcm.size()) / rate, 55.0, 0.5);
    EXPECT_GT(rms(pcm, size_t(20 * rate), size_t(rate)), 0.02);
    EXPECT_LT(rms(pcm, pcm.size() - rate / 20, rate / 20), 0.005);
}

}  // namespace
}  // namespace assetgen
