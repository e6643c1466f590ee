// Creatures are painted on a canvas and cut to what is drawn; popup bands stay on their panels.

#include "cropping.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "canvas.hpp"
#include "manifest.hpp"
#include "painters.hpp"
#include "panel_bands.hpp"

namespace assetgen {
namespace {

PictureEntry white_cut(int size, nlohmann::json canvas, nlohmann::json crop) {
    nlohmann::json p = {{"canvas", canvas}, {"crop", crop}};
    return {"cut.png", size, size, "white", "", p};
}

TEST(CanvasCrop, CutsTheCanvasAndRefusesACropThatLosesWhatIsDrawn) {
    struct Case {
        PictureEntry entry;
        const char* refusal;  // nullptr when the cut is fine
    };
    const Case cases[] = {
        {white_cut(8, {8, 8}, {0, 0}), nullptr},
        {white_cut(4, {8, 8}, {2, 2}), "outside its crop"},
        {white_cut(4, {8, 8}, {6, 6}), "outside the canvas"},
    };
    for (const auto& c : cases) {
        try {
            cairo_surface_t* s = render_picture(c.entry, all_painters());
            EXPECT_EQ(cairo_image_surface_get_width(s), c.entry.width);
            EXPECT_EQ(cairo_image_surface_get_height(s), c.entry.height);
            cairo_surface_destroy(s);
            EXPECT_EQ(c.refusal, nullptr) << "accepted " << c.entry.params.dump();
        } catch (const std::runtime_error& e) {
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("cut.png"), std::string::npos) << e.what();
        }
    }
}

// The game hangs each creature's HP bar from the top of its picture: a painter change that leaves
// empty rows there (a crop gone stale) would make the bar float again.
TEST(CanvasCrop, EveryCreatureOfThePackIsDrawnUpToItsTopAndBottomEdges) {
    int checked = 0;
    for (const PictureEntry& p : load_manifest(ASSETGEN_MANIFEST).pictures) {
        if (!canvas_crop_of(p)) continue;
        cairo_surface_t* s = cairo_image_surface_create_from_png(
            (std::string(ASSETGEN_PACK_DIR) + "/" + p.name).c_str());
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << p.name;
        auto box = drawn_bounds(s);
        ASSERT_TRUE(box) << p.name << " is empty";
        EXPECT_EQ(box->y, 0) << p.name << ": empty rows above the creature";
        EXPECT_EQ(box->y + box->height, p.height) << p.name << ": empty rows under its feet";
        cairo_surface_destroy(s);
        ++checked;
    }
    EXPECT_GT(checked, 150) << "the creatures lost their canvas and crop";
}

// A creature painted with room all round its canvas stays inside its crop: nothing it draws (a
// weapon, a horn, a glow) would be lost past the canvas's edge either.
TEST(CanvasCrop, NoCreatureReachesPastItsCrop) {
    int checked = 0;
    const Painters& painters = all_painters();
    for (const PictureEntry& p : load_manifest(ASSETGEN_MANIFEST).pictures) {
        const auto crop = canvas_crop_of(p);
        if (!crop) continue;
        PictureEntry painted = p;
        painted.width = crop->canvas_width;
        painted.height = crop->canvas_height;
        painted.params["cut"] = {crop->cut.x, crop->cut.y, crop->cut.width, crop->cut.height};
        const int w = painted.width, h = painted.height;
        cairo_surface_t* room = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3 * w, 3 * h);
        cairo_t* cr = cairo_create(room);
        cairo_translate(cr, w, h);
        painters.pictures.at(p.painter)(cr, painted);
        cairo_destroy(cr);
        const auto box = drawn_bounds(room);
        cairo_surface_destroy(room);
        ASSERT_TRUE(box) << p.name << " is empty";
        EXPECT_GE(box->x - w, crop->cut.x) << p.name << ": reaches past the left";
        EXPECT_GE(box->y - h, crop->cut.y) << p.name << ": reaches past the top";
        EXPECT_LE(box->x - w + box->width, crop->cut.x + crop->cut.width)
            << p.name << ": reaches past the right";
        EXPECT_LE(box->y - h + box->height, crop->cut.y + crop->cut.height)
            << p.name << ": reaches past the bottom";
        ++checked;
    }
    EXPECT_GT(checked, 150) << "the creatures lost their canvas and crop";
}

TEST(PanelBands, RefuseBandsOffThePanelOrOfUnknownStyle) {
    auto entry = [](nlohmann::json band) {
        return PictureEntry{"p.png", 100, 50, "popup", "", {{"bands", {band}}}};
    };
    EXPECT_EQ(bands_of(entry({{"x", 10}, {"y", 10}, {"width", 80}, {"height", 30}})).size(), 1u);
    EXPECT_THROW(bands_of(entry({{"x", 10}, {"y", 30}, {"width", 80}, {"height", 30}})),
                 std::runtime_error);
    EXPECT_THROW(bands_of(entry({{"x", 0}, {"y", 0}, {"width", 0}, {"height", 30}})),
                 std::runtime_error);
    EXPECT_THROW(bands_of(entry({{"style", "plaid"}, {"width", 10}, {"height", 10}})),
                 std::runtime_error);
}

}  // namespace
}  // namespace assetgen
