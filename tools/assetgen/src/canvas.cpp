/*
 * Turns a manifest entry into a cairo surface and a surface into a PNG. The entry's painter is
 * looked up by name and draws on a fresh canvas, which is then cut down when the entry has a crop.
 * Each failing path frees its surface before throwing, and a finished surface passes to the
 * caller.
 */
#include "canvas.hpp"

#include <stdexcept>

#include "atomic_file.hpp"
#include "cropping.hpp"

namespace assetgen {

cairo_surface_t* render_canvas(const PictureEntry& entry, const Painters& painters) {
    auto it = painters.pictures.find(entry.painter);
    if (it == painters.pictures.end())
        throw std::runtime_error(entry.name + ": unknown painter \"" + entry.painter + "\"");
    // The painter gets a copy, so the canvas size and the "cut" parameter never reach the caller's
    // entry.
    PictureEntry painted = entry;
    if (auto crop = canvas_crop_of(entry)) {
        painted.width = crop->canvas_width;
        painted.height = crop->canvas_height;
        // where the picture will be cut, for painters that keep their drawing inside it
        painted.params["cut"] = {crop->cut.x, crop->cut.y, crop->cut.width, crop->cut.height};
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, painted.width, painted.height);
    cairo_t* cr = cairo_create(surface);
    try {
        it->second(cr, painted);
    } catch (const std::exception& e) {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw std::runtime_error(entry.name + ": " + e.what());
    }
    // The status is read before the context is destroyed, since drawing errors are kept in it.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error(entry.name +
                                 ": drawing failed: " + cairo_status_to_string(status));
    }
    return surface;
}

cairo_surface_t* render_picture(const PictureEntry& entry, const Painters& painters) {
    cairo_surface_t* canvas = render_canvas(entry, painters);
    auto crop = canvas_crop_of(entry);
    if (!crop) return canvas;
    cairo_surface_t* cut = nullptr;
    // cut_to throws when drawing lies outside the crop, so the canvas is freed here before the
    // error goes on.
    try {
        cut = cut_to(canvas, crop->cut, entry.name);
    } catch (...) {
        cairo_surface_destroy(canvas);
        throw;
    }
    cairo_surface_destroy(canvas);
    return cut;
}

void save_png(cairo_surface_t* surface, const std::string& path) {
    write_atomically(path, [&](const std::string& temp) {
        cairo_status_t st = cairo_surface_write_to_png(surface, temp.c_str());
        if (st != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error(path + ": cannot write PNG: " + cairo_status_to_string(st));
    });
}

}  // namespace assetgen
