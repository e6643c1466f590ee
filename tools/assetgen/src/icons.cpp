/*
 * Draws small symbols from Cairo paths, with sizes given as fractions of one side length so that
 * they scale freely. draw_icon maps a name to a painter and wraps the call in a save and restore,
 * which keeps line widths, dashes and rotation from reaching the caller. The coin and the crystal
 * can also be called directly; the bag and the chest reuse the crystal, and the fist reuses the
 * sword. Called directly, the coin and the crystal leave their line settings on the context. Parts
 * are painted back to front, so reordering them changes what is hidden.
 */
#include "icons.hpp"

#include <cmath>
#include <stdexcept>

#include "primitives.hpp"

namespace assetgen {

void draw_coin(cairo_t* cr, double cx, double cy, double r) {
    // Ink never gets thinner than 1.5, which takes effect for r below 12.5 and keeps tiny coins
    // readable.
    double ink = std::max(1.5, r * 0.12);
    cairo_new_path(cr);
    // The dark rim is shifted down by 0.08 r. Its top and the face's top both lie at cy - 0.88 r,
    // while its bottom reaches cy + 1.04 r against 0.88 r for the face, so the coin's thickness
    // shows along the lower edge.
    ellipse(cr, cx, cy + r * 0.08, r, r * 0.96);
    set_rgb(cr, pal::gold_dark);
    cairo_fill_preserve(cr);
    outline(cr, ink);
    ellipse(cr, cx, cy, r * 0.92, r * 0.88);
    fill_radial(cr, hex(0xfff1a8), pal::gold, cx - r * 0.3, cy - r * 0.3, r * 1.2);
    cairo_new_path(cr);
    ellipse(cr, cx, cy, r * 0.62, r * 0.6);
    set_rgb(cr, pal::gold_dark, 0.8);
    cairo_set_line_width(cr, std::max(1.0, r * 0.09));
    cairo_stroke(cr);
    star(cr, cx, cy, r * 0.38, r * 0.16, 5);
    set_rgb(cr, hex(0xfff6c8));
    cairo_fill(cr);
    sheen(cr, cx - r * 0.25, cy - r * 0.45, r * 0.45, r * 0.22, 0.6);
}

void draw_crystal(cairo_t* cr, double cx, double cy, double h) {
    double w = h * 0.72, ink = std::max(1.5, h * 0.06);
    // h is the full height and the width follows from it. For h = 100 around 0 the flat top is at
    // -50, the widest line at -18 and the point at 50, with a width of 72.
    double top = cy - h / 2, mid = cy - h * 0.18, bot = cy + h / 2;
    polygon(cr, {{cx - w * 0.28, top},
                 {cx + w * 0.28, top},
                 {cx + w / 2, mid},
                 {cx, bot},
                 {cx - w / 2, mid}});
    fill_vgrad(cr, hex(0xb8f0ff), hex(0x1e88e5), top, bot);
    outline(cr, ink);
    cairo_move_to(cr, cx - w / 2, mid);
    cairo_line_to(cr, cx + w / 2, mid);
    // The facets are gathered as separate pieces of one path and stroked together, so the
    // half-transparent blue does not darken where lines meet.
    cairo_move_to(cr, cx - w * 0.16, mid);
    cairo_line_to(cr, cx, bot);
    cairo_line_to(cr, cx + w * 0.16, mid);
    cairo_move_to(cr, cx - w * 0.28, top);
    cairo_line_to(cr, cx - w * 0.16, mid);
    cairo_move_to(cr, cx + w * 0.28, top);
    cairo_line_to(cr, cx + w * 0.16, mid);
    set_rgb(cr, hex(0x0d47a1), 0.5);
    cairo_set_line_width(cr, ink * 0.5);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - w * 0.22, top + h * 0.05);
    cairo_line_to(cr, cx - w * 0.05, top + h * 0.05);
    cairo_line_to(cr, cx - w * 0.12, mid - h * 0.02);
    cairo_line_to(cr, cx - w * 0.36, mid - h * 0.02);
    cairo_close_path(cr);
    set_rgb(cr, pal::white, 0.55);
    cairo_fill(cr);
}

namespace {

void sword(cairo_t* cr, double cx, double cy, double s, double angle) {
    cairo_save(cr);
    // Moving the origin to the centre before rotating makes the sword turn about its middle. In
    // this local frame it points up, from -0.48 s at the tip to 0.49 s at the pommel, and a
    // positive angle turns it clockwise on screen.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    double ink = s * 0.05;
    polygon(cr, {{0, -s * 0.48},
                 {s * 0.08, -s * 0.36},
                 {s * 0.08, s * 0.14},
                 {-s * 0.08, s * 0.14},
                 {-s * 0.08, -s * 0.36}});
    fill_vgrad(cr, hex(0xffffff), hex(0x9fb3c8), -s * 0.48, s * 0.14);
    outline(cr, ink);
    rounded_rect(cr, -s * 0.22, s * 0.12, s * 0.44, s * 0.08, s * 0.03);
    shade_and_ink(cr, pal::gold, s * 0.12, s * 0.2, ink);
    rounded_rect(cr, -s * 0.05, s * 0.2, s * 0.1, s * 0.2, s * 0.03);
    shade_and_ink(cr, pal::wood, s * 0.2, s * 0.4, ink);
    ellipse(cr, 0, s * 0.43, s * 0.07, s * 0.06);
    shade_and_ink(cr, pal::gold, s * 0.37, s * 0.49, ink);
    cairo_restore(cr);
}

void cog(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    double ink = s * 0.05;
    cairo_new_path(cr);
    int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        double a = i * 2 * M_PI / (teeth * 4);
        // Four points make one tooth: two on the outer radius, then two on the inner one. Eight
        // teeth therefore give 32 points, 11.25 degrees apart.
        double r = (i % 4 < 2) ? s * 0.44 : s * 0.34;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    // Without a new sub-path a line would run from the rim to the hole. The hole is traced against
    // the direction of the rim, so under Cairo's default winding rule the two cancel and the
    // middle stays empty.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, s * 0.14, 2 * M_PI, 0);
    shade_and_ink(cr, c, cy - s / 2, cy + s / 2, ink);
    cairo_new_path(cr);
}

void scroll(cairo_t* cr, double cx, double cy, double s) {
    double ink = s * 0.05;
    rounded_rect(cr, cx - s * 0.3, cy - s * 0.34, s * 0.6, s * 0.68, s * 0.04);
    shade_and_ink(cr, pal::parchment, cy - s * 0.34, cy + s * 0.34, ink);
    for (double y : {-0.36, 0.36}) {
        // The rollers are centred 0.36 s from the middle and are 0.14 s thick, so they cover the
        // sheet's ends at 0.34 s.
        rounded_rect(cr, cx - s * 0.4, cy + y * s - s * 0.07, s * 0.8, s * 0.14, s * 0.07);
        shade_and_ink(cr, hex(0xc0392b), cy + y * s - s * 0.07, cy + y * s + s * 0.07, ink);
    }
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, cx - s * 0.18, cy - s * 0.14 + i * s * 0.13);
        cairo_line_to(cr, cx + s * 0.18, cy - s * 0.14 + i * s * 0.13);
    }
    set_rgb(cr, pal::wood, 0.7);
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
    // a spark: the scroll fights on its own
    star(cr, cx + s * 0.3, cy - s * 0.3, s * 0.16, s * 0.06, 4);
    shade_and_ink(cr, hex(0xfff176), cy - s * 0.46, cy - s * 0.14, ink * 0.6);
    cairo_new_path(cr);
}

void map_icon(cairo_t* cr, double cx, double cy, double s) {
    double ink = s * 0.05, w = s * 0.8, h = s * 0.62;
    double x0 = cx - w / 2, y0 = cy - h / 2;
    for (int i = 0; i < 3; ++i) {
        double xa = x0 + i * w / 3, xb = xa + w / 3;
        // The slant flips from panel to panel so that neighbours meet. The first panel's right
        // edge starts at y0 - 0.05 s, and so does the second panel's left edge, which gives the
        // folds.
        double dy = (i % 2) ? s * 0.05 : -s * 0.05;
        polygon(cr, {{xa, y0 - dy}, {xb, y0 + dy}, {xb, y0 + h + dy}, {xa, y0 + h - dy}});
        Rgb c = (i % 2) ? darker(pal::parchment, 0.1) : pal::parchment;
        shade_and_ink(cr, c, y0, y0 + h, ink);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + w * 0.15, y0 + h * 0.75);
    cairo_curve_to(cr, x0 + w * 0.4, y0 + h * 0.3, x0 + w * 0.55, y0 + h * 0.9, x0 + w * 0.78,
                   y0 + h * 0.32);
    double dash[] = {s * 0.05, s * 0.04};
    cairo_set_dash(cr, dash, 2, 0);
    set_rgb(cr, hex(0xc0392b));
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
    // The dashes must be switched off here, or the cross at the end of the route would be broken
    // up too.
    cairo_set_dash(cr, nullptr, 0, 0);
    double mx = x0 + w * 0.8, my = y0 + h * 0.28, m = s * 0.08;
    cairo_move_to(cr, mx - m, my - m);
    cairo_line_to(cr, mx + m, my + m);
    cairo_move_to(cr, mx + m, my - m);
    cairo_line_to(cr, mx - m, my + m);
    outline(cr, s * 0.05, hex(0xc0392b));
}

void ring(cairo_t* cr, double cx, double cy, double s) {
    double ink = s * 0.05;
    cairo_new_path(cr);
    ellipse(cr, cx, cy + s * 0.1, s * 0.3, s * 0.28);
    cairo_new_sub_path(cr);
    // The reversed inner circle cuts the finger hole, as in cog. The band is 0.1 s thick at the
    // sides and 0.08 s at top and bottom, because the outer shape is an ellipse.
    cairo_arc_negative(cr, cx, cy + s * 0.1, s * 0.2, 2 * M_PI, 0);
    shade_and_ink(cr, pal::gold, cy - s * 0.2, cy + s * 0.4, ink);
    // The gem's lower tip reaches cy - 0.1 s while the band begins at cy - 0.18 s, so the stone
    // overlaps the band and looks set into it.
    polygon(cr, {{cx, cy - s * 0.44},
                 {cx + s * 0.17, cy - s * 0.28},
                 {cx, cy - s * 0.1},
                 {cx - s * 0.17, cy - s * 0.28}});
    fill_vgrad(cr, hex(0xf3b7ff), pal::violet, cy - s * 0.44, cy - s * 0.1);
    outline(cr, ink);
}

void helmet(cairo_t* cr, double cx, double cy, double s) {
    double ink = s * 0.05;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.34, cy + s * 0.3);
    // The control points sit at cy - 0.4 s, but the curve itself climbs only to about cy - 0.225
    // s. The gold nose guard starts at cy - 0.3 s and so rises above the dome as a crest.
    cairo_curve_to(cr, cx - s * 0.4, cy - s * 0.4, cx + s * 0.4, cy - s * 0.4, cx + s * 0.34,
                   cy + s * 0.3);
    cairo_close_path(cr);
    shade_and_ink(cr, hex(0xb0bec5), cy - s * 0.4, cy + s * 0.3, ink);
    rounded_rect(cr, cx - s * 0.24, cy - s * 0.02, s * 0.48, s * 0.08, s * 0.03);
    set_rgb(cr, pal::ink);
    cairo_fill(cr);
    rounded_rect(cr, cx - s * 0.04, cy - s * 0.3, s * 0.08, s * 0.56, s * 0.03);
    shade_and_ink(cr, pal::gold, cy - s * 0.3, cy + s * 0.26, ink * 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.32);
    cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.5, cx + s * 0.3, cy - s * 0.5, cx + s * 0.4,
                   cy - s * 0.4);
    outline(cr, s * 0.08, hex(0xd32f2f));
}

void book(cairo_t* cr, double cx, double cy, double s) {
    double ink = s * 0.05;
    rounded_rect(cr, cx - s * 0.32, cy - s * 0.38, s * 0.64, s * 0.76, s * 0.05);
    shade_and_ink(cr, pal::violet, cy - s * 0.38, cy + s * 0.38, ink);
    rounded_rect(cr, cx + s * 0.22, cy - s * 0.34, s * 0.08, s * 0.68, s * 0.02);
    set_rgb(cr, pal::parchment);
    cairo_fill(cr);
    star(cr, cx - s * 0.04, cy, s * 0.18, s * 0.08, 5);
    shade_and_ink(cr, pal::gold, cy - s * 0.18, cy + s * 0.18, ink * 0.7);
    cairo_new_path(cr);
}

void bag(cairo_t* cr, double cx, double cy, double s) {
    double ink = s * 0.05;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.14, cy - s * 0.26);
    cairo_curve_to(cr, cx - s * 0.5, cy - s * 0.05, cx - s * 0.45, cy + s * 0.4, cx, cy + s * 0.4);
    cairo_curve_to(cr, cx + s * 0.45, cy + s * 0.4, cx + s * 0.5, cy - s * 0.05, cx + s * 0.14,
                   cy - s * 0.26);
    cairo_close_path(cr);
    shade_and_ink(cr, hex(0xa1887f), cy - s * 0.26, cy + s * 0.4, ink);
    polygon(cr, {{cx - s * 0.14, cy - s * 0.26},
                 {cx - s * 0.2, cy - s * 0.42},
                 {cx + s * 0.2, cy - s * 0.42},
                 {cx + s * 0.14, cy - s * 0.26}});
    shade_and_ink(cr, hex(0x8d6e63), cy - s * 0.42, cy - s * 0.26, ink);
    draw_crystal(cr, cx, cy + s * 0.1, s * 0.42);
}

void reset(cairo_t* cr, double cx, double cy, double s) {
    double ink = s * 0.05;
    for (int k = 0; k < 2; ++k) {
        // Each arrow sweeps pi - 0.6 radians, and the 0.3 offset leaves gaps of 0.6 radians
        // between the two, room for the arrowheads.
        double a0 = k * M_PI + 0.3, a1 = a0 + M_PI - 0.6;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, s * 0.32, a0, a1);
        set_rgb(cr, pal::ink);
        cairo_set_line_width(cr, s * 0.13);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, s * 0.32, a0, a1);
        set_rgb(cr, pal::green);
        cairo_set_line_width(cr, s * 0.07);
        cairo_stroke(cr);
        double ex = cx + s * 0.32 * std::cos(a1), ey = cy + s * 0.32 * std::sin(a1);
        // Cairo's angles grow clockwise on screen, so adding a quarter turn to the end angle gives
        // the direction of travel. The head's tip lies 0.14 s ahead that way, and its base spans
        // 0.12 s to either side along the radius.
        double t = a1 + M_PI / 2;
        cairo_move_to(cr, ex + s * 0.14 * std::cos(t), ey + s * 0.14 * std::sin(t));
        cairo_line_to(cr, ex + s * 0.12 * std::cos(a1), ey + s * 0.12 * std::sin(a1));
        cairo_line_to(cr, ex - s * 0.12 * std::cos(a1), ey - s * 0.12 * std::sin(a1));
        cairo_close_path(cr);
        shade_and_ink(cr, pal::green, ey - s * 0.14, ey + s * 0.14, ink * 0.7);
        cairo_new_path(cr);
    }
    star(cr, cx, cy, s * 0.17, s * 0.08, 5);
    shade_and_ink(cr, pal::gold, cy - s * 0.17, cy + s * 0.17, ink * 0.7);
    cairo_new_path(cr);
}

void fist(cairo_t* cr, double cx, double cy, double s) {
    // The sword goes first, with its grip swung to the lower right, so that the hand painted next
    // closes over it.
    sword(cr, cx, cy, s * 0.95, -0.6);
    double ink = s * 0.05;
    rounded_rect(cr, cx + s * 0.02, cy + s * 0.02, s * 0.36, s * 0.3, s * 0.1);
    shade_and_ink(cr, hex(0xf0b98d), cy, cy + s * 0.32, ink);
    cairo_new_path(cr);
    for (int i = 1; i < 3; ++i) {
        // Lines at 0.14 s and 0.26 s split the 0.36 s wide hand into three equal fingers.
        cairo_move_to(cr, cx + s * (0.02 + 0.12 * i), cy + s * 0.04);
        cairo_line_to(cr, cx + s * (0.02 + 0.12 * i), cy + s * 0.16);
    }
    outline(cr, ink * 0.7);
}

void chest_icon(cairo_t* cr, double cx, double cy, double s) {
    double ink = s * 0.05;
    rounded_rect(cr, cx - s * 0.38, cy - s * 0.08, s * 0.76, s * 0.42, s * 0.04);
    shade_and_ink(cr, pal::wood, cy - s * 0.08, cy + s * 0.34, ink);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.38, cy - s * 0.08);
    cairo_curve_to(cr, cx - s * 0.38, cy - s * 0.4, cx + s * 0.38, cy - s * 0.4, cx + s * 0.38,
                   cy - s * 0.08);
    cairo_close_path(cr);
    shade_and_ink(cr, hex(0x9c5b2e), cy - s * 0.34, cy - s * 0.08, ink);
    // The lock spans the seam at cy - 0.08 s, so it has to follow both the box and the lid.
    rounded_rect(cr, cx - s * 0.07, cy - s * 0.14, s * 0.14, s * 0.16, s * 0.03);
    shade_and_ink(cr, pal::gold, cy - s * 0.14, cy + s * 0.02, ink * 0.7);
    draw_crystal(cr, cx + s * 0.3, cy - s * 0.3, s * 0.3);
}

}  // namespace

void draw_icon(cairo_t* cr, const std::string& name, double cx, double cy, double s) {
    // Saving covers the graphics state but not the current path, which is why several painters
    // clear the path themselves at the end.
    cairo_save(cr);
    if (name == "map")
        map_icon(cr, cx, cy, s);
    else if (name == "ring")
        ring(cr, cx, cy, s);
    else if (name == "cog")
        cog(cr, cx, cy, s, hex(0xb0bec5));
    else if (name == "scroll")
        scroll(cr, cx, cy, s);
    else if (name == "reset")
        reset(cr, cx, cy, s);
    else if (name == "sword")
        sword(cr, cx, cy, s, 0.6);
    else if (name == "fist")
        fist(cr, cx, cy, s);
    else if (name == "helmet")
        helmet(cr, cx, cy, s);
    else if (name == "book")
        book(cr, cx, cy, s);
    else if (name == "bag")
        bag(cr, cx, cy, s);
    else if (name == "chest")
        chest_icon(cr, cx, cy, s);
    else if (name == "coin")
        draw_coin(cr, cx, cy, s * 0.42);
    else if (name == "crystal")
        draw_crystal(cr, cx, cy, s * 0.9);
    else if (name == "coins") {
        // The two rear coins come first and the upper one last, so it overlaps both.
        draw_coin(cr, cx - s * 0.16, cy + s * 0.12, s * 0.26);
        draw_coin(cr, cx + s * 0.18, cy + s * 0.14, s * 0.24);
        draw_coin(cr, cx, cy - s * 0.12, s * 0.28);
    } else {
        // The throw skips the restore at the end, so it is done here to keep saves and restores
        // balanced for whoever catches the exception.
        cairo_restore(cr);
        throw std::runtime_error("unknown icon \"" + name + "\"");
    }
    cairo_restore(cr);
}

}  // namespace assetgen
