// The program's icon reads at the small sizes desktops show it at: the frame stays thin and the
// crystal and the sword take a good part of the tile.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

struct Box {
    int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
    int height() const { return bottom < top ? 0 : bottom - top + 1; }
    int width() const { return right < left ? 0 : right - left + 1; }
};

struct Pixel {
    int r, g, b, a;
};

Pixel pixel_at(cairo_surface_t* s, int x, int y) {
    const unsigned char* row =
        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    const uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255), int(v >> 24)};
}

bool crystal_blue(Pixel p) { return p.a > 200 && p.b > 200 && p.b > p.r + 60 && p.g > 120; }
bool sword_steel(Pixel p) { return p.a > 200 && p.r > 170 && p.g > 170 && p.b > 170; }
bool field_navy(Pixel p) { return p.a > 200 && p.b > p.r + 30 && p.b < 170 && p.r < 90; }

TEST(AppIcon, ReadsAtEverySmallSize) {
    for (int size : {16, 24, 32, 48}) {
        SCOPED_TRACE(size);
        const std::string path =
            std::string(ASSETGEN_PACK_DIR) + "/icons/skorrath_" + std::to_string(size) + ".png";
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << path;
        ASSERT_EQ(cairo_image_surface_get_width(s), size);
        Box crystal, steel;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Pixel p = pixel_at(s, x, y);
                Box* box = crystal_blue(p) ? &crystal : sword_steel(p) ? &steel : nullptr;
                if (!box) continue;
                box->top = std::min(box->top, y);
                box->bottom = std::max(box->bottom, y);
                box->left = std::min(box->left, x);
                box->right = std::max(box->right, x);
            }
        }
        EXPECT_GE(crystal.height(), size * 3 / 10) << "the crystal is too small to see";
        EXPECT_GE(steel.height(), size * 3 / 10) << "the blade is too small to see";
        // From the top edge down the middle, the navy field starts within a tenth of the tile.
        int frame = 0;
        while (frame < size && !field_navy(pixel_at(s, size / 2, frame))) ++frame;
        EXPECT_LE(frame, std::max(2, size / 10)) << "the frame eats the icon";
        cairo_surface_destroy(s);
    }
}

}  // namespace
