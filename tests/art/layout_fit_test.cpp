// Every gallery screen at every frame size: each text the game writes straight onto a popup
// panel lies inside one of the bands that the panel picture declares in the manifest, no text a
// player sees lies over another, and each creature's HP bar sits just above what is drawn of the
// creature, not over empty picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "art/gallery_states.h"
#include "engine/render/image.h"
#include "support/binary_run.h"
#include "support/shown_labels.h"

namespace art {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr double kSlack = 1.0;        // design units a box may pass its band by (rounding)
constexpr double kBarGap = 24.0;      // the game hangs the bar this far above the picture
constexpr double kBarFloatMax = 6.0;  // "a few units" more is still above the creature
constexpr int kDrawnAlpha = 32;       // fainter haze around a creature does not count as drawn

struct Rect {
    double x, y, w, h;
};

std::string frame_name(const std::pair<int, int>& f) {
    return std::to_string(f.first) + "x" + std::to_string(f.second);
}

const std::vector<GalleryState>& states() {
    static const std::vector<GalleryState> s =
        load_gallery_states(SKORRATH_SOURCE_DIR "/tools/gallery/states.txt");
    return s;
}

// Band rectangles of every panel picture, by picture name.
const std::map<std::string, std::vector<std::pair<std::string, Rect>>>& bands() {
    static const auto b = [] {
        std::map<std::string, std::vector<std::pair<std::string, Rect>>> out;
        std::ifstream in(SKORRATH_SOURCE_DIR "/tools/assetgen/manifest.json");
        const json manifest = json::parse(in);
        for (const json& p : manifest["pictures"]) {
            if (!p.contains("bands")) continue;
            for (const json& band : p["bands"])
                out[p["name"]].push_back(
                    {band["name"], {band["x"], band["y"], band["width"], band["height"]}});
        }
        return out;
    }();
    return b;
}

// The node's box in its parent's coordinates.
Rect box_of(const json& n) {
    const double w = n["size"][0].get<double>() * n["scale"][0].get<double>();
    const double h = n["size"][1].get<double>() * n["scale"][1].get<double>();
    return {n["position"][0].get<double>() - n["anchor"][0].get<double>() * w,
            n["position"][1].get<double>() - n["anchor"][1].get<double>() * h, w, h};
}

bool inside(const Rect& r, const Rect& band) {
    return r.x >= band.x - kSlack && r.y >= band.y - kSlack &&
           r.x + r.w <= band.x + band.w + kSlack && r.y + r.h <= band.y + band.h + kSlack;
}

bool shows(const json& n) { return n.value("visible", true) && n.value("opacity", 255) > 0; }

void check_panels(const json& node, std::vector<std::string>& faults, int* panels_seen) {
    if (!shows(node)) return;
    auto it = bands().find(node.value("picture", ""));
    if (it != bands().end()) {
        ++*panels_seen;
        for (const json& child : node["children"]) {
            if (child["type"] != "label" || !shows(child) || child.value("text", "").empty())
                continue;
            const Rect r = box_of(child);
            bool fits = false;
            for (const auto& [name, band] : it->second) fits = fits || inside(r, band);
            if (!fits) {
                std::ostringstream s;
                s << it->first << ": \"" << child["text"].get<std::string>() << "\" at " << r.x
                  << "," << r.y << " size " << r.w << "x" << r.h << " lies in no band";
                faults.push_back(s.str());
            }
        }
    }
    for (const json& child : node["children"]) check_panels(child, faults, panels_seen);
}

const json* named(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    for (const json& child : node["children"])
        if (const json* found = named(child, name)) return found;
    return nullptr;
}

// Rows of empty picture above the creature: the first row with anything plainly drawn.
int empty_rows_on_top(const std::string& picture) {
    static std::map<std::string, int> cache;
    if (auto it = cache.find(picture); it != cache.end()) return it->second;
    std::string error;
    eng::ImageRef img = eng::load_png(std::string(SKORRATH_ASSET_DIR) + "/" + picture, &error);
    if (!img) throw std::runtime_error(picture + ": " + error);
    int row = 0;
    for (; row < img->height; ++row) {
        bool drawn = false;
        for (int x = 0; x < img->width && !drawn; ++x)
            drawn = img->rgba[(static_cast<size_t>(row) * img->width + x) * 4 + 3] >= kDrawnAlpha;
        if (drawn) break;
    }
    return cache[picture] = row;
}

void check_state(const GalleryState& state, const std::pair<int, int>& frame) {
    SCOPED_TRACE(state.name);
    const fs::path dir = skr::testing_support::fresh_test_dir("skorrath_gallery");
    ASSERT_TRUE(run_gallery_state(state, frame.first, frame.second, dir));
    for (const auto& [at, suffix] : state.shots) {
        const std::string shot = state.name + (suffix.empty() ? "" : "_" + suffix);
        SCOPED_TRACE(shot + " at " + frame_name(frame));
        const json dump = skr::testing_support::load_dump(dir / (shot + ".json"));
        const json& scene = dump["scene"];

        std::vector<std::string> faults;
        int panels = 0;
        check_panels(scene, faults, &panels);
        if (state.name.rfind("quit", 0) == 0 || state.name.rfind("notice", 0) == 0 ||
            state.name.rfind("receipt", 0) == 0) {
            EXPECT_GE(panels, 1) << "a popup panel should show";
        }
        for (const std::string& f : faults) ADD_FAILURE() << f;

        static const auto pictures = skr::testing_support::pack_pictures(SKORRATH_ASSET_DIR);
        for (const std::string& f : skr::testing_support::overlapping_labels(
                 skr::testing_support::shown_labels(scene, pictures)))
            ADD_FAILURE() << f;

        const json* creature = named(scene, "monster_sprite");
        const json* bar = named(scene, "monster_hp_bar");
        if (creature && bar && shows(*creature) && shows(*bar)) {
            const double height = (*creature)["size"][1];
            const double drawn_top = (*creature)["position"][1].get<double>() + height -
                                     empty_rows_on_top((*creature)["picture"]);
            const double gap = (*bar)["position"][1].get<double>() - drawn_top;
            EXPECT_LE(gap, kBarGap + kBarFloatMax)
                << (*creature)["picture"].get<std::string>() << ": the bar floats " << gap
                << " units above what is drawn";
        }
    }
    std::filesystem::remove_all(dir);
}

// One test a frame size, each running every state: the states are read when the test runs, so
// a state added to the gallery is checked without rebuilding the test.
class GalleryLayoutTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(GalleryLayoutTest, TextsLieOnTheirBandsApartAndBarsSitOnTheirCreatures) {
    ASSERT_GT(states().size(), 30u) << "the gallery lost its states";
    for (const GalleryState& state : states()) check_state(state, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Gallery, GalleryLayoutTest,
                         ::testing::Values(std::pair{640, 1136}, std::pair{540, 960},
                                           std::pair{1080, 1920}, std::pair{768, 1024},
                                           // a short screen, where the small creatures show
                                           std::pair{480, 800},
                                           // the window a 1366 x 768 laptop opens
                                           std::pair{388, 691}),
                         [](const auto& info) { return frame_name(info.param); });

}  // namespace
}  // namespace art
