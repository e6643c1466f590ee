// Every gallery screen at two frame sizes: the letters of each label stand out from what touches
// them by at least 4.5:1 (relative luminance contrast), measured on the screenshot: the pixels of
// the label's colour against the pixels just around them, its outline where it has one, else the
// plate or picture behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "art/gallery_states.h"
#include "engine/render/image.h"
#include "support/binary_run.h"
#include "support/label_boxes.h"

namespace art {
namespace {

using nlohmann::json;
using skr::testing_support::LabelBox;

constexpr double kLeastContrast = 4.5;
constexpr int kColourReach = 48;     // a pixel this close to a colour (sum of channels) is of it
constexpr int kNear = 2, kFar = 3;   // pixels off the letters that surround them (past the edge)
constexpr double kWorstShare = 0.1;  // the contrast the worst tenth of the surround reaches
constexpr int kFullScreenZ = 10;     // full screens and popups over the game

const std::vector<GalleryState>& states() {
    static const std::vector<GalleryState> s =
        load_gallery_states(SKORRATH_SOURCE_DIR "/tools/gallery/states.txt");
    return s;
}

double channel(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(int r, int g, int b) {
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Pixels {
    const eng::Image& img;
    const uint8_t* at(int x, int y) const {
        return &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < img.width && y < img.height; }
};

// Where a label is on the screenshot, in pixels.
struct PixelBox {
    int x0, y0, x1, y1;
};
PixelBox pixel_box(const LabelBox& l, const FrameMapping& f, const json& dump) {
    const double ox = dump["visible_origin"]["x"], oy = dump["visible_origin"]["y"];
    const double top_y = oy + dump["visible_size"]["h"].get<double>();
    return {static_cast<int>(std::floor(f.left + (l.box.x0 - ox) * f.scale)),
            static_cast<int>(std::floor(f.top + (top_y - l.box.y1) * f.scale)),
            static_cast<int>(std::ceil(f.left + (l.box.x1 - ox) * f.scale)),
            static_cast<int>(std::ceil(f.top + (top_y - l.box.y0) * f.scale))};
}

bool near(const uint8_t* p, const json& colour) {
    return std::abs(p[0] - colour[0].get<int>()) + std::abs(p[1] - colour[1].get<int>()) +
               std::abs(p[2] - colour[2].get<int>()) <=
           kColourReach;
}

// The contrast of a label's letters with what surrounds them on the screenshot: with an outline
// drawn, the outline's pixels; else the pixels a little way off the letters (past their smoothed
// edge). None when no pixel shows in the label's colour: something drawn over it (the tutorial's
// shade) tints it, and it is not for reading then.
std::optional<double> measured_contrast(const Pixels& px, const LabelBox& l, const FrameMapping& f,
                                        const json& dump) {
    const json& fill_colour = (*l.node)["color"];
    const double fill = luminance(fill_colour[0], fill_colour[1], fill_colour[2]);
    const PixelBox b = pixel_box(l, f, dump);
    const int w = b.x1 - b.x0 + 2 * kFar, h = b.y1 - b.y0 + 2 * kFar;
    if (w <= 0 || h <= 0) return 0;
    // Distance (in pixels, up to kFar + 1) of each pixel of the box and its margin to a letter.
    std::vector<int> distance(static_cast<size_t>(w) * h, kFar + 1);
    int letters = 0, outline_pixels = 0;
    std::vector<double> outline_luminance;
    const bool outlined = l.node->value("outline", 0) * f.scale >= 1.0;
    const json outline_colour = json::array({0, 0, 0});  // the game outlines in black
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = b.x0 - kFar + x, sy = b.y0 - kFar + y;
            if (!px.inside(sx, sy)) continue;
            const uint8_t* p = px.at(sx, sy);
            const bool in_box = sx >= b.x0 && sx < b.x1 && sy >= b.y0 && sy < b.y1;
            if (in_box && near(p, fill_colour)) {
                ++letters;
                for (int dy = -kFar; dy <= kFar; ++dy)
                    for (int dx = -kFar; dx <= kFar; ++dx)
                        if (x + dx >= 0 && y + dy >= 0 && x + dx < w && y + dy < h) {
                            int& d = distance[static_cast<size_t>(y + dy) * w + x + dx];
                            d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
                        }
            } else if (in_box && outlined && near(p, outline_colour)) {
                ++outline_pixels;
                outline_luminance.push_back(luminance(p[0], p[1], p[2]));
            }
        }
    }
    if (letters == 0) return std::nullopt;
    // An outline drawn around the letters shows as a good many pixels along them; letters with no
    // outline may still touch a few black pixels of what is behind them.
    const int perimeter = 2 * (b.x1 - b.x0 + b.y1 - b.y0);
    if (outlined && (outline_pixels * 2 >= perimeter || outline_pixels * 2 >= letters)) {
        std::nth_element(outline_luminance.begin(),
                         outline_luminance.begin() + outline_luminance.size() / 2,
                         outline_luminance.end());
        return contrast(fill, outline_luminance[outline_luminance.size() / 2]);
    }
    std::vector<double> around;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int d = distance[static_cast<size_t>(y) * w + x];
            const int sx = b.x0 - kFar + x, sy = b.y0 - kFar + y;
            if (d < kNear || d > kFar || !px.inside(sx, sy)) continue;
            const uint8_t* q = px.at(sx, sy);
            around.push_back(contrast(fill, luminance(q[0], q[1], q[2])));
        }
    }
    if (around.empty()) return 0;
    const size_t worst = static_cast<size_t>(around.size() * kWorstShare);
    std::nth_element(around.begin(), around.begin() + worst, around.end());
    return around[worst];
}

// The labels the player reads: those of the topmost screen, whole, opaque and on the screen.
std::vector<LabelBox> readable_labels(const json& dump) {
    const std::vector<LabelBox> all = skr::testing_support::visible_labels(dump["scene"]);
    // The topmost full screen or popup over the game, with texts of its own or none (the ending).
    int top = -1;
    for (const json& game : dump["scene"]["children"])
        for (const json& n : game["children"])
            if (n.value("visible", true) && n.value("z", 0) >= kFullScreenZ)
                top = std::max(top, n.value("z", 0));
    const skr::testing_support::Box screen = skr::testing_support::visible_area(dump);
    std::vector<LabelBox> out;
    for (const LabelBox& l : all) {
        if (l.screen_z != top || l.opacity < 0.999 || l.cut_by_scrolling ||
            !screen.contains(l.box, 1))
            continue;
        out.push_back(l);
    }
    return out;
}

TEST(LabelContrast, EveryLabelStandsOutFromWhatSurroundsItsLetters) {
    ASSERT_GT(states().size(), 30u) << "the gallery lost its states";
    std::map<std::string, double> worst;  // label path -> lowest contrast seen
    std::map<std::string, std::string> seen_in;
    int measured = 0;
    for (const std::pair<int, int>& frame : {std::pair{640, 1136}, std::pair{480, 800}}) {
        const FrameMapping f(frame.first, frame.second);
        for (const GalleryState& state : states()) {
            const std::string frame_text =
                std::to_string(frame.first) + "x" + std::to_string(frame.second);
            SCOPED_TRACE(state.name + " at " + frame_text);
            const skr::testing_support::TestDir dir("skorrath_contrast");
            ASSERT_TRUE(run_gallery_state(state, frame.first, frame.second, dir.path(), true));
            for (const auto& [at, suffix] : state.shots) {
                const std::string shot = state.name + (suffix.empty() ? "" : "_" + suffix);
                const json dump = skr::testing_support::load_dump(dir.path() / (shot + ".json"));
                std::string error;
                const eng::ImageRef img =
                    eng::load_png((dir.path() / (shot + ".png")).string(), &error);
                ASSERT_TRUE(img) << error;
                const Pixels px{*img};
                for (const LabelBox& l : readable_labels(dump)) {
                    const std::optional<double> measure = measured_contrast(px, l, f, dump);
                    if (!measure) continue;
                    const double c = *measure;
                    ++measured;
                    const std::string key =
                        l.path + " \"" + (*l.node)["text"].get<std::string>() + "\"";
                    if (!worst.count(key) || c < worst[key]) {
                        worst[key] = c;
                        seen_in[key] = shot + " at " + frame_text;
                    }
                }
            }
        }
    }
    // A guard against measuring nothing (no labels found, a wrong frame mapping).
    EXPECT_GT(measured, 300);
    EXPECT_GT(worst.size(), 60u);
    int below = 0;
    for (const auto& [key, c] : worst) {
        if (c >= kLeastContrast) continue;
        ++below;
        std::ostringstream s;
        s << std::fixed << std::setprecision(2) << c << ":1  " << key << " in " << seen_in[key];
        ADD_FAILURE() << s.str();
    }
    std::cout << below << " of " << worst.size() << " labels below " << kLeastContrast << ":1\n";
}

}  // namespace
}  // namespace art
