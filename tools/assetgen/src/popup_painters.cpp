// Popup panels: a wooden frame around dark stained wood, with the bands that the manifest sizes
// from where the game puts its texts.

#include <cmath>

#include "icons.hpp"
#include "painters.hpp"
#include "panel_bands.hpp"
#include "primitives.hpp"
#include "words.hpp"

namespace assetgen {
namespace {

using E = const PictureEntry&;

void header_band(cairo_t* cr, double x, double top, double w, double h) {
    rounded_rect(cr, x, top, w, h, 12);
    fill_vgrad(cr, hex(0x3d5284), hex(0x1f2a48), top, top + h);
    outline(cr, 3, pal::gold_dark);
    rounded_rect(cr, x + 6, top + 4, w - 12, h * 0.35, 8);
    set_rgb(cr, pal::white, 0.07);
    cairo_fill(cr);
}

// A sunken field, lit from above, so white outlined text reads anywhere on it.
void field_band(cairo_t* cr, double x, double top, double w, double h) {
    rounded_rect(cr, x, top, w, h, 14);
    fill_vgrad(cr, hex(0x3b2a1e), hex(0x22160e), top, top + h);
    outline(cr, 2.5, darker(pal::parchment_dark, 0.2));
    cairo_save(cr);
    rounded_rect(cr, x, top, w, h, 14);
    cairo_clip(cr);
    glow(cr, x + w / 2, top + std::min(h * 0.45, 180.0), std::min(w, h) * 0.55, hex(0x8a6a48),
         0.35);
    cairo_restore(cr);
}

// A carved flourish under where the OK button sits: hidden by the button, and where a popup has
// none, an ornament that fills the foot of the panel without looking like something to press.
void button_plate(cairo_t* cr, double cx, double cy) {
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + side * 22, cy - 2.5);
        cairo_curve_to(cr, cx + side * 50, cy - 6, cx + side * 70, cy + 4, cx + side * 96, cy);
        cairo_curve_to(cr, cx + side * 70, cy + 8, cx + side * 50, cy + 2, cx + side * 22,
                       cy + 2.5);
        cairo_close_path(cr);
        set_rgb(cr, pal::gold_dark, 0.75);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * 104, cy, 3.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    star(cr, cx, cy, 14, 6, 5);
    shade_and_ink(cr, pal::gold_dark, cy - 14, cy + 14, 2);
}

void popup(cairo_t* cr, E e) {
    double w = e.width, h = e.height;
    rounded_rect(cr, 3, 3, w - 6, h - 6, 24);
    fill_vgrad(cr, hex(0xa86d39), pal::wood_dark, 0, h);
    outline(cr, 4);
    rounded_rect(cr, 12, 12, w - 24, h - 24, 18);
    fill_vgrad(cr, hex(0x5a3c27), hex(0x3a2516), 12, h - 12);
    outline(cr, 3);
    for (const PanelBand& b : bands_of(e)) {
        double top = b.top_in(h);
        if (b.style == "header")
            header_band(cr, b.x, top, b.width, b.height);
        else
            field_band(cr, b.x, top, b.width, b.height);
    }
    if (auto plate = e.params.find("button_plate"); plate != e.params.end())
        button_plate(cr, w / 2, h - plate->get<double>());
    std::string title = words(param<std::string>(e.params, "title", ""));
    if (!title.empty()) {
        const PanelBand header = bands_of(e).front();
        lettering(cr, title, w / 2, header.top_in(h) + header.height / 2, 30, pal::white, pal::ink,
                  3, hex(0xdfe7ff));
    }
    if (param<bool>(e.params, "crystal", false)) {
        draw_crystal(cr, 112, 45, 38);
        // an empty purse: the crystals have run out
        double cx = w / 2, cy = h - 70;
        ellipse(cr, cx, cy, 46, 34);
        shade_and_ink(cr, hex(0xa1887f), cy - 34, cy + 34, 3);
        polygon(cr,
                {{cx - 22, cy - 28}, {cx - 28, cy - 46}, {cx + 28, cy - 46}, {cx + 22, cy - 28}});
        shade_and_ink(cr, hex(0x8d6e63), cy - 46, cy - 28, 3);
        cairo_new_path(cr);
    }
}

}  // namespace

void add_popup_painters(Painters& p) { p.pictures["popup"] = popup; }

}  // namespace assetgen
