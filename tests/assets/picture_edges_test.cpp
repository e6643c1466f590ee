// Creatures and chests are whole: nothing of them is cut by their picture's sides. A weapon or an
// arm reaching a side shows as a column of opaque pixels there. The top and bottom rows are the
// head and the feet by design (the game hangs the HP bar from the top): that nothing is lost
// beyond them is the generator's own check, on a canvas larger than the picture.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace skr::asset_test {
namespace {

const std::string kManifest = std::string(SKORRATH_SOURCE_DIR) + "/tools/assetgen/manifest.json";
const std::string kPack = SKORRATH_ASSET_DIR;

// The faint tail of a glow may reach a side; any outline or body part is far stronger.
constexpr int kOpaque = 32;

std::vector<std::string> pictures_painted_by(const std::set<std::string>& painters) {
    std::ifstream in(kManifest);
    const nlohmann::json doc = nlohmann::json::parse(in);
    std::vector<std::string> names;
    for (const auto& p : doc["pictures"]) {
        if (painters.count(p["painter"].get<std::string>())) names.push_back(p["name"]);
    }
    return names;
}

// How many pixels of the leftmost and rightmost columns are at least this opaque.
int opaque_side_pixels(const eng::Image& image, int min_alpha) {
    auto alpha = [&](int x, int y) { return image.rgba[(size_t(y) * image.width + x) * 4 + 3]; };
    int count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x : {0, image.width - 1}) count += alpha(x, y) >= min_alpha ? 1 : 0;
    return count;
}

TEST(PictureEdges, CountsTheOpaquePixelsOfBothSides) {
    eng::Image filled{4, 3, std::vector<uint8_t>(4 * 3 * 4, 255)};
    EXPECT_EQ(opaque_side_pixels(filled, kOpaque), 6);
    filled.rgba[(1 * 4 + 1) * 4 + 3] = 0;  // the inside does not count
    EXPECT_EQ(opaque_side_pixels(filled, kOpaque), 6);
    filled.rgba[(2 * 4 + 3) * 4 + 3] = kOpaque - 1;  // bottom right: faint enough
    EXPECT_EQ(opaque_side_pixels(filled, kOpaque), 5);
}

TEST(PictureEdges, NoCreatureOrChestIsCutByItsPicture) {
    const auto names = pictures_painted_by({"monster", "chest"});
    ASSERT_GT(names.size(), 100u) << "the roster's pictures are missing from the manifest";
    for (const auto& name : names) {
        std::string error;
        const eng::ImageRef image = eng::load_png(kPack + "/" + name, &error);
        ASSERT_TRUE(image) << name << ": " << error;
        EXPECT_EQ(opaque_side_pixels(*image, kOpaque), 0)
            << name << " has opaque pixels on its left or right edge";
    }
}

// Backdrops lie under everything and fill their area: a pixel short of opaque there lets the
// clear colour through and keeps the browser from skipping what they cover.
TEST(PictureEdges, BackdropsAndTheirBlursAreOpaqueToTheEdge) {
    const auto names = pictures_painted_by({"world", "blurred"});
    ASSERT_GE(names.size(), 14u) << "the worlds' backdrops are missing from the manifest";
    for (const auto& name : names) {
        std::string error;
        const eng::ImageRef image = eng::load_png(kPack + "/" + name, &error);
        ASSERT_TRUE(image) << name << ": " << error;
        int not_opaque = 0;
        for (size_t i = 3; i < image->rgba.size(); i += 4) not_opaque += image->rgba[i] != 255;
        EXPECT_EQ(not_opaque, 0) << name << " has pixels that are not fully opaque";
    }
}

}  // namespace
}  // namespace skr::asset_test
