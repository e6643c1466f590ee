// The program's icon for the desktop and the window: the game's sword over a crystal on a framed
// night-blue tile, drawn at every size it is installed at so small sizes stay crisp. The smaller
// the icon, the thinner its frame and the bigger the sword and the crystal, so that at 16 to 48
// pixels they still read; the SVG is the full-size drawing.

#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "atomic_file.hpp"
#include "emblems.hpp"
#include "icons.hpp"
#include "painters.hpp"
#include "primitives.hpp"

namespace assetgen {
namespace {

void app_icon(cairo_t* cr, const PictureEntry& e) {
    const double s = std::min(e.width, e.height);
    const bool small = s <= 32, medium = s <= 48;
    const double pad = small ? 0.0 : s * 0.03, r = s * 0.2;
    // Wooden frame around a navy field lit from above, as the game's panels are; below 32 px
    // only a dark edge is left of it.
    rounded_rect(cr, pad, pad, s - 2 * pad, s - 2 * pad, r);
    fill_vgrad(cr, hex(0x9a6334), pal::wood_dark, pad, s - pad);
    outline(cr, std::max(1.0, s * 0.025));
    const double inset = small ? std::max(1.0, s * 0.05) : medium ? s * 0.07 : s * 0.11;
    rounded_rect(cr, inset, inset, s - 2 * inset, s - 2 * inset, r * 0.6);
    fill_vgrad(cr, pal::navy_light, pal::navy, inset, s - inset);
    if (!small) outline(cr, std::max(1.0, s * 0.018));
    glow(cr, s * 0.5, s * 0.45, s * 0.36, pal::gold, 0.35);
    const double gem = small ? 0.5 : medium ? 0.42 : 0.3;
    draw_crystal(cr, s * (medium ? 0.7 : 0.68), s * (small ? 0.62 : medium ? 0.64 : 0.66), s * gem);
    draw_icon(cr, "sword", s * 0.45, s * 0.47, s * (medium ? 0.86 : 0.72));
    if (!small) sheen(cr, s * 0.5, s * 0.22, s * 0.3, s * 0.07, 0.25);
}

}  // namespace

void add_app_icon_painters(Painters& p) { p.pictures["app_icon"] = app_icon; }

void write_app_icon_svg(const std::string& path, int size) {
    write_atomically(path, [&](const std::string& temp) {
        cairo_surface_t* surface = cairo_svg_surface_create(temp.c_str(), size, size);
        cairo_t* cr = cairo_create(surface);
        app_icon(cr, PictureEntry{path, size, size, "app_icon", "", {}});
        const cairo_status_t status = cairo_status(cr);
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        const cairo_status_t written = cairo_surface_status(surface);
        cairo_surface_destroy(surface);
        if (status != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error(path + ": cannot write the SVG icon");
        }
    });
}

}  // namespace assetgen
