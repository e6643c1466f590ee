// A boss's title and name read over every world's background: in a headless screenshot of a boss
// stage of each world, the text's own pixels stand out against the pixels beside the letters
// (sky, lava, lightning or whatever lies behind them).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/gallery_states.h"
#include "engine/render/image.h"
#include "support/binary_run.h"
#include "support/shown_labels.h"

namespace art {
namespace {

namespace ts = skr::testing_support;

constexpr double kTextColourReach = 60;  // colour distance of a pixel of the letters' fill
constexpr double kBeside = 9;            // design units beside the label's box that are looked at
constexpr double kLightShare = 0.1;      // the lightest tenth beside the letters counts
constexpr double kMinContrast = 3.0;     // the least a large title needs

double linear(double channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const uint8_t* p) {
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Measured {
    int text_pixels = 0;
    double text = 0;    // mean luminance of the letters' fill
    double beside = 0;  // luminance of the lightest share of the pixels left and right of them
};

Measured measure(const eng::Image& shot, const ts::ShownLabel& label, const FrameMapping& f) {
    const auto& c = label.node["color"];
    const double cr = c[0], cg = c[1], cb = c[2];
    auto at = [&](int x, int y) { return &shot.rgba[(size_t(y) * shot.width + x) * 4]; };
    Measured m;
    const auto box =
        f.pixels(label.ink.x, label.ink.y, label.ink.w, label.ink.h, 0, shot.width, shot.height);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const uint8_t* p = at(x, y);
            if (std::hypot(p[0] - cr, p[1] - cg, p[2] - cb) > kTextColourReach) continue;
            m.text += luminance(p);
            ++m.text_pixels;
        }
    if (m.text_pixels) m.text /= m.text_pixels;
    std::vector<double> beside;
    for (double side : {label.box.x - kBeside, label.box.x + label.box.w}) {
        const auto flank =
            f.pixels(side, label.ink.y, kBeside, label.ink.h, 0, shot.width, shot.height);
        for (int y = flank.y0; y < flank.y1; ++y)
            for (int x = flank.x0; x < flank.x1; ++x) beside.push_back(luminance(at(x, y)));
    }
    if (!beside.empty()) {
        const size_t k = static_cast<size_t>((1 - kLightShare) * (beside.size() - 1));
        std::nth_element(beside.begin(), beside.begin() + k, beside.end());
        m.beside = beside[k];
    }
    return m;
}

struct BossCase {
    const char* state;
    int width, height;
};

class BossTitleContrastTest : public ::testing::TestWithParam<BossCase> {};

TEST_P(BossTitleContrastTest, TitleAndNameStandOutFromTheBackground) {
    const BossCase& c = GetParam();
    const auto states = load_gallery_states(SKORRATH_SOURCE_DIR "/tools/gallery/states.txt");
    auto state = std::find_if(states.begin(), states.end(),
                              [&](const GalleryState& s) { return s.name == c.state; });
    ASSERT_NE(state, states.end());
    ts::TestDir dir("skorrath_boss_title");
    ASSERT_TRUE(run_gallery_state(*state, c.width, c.height, dir.path(), true));
    const std::string shot = (dir.path() / state->name).string();
    const nlohmann::json dump = ts::load_dump(shot + ".json");
    std::string error;
    const eng::ImageRef screenshot = eng::load_png(shot + ".png", &error);
    ASSERT_TRUE(screenshot) << error;

    const FrameMapping frame(c.width, c.height);
    int checked = 0;
    for (const ts::ShownLabel& label :
         ts::shown_labels(dump["scene"], ts::pack_pictures(SKORRATH_ASSET_DIR))) {
        const bool boss_text = label.path.find("monster_name_label") != std::string::npos ||
                               label.path.find("monster_title_label") != std::string::npos;
        if (!boss_text) continue;
        ++checked;
        const Measured m = measure(*screenshot, label, frame);
        ASSERT_GT(m.text_pixels, 10) << label.path << ": \"" << label.text << "\" shows no fill";
        EXPECT_GE(contrast(m.text, m.beside), kMinContrast)
            << label.path << ": \"" << label.text << "\" at luminance " << m.text << " beside "
            << m.beside;
    }
    EXPECT_EQ(checked, 2) << "the boss's title and name are not both shown";
}

TEST(BossTitleContrast, MeasuresAgainstTheLightestPixelsBeside) {
    // a pink text between a dark and a white half: the white half decides
    EXPECT_LT(contrast(0.32, 1.0), kMinContrast);
    EXPECT_GT(contrast(0.32, 0.0), kMinContrast);
    const uint8_t white[3] = {255, 255, 255}, black[3] = {0, 0, 0};
    EXPECT_DOUBLE_EQ(luminance(white), 1.0);
    EXPECT_DOUBLE_EQ(luminance(black), 0.0);
}

// One boss stage of each world, and the final boss in front of the storm.
INSTANTIATE_TEST_SUITE_P(
    EveryWorld, BossTitleContrastTest,
    ::testing::Values(BossCase{"boss_13", 640, 1136}, BossCase{"boss_23", 640, 1136},
                      BossCase{"boss_33", 640, 1136}, BossCase{"boss_43", 640, 1136},
                      BossCase{"boss_53", 640, 1136}, BossCase{"boss_63", 640, 1136},
                      BossCase{"boss_73", 640, 1136}, BossCase{"boss_75", 640, 1136},
                      BossCase{"boss_53", 388, 691}, BossCase{"boss_75", 388, 691}),
    [](const auto& info) {
        return std::string(info.param.state) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

}  // namespace
}  // namespace art
