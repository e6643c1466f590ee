// The bars are cut from one shaded strip and framed by rims cut to their sizes: no cut carries
// a dark line through its track, and every rim closes at both ends.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/image.h"

namespace skr::asset_test {
namespace {

// Expected sizes come from this manifest and pixels from the packed pictures, so the tests below
// hold the two against each other.
const std::string kManifest = std::string(SKORRATH_SOURCE_DIR) + "/tools/assetgen/manifest.json";
const std::string kPack = SKORRATH_ASSET_DIR;

// The comparison is strict: between neighbours of 100, a row of 75 is a line (75 + 24 < 100) and
// one of 76 is not.
constexpr int kStripe = 24;   // a row this much darker than both of its neighbours reads as a line
constexpr int kOpaque = 160;  // a rim's pixel
constexpr int kClear = 16;    // inside a rim

// Sizes keep the manifest's order, which the rim test relies on. A picture that is not listed
// gives an empty result; one that is listed must have the key, because a const json object cannot
// insert a missing one.
std::vector<std::pair<int, int>> sizes_of(const std::string& picture, const char* key) {
    std::ifstream in(kManifest);
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::vector<std::pair<int, int>> out;
    for (const auto& p : doc["pictures"])
        if (p["name"] == picture)
            for (const auto& s : p[key]) out.emplace_back(s[0].get<int>(), s[1].get<int>());
    return out;
}

const uint8_t* pixel(const eng::Image& image, int x, int y) {
    // Four bytes a pixel, row by row. Nothing checks the range here, so callers first assert that
    // the size fits the picture.
    return &image.rgba[(size_t(y) * image.width + x) * 4];
}

TEST(BarPictures, NoCutOfTheStripHasALineThroughItsTrack) {
    const auto cuts = sizes_of("tab_button.png", "cuts");
    ASSERT_EQ(cuts.size(), 4u);
    const eng::ImageRef strip = eng::load_png(kPack + "/tab_button.png");
    ASSERT_TRUE(strip);
    for (auto [w, h] : cuts) {
        ASSERT_LE(w, strip->width);
        ASSERT_LE(h, strip->height);
        // Each cut starts at the strip's top left corner. The first and last rows are left out
        // because they lack a neighbour inside the cut.
        for (int y = 1; y + 1 < h; ++y) {
            for (int x : {0, w / 2, w - 1}) {
                const int here = pixel(*strip, x, y)[0];
                // A row darker than only one neighbour is ordinary shading and passes.
                const int above = pixel(*strip, x, y - 1)[0], below = pixel(*strip, x, y + 1)[0];
                EXPECT_FALSE(here + kStripe < above && here + kStripe < below)
                    << "the " << w << " x " << h << " bar has a dark line on row " << y;
            }
        }
    }
}

TEST(BarPictures, EveryRimClosesAtBothEndsAndLeavesTheTrackClear) {
    const auto rims = sizes_of("bar_frames.png", "frames");
    // The order must match too, since a rim's place in the sheet follows from the heights listed
    // before it.
    ASSERT_EQ(rims, sizes_of("tab_button.png", "cuts")) << "a bar without its rim";
    const eng::ImageRef sheet = eng::load_png(kPack + "/bar_frames.png");
    ASSERT_TRUE(sheet);
    int top = 0;
    for (auto [w, h] : rims) {
        ASSERT_LE(top + h, sheet->height);
        const int mid = top + h / 2;
        const std::string what = std::to_string(w) + " x " + std::to_string(h) + " rim";
        EXPECT_GE(pixel(*sheet, 0, mid)[3], kOpaque) << what << ": open at the left";
        EXPECT_GE(pixel(*sheet, w - 1, mid)[3], kOpaque) << what << ": open at the right";
        EXPECT_GE(pixel(*sheet, w / 2, top)[3], kOpaque) << what << ": open at the top";
        EXPECT_GE(pixel(*sheet, w / 2, top + h - 1)[3], kOpaque) << what << ": open at the bottom";
        EXPECT_LE(pixel(*sheet, w / 2, mid)[3], kClear) << what << ": covers its track";
        // A rim as wide as the sheet has no pixel to its right: x = w would read the start of the
        // next row.
        if (w < sheet->width) {
            EXPECT_LE(pixel(*sheet, w, mid)[3], kClear) << what << ": too long";
        }
        top += h;
    }
}

}  // namespace
}  // namespace skr::asset_test
