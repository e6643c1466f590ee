// The program's icon for the desktop and the window: the game's sword over a crystal on a framed
// night-blue tile, drawn at every size it is installed at so small sizes stay crisp.

#include <cmath>

#include "emblems.hpp"
#include "icons.hpp"
#include "painters.hpp"
#include "primitives.hpp"

namespace assetgen {
namespace {

void app_icon(cairo_t* cr, const PictureEntry& e) {
    const double s = std::min(e.width, e.height);
    const double pad = s * 0.04, r = s * 0.2;
    // Wooden frame around a navy field lit from above, as the game's panels are.
    rounded_rect(cr, pad, pad, s - 2 * pad, s - 2 * pad, r);
    fill_vgrad(cr, hex(0x9a6334), pal::wood_dark, pad, s - pad);
    outline(cr, std::max(1.0, s * 0.025));
    const double inset = s * 0.11;
    rounded_rect(cr, inset, inset, s - 2 * inset, s - 2 * inset, r * 0.6);
    fill_vgrad(cr, pal::navy_light, pal::navy, inset, s - inset);
    outline(cr, std::max(1.0, s * 0.018));
    glow(cr, s * 0.5, s * 0.45, s * 0.34, pal::gold, 0.35);
    draw_crystal(cr, s * 0.68, s * 0.66, s * 0.3);
    draw_icon(cr, "sword", s * 0.46, s * 0.47, s * 0.72);
    sheen(cr, s * 0.5, s * 0.22, s * 0.3, s * 0.07, 0.25);
}

}  // namespace

void add_app_icon_painters(Painters& p) { p.pictures["app_icon"] = app_icon; }

}  // namespace assetgen
