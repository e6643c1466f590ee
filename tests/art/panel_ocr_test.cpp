// The bottom panels read as a player reads them: headless screenshots of the stats, equipment
// and shop panels at the small frames, each text the panel shows cut out of the screenshot and
// given to an OCR engine (tesseract), which must find that very text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/gallery_states.h"
#include "engine/render/image.h"
#include "support/binary_run.h"
#include "support/shown_labels.h"

namespace art {
namespace {

namespace fs = std::filesystem;
namespace ts = skr::testing_support;

constexpr int kGrow = 4;        // OCR reads glyphs of 20 to 40 pixels best
constexpr int kBorder = 12;     // white around each cut-out
constexpr int kMargin = 2;      // frame pixels kept around a label's box
constexpr double kFar = 150.0;  // colour distance at which a pixel is plain background

const char* const kPanels[] = {"bottom_panel", "equipment_panel", "shop_panel", "tab_scroll_view"};

bool on_a_panel(const ts::ShownLabel& label) {
    for (const char* panel : kPanels) {
        if (label.path.find(std::string("/") + panel + "/") != std::string::npos) return true;
    }
    return false;
}

// The label's part of the screenshot as dark text on white, grown kGrow times: each pixel as
// dark as it is close to the label's colour, so any background drops away.
eng::Image cut_out(const eng::Image& shot, const ts::ShownLabel& label, const FrameMapping& f) {
    const auto [x0, y0, x1, y1] = f.pixels(label.box.x, label.box.y, label.box.w, label.box.h,
                                           kMargin, shot.width, shot.height);
    const auto& c = label.node["color"];
    const double cr = c[0], cg = c[1], cb = c[2];
    eng::Image out;
    out.width = std::max(0, x1 - x0) * kGrow + 2 * kBorder;
    out.height = std::max(0, y1 - y0) * kGrow + 2 * kBorder;
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
    for (int y = 0; y < out.height - 2 * kBorder; ++y) {
        for (int x = 0; x < out.width - 2 * kBorder; ++x) {
            // bilinear from the screenshot
            const double sx = x0 + (x + 0.5) / kGrow - 0.5, sy = y0 + (y + 0.5) / kGrow - 0.5;
            const int ix = std::clamp(static_cast<int>(std::floor(sx)), 0, shot.width - 2);
            const int iy = std::clamp(static_cast<int>(std::floor(sy)), 0, shot.height - 2);
            const double fx = std::clamp(sx - ix, 0.0, 1.0), fy = std::clamp(sy - iy, 0.0, 1.0);
            double rgb[3];
            for (int k = 0; k < 3; ++k) {
                auto at = [&](int px, int py) {
                    return shot.rgba[(static_cast<size_t>(py) * shot.width + px) * 4 + k];
                };
                rgb[k] = (at(ix, iy) * (1 - fx) + at(ix + 1, iy) * fx) * (1 - fy) +
                         (at(ix, iy + 1) * (1 - fx) + at(ix + 1, iy + 1) * fx) * fy;
            }
            const double d = std::hypot(rgb[0] - cr, rgb[1] - cg, rgb[2] - cb);
            const auto v = static_cast<uint8_t>(std::clamp(255.0 * d / kFar, 0.0, 255.0));
            uint8_t* p =
                &out.rgba[(static_cast<size_t>(y + kBorder) * out.width + x + kBorder) * 4];
            p[0] = p[1] = p[2] = v;
        }
    }
    return out;
}

// The letters and digits in upper case: the words and numbers a reader takes from a text.
// Spacing, signs and points are left out: at 8 pixels a "%" is a smudge to any reader (OCR
// takes it for "°."), and the digits around it are what counts.
std::string squeezed(const std::string& s) {
    std::string out;
    for (unsigned char ch : s) {
        if (std::isalnum(ch)) out += static_cast<char>(std::toupper(ch));
    }
    return out;
}

struct PanelCase {
    const char* state;
    int width, height;
};

class PanelOcrTest : public ::testing::TestWithParam<PanelCase> {};

TEST_P(PanelOcrTest, EveryCaptionAndNumberReadsBack) {
    ASSERT_TRUE(ts::program_on_path("tesseract")) << "tesseract-ocr is not installed";
    const PanelCase& c = GetParam();
    const auto states = load_gallery_states(SKORRATH_SOURCE_DIR "/tools/gallery/states.txt");
    auto state = std::find_if(states.begin(), states.end(),
                              [&](const GalleryState& s) { return s.name == c.state; });
    ASSERT_NE(state, states.end());
    ts::TestDir dir("skorrath_ocr");
    ASSERT_TRUE(run_gallery_state(*state, c.width, c.height, dir.path(), true));
    ASSERT_EQ(state->shots.size(), 1u);
    const std::string shot = (dir.path() / state->name).string();
    const nlohmann::json dump = ts::load_dump(shot + ".json");
    std::string error;
    const eng::ImageRef screenshot = eng::load_png(shot + ".png", &error);
    ASSERT_TRUE(screenshot) << error;
    ASSERT_EQ(screenshot->width, c.width);

    std::vector<ts::ShownLabel> labels;
    for (ts::ShownLabel& label :
         ts::shown_labels(dump["scene"], ts::pack_pictures(SKORRATH_ASSET_DIR))) {
        if (on_a_panel(label)) labels.push_back(std::move(label));
    }
    ASSERT_GE(labels.size(), 6u) << "the panel shows too few texts to read";
    const FrameMapping frame(c.width, c.height);
    std::ofstream list(dir.path() / "cut_outs.txt");
    for (size_t i = 0; i < labels.size(); ++i) {
        const fs::path file = dir.path() / ("label" + std::to_string(i) + ".png");
        ASSERT_TRUE(eng::save_png(cut_out(*screenshot, labels[i], frame), file.string(), &error))
            << error;
        list << file.string() << "\n";
    }
    list.close();
    // One run for all the cut-outs, one line each; tesseract ends every page with a form feed.
    // One thread: its OpenMP threads spin for minutes when the suite keeps every core busy.
    const ts::RunResult read = ts::run_program(
        "tesseract", {(dir.path() / "cut_outs.txt").string(), "stdout", "--psm", "7"},
        {{"OMP_THREAD_LIMIT", "1"}});
    ASSERT_EQ(read.status, 0) << read.err;
    std::vector<std::string> pages(1);
    for (char ch : read.out) {
        if (ch == '\f') {
            pages.emplace_back();
        } else {
            pages.back() += ch;
        }
    }
    ASSERT_GE(pages.size(), labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_NE(squeezed(pages[i]).find(squeezed(labels[i].text)), std::string::npos)
            << labels[i].path << ": \"" << labels[i].text << "\" reads \"" << pages[i] << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(
    SmallFrames, PanelOcrTest,
    ::testing::Values(PanelCase{"main", 388, 691}, PanelCase{"tab_equipment", 388, 691},
                      PanelCase{"tab_shop", 388, 691}, PanelCase{"main", 540, 960},
                      PanelCase{"tab_equipment", 540, 960}, PanelCase{"tab_shop", 540, 960}),
    [](const auto& info) {
        return std::string(info.param.state) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

}  // namespace
}  // namespace art
