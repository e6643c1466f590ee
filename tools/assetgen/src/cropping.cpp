/*
 * Measures where a surface has been drawn on, reads the canvas and crop fields of a manifest
 * entry, and cuts a surface to a box. cut_to measures before it cuts, so a painter that strays
 * past its crop causes an error instead of a clipped picture.
 */
#include "cropping.hpp"

#include <algorithm>
#include <stdexcept>

namespace assetgen {
namespace {

// The stride counts bytes and can exceed four times the width, so the row offset is added to the
// byte pointer before the cast to pixels.
int alpha_at(const unsigned char* data, int stride, int x, int y) {
    // ARGB32 in native byte order: alpha is the top byte of each 32-bit pixel
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    return static_cast<int>(row[x] >> 24);
}

}  // namespace

std::optional<PixelBox> drawn_bounds(cairo_surface_t* surface, int min_alpha) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The box starts inside out, so the first matching pixel sets all four edges; x1 stays -1 if
    // none matches.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (alpha_at(data, stride, x, y) >= min_alpha) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return std::nullopt;
    // Both edges are included, hence the + 1: columns 3 to 7 make a width of 5.
    return PixelBox{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

std::optional<CanvasCrop> canvas_crop_of(const PictureEntry& entry) {
    // Without "canvas" the entry counts as uncropped, even if it has a "crop".
    auto canvas = entry.params.find("canvas");
    if (canvas == entry.params.end()) return std::nullopt;
    auto crop = entry.params.find("crop");
    if (!canvas->is_array() || canvas->size() != 2 || crop == entry.params.end() ||
        !crop->is_array() || crop->size() != 2)
        throw std::runtime_error(entry.name + ": \"canvas\" needs [w, h] and \"crop\" [x, y]");
    CanvasCrop c{(*canvas)[0].get<int>(),
                 (*canvas)[1].get<int>(),
                 {(*crop)[0].get<int>(), (*crop)[1].get<int>(), entry.width, entry.height}};
    // Touching the canvas edge is allowed: on a canvas 100 wide, a cut 60 wide passes at x = 40
    // and throws at 41.
    if (c.cut.x < 0 || c.cut.y < 0 || c.cut.x + c.cut.width > c.canvas_width ||
        c.cut.y + c.cut.height > c.canvas_height)
        throw std::runtime_error(entry.name + ": the crop reaches outside the canvas");
    return c;
}

cairo_surface_t* cut_to(cairo_surface_t* surface, const PixelBox& cut, const std::string& name) {
    if (auto drawn = drawn_bounds(surface)) {
        if (drawn->x < cut.x || drawn->y < cut.y || drawn->x + drawn->width > cut.x + cut.width ||
            drawn->y + drawn->height > cut.y + cut.height)
            throw std::runtime_error(
                name + ": drawn at " + std::to_string(drawn->x) + "," + std::to_string(drawn->y) +
                " size " + std::to_string(drawn->width) + "x" + std::to_string(drawn->height) +
                ", outside its crop: measure it again (--bounds)");
    }
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cut.width, cut.height);
    cairo_t* cr = cairo_create(out);
    // The negative offset brings the cut's corner to 0,0. The SOURCE operator then copies the
    // pixels with their alpha instead of blending them.
    cairo_set_source_surface(cr, surface, -cut.x, -cut.y);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(out);
    return out;
}

}  // namespace assetgen
