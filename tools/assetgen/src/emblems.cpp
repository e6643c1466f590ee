/*
 * Paints the elemental symbols and a lightning bolt straight onto a caller's Cairo context.
 * draw_emblem picks a shape by its element string: fire goes to draw_flame, ice to snowflake, and
 * the other two are built in place, while draw_bolt stands apart from that choice. Shapes are
 * stacked from back to front, so the order of the fills and strokes matters. Line width, joins and
 * caps set here stay on the context, because nothing is saved or restored.
 */
#include "emblems.hpp"

#include <cmath>
#include <random>
#include <stdexcept>
#include <tuple>

#include "primitives.hpp"

namespace assetgen {

void draw_flame(cairo_t* cr, double cx, double base_y, double w, double h, double alpha) {
    Rgb layers[] = {hex(0xd84315), hex(0xff9800), hex(0xffeb3b)};
    for (int i = 0; i < 3; ++i) {
        // Each layer shrinks to 1.0, 0.72 and 0.44 of the full size while its base climbs by 3% of
        // h. With h = 100 the tips stand 100, 75 and 50 above base_y, so every inner flame stays
        // inside the one before.
        double k = 1.0 - i * 0.28;
        double fw = w * k, fh = h * k, by = base_y - i * h * 0.03;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, by - fh);
        cairo_curve_to(cr, cx + fw * 0.2, by - fh * 0.7, cx + fw * 0.55, by - fh * 0.45,
                       cx + fw * 0.45, by - fh * 0.18);
        cairo_curve_to(cr, cx + fw * 0.4, by, cx + fw * 0.1, by, cx, by);
        cairo_curve_to(cr, cx - fw * 0.1, by, cx - fw * 0.4, by, cx - fw * 0.45, by - fh * 0.18);
        cairo_curve_to(cr, cx - fw * 0.55, by - fh * 0.45, cx - fw * 0.05, by - fh * 0.55, cx,
                       by - fh);
        cairo_close_path(cr);
        set_rgb(cr, layers[i], alpha);
        if (i == 0) {
            // The outer layer keeps its path so the same curve can be inked; the inner layers have
            // no ink, so a plain fill may consume theirs.
            cairo_fill_preserve(cr);
            set_rgb(cr, hex(0x5d1a06), alpha);
            cairo_set_line_width(cr, std::max(1.5, w * 0.04));
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    }
}

void draw_bolt(cairo_t* cr, double x0, double y0, double x1, double y1, double width,
               unsigned seed) {
    std::mt19937 g(seed);
    int steps = 7;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    for (int i = 1; i <= steps; ++i) {
        double t = double(i) / steps;
        // The last step gets no jitter, so the bolt ends exactly on (x1, y1). The shift is
        // horizontal, which makes kinks show best on steep bolts, and the generator starts from
        // the seed, so a bolt can be repeated.
        double jitter = (i == steps) ? 0 : uni(g, -1, 1) * width * 2.2;
        cairo_line_to(cr, x0 + (x1 - x0) * t + jitter, y0 + (y1 - y0) * t);
    }
    set_rgb(cr, hex(0xfff59d), 0.35);
    cairo_set_line_width(cr, width * 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    set_rgb(cr, hex(0xffeb3b));
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    set_rgb(cr, pal::white);
    cairo_set_line_width(cr, width * 0.4);
    cairo_stroke(cr);
}

static void snowflake(cairo_t* cr, double cx, double cy, double r) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 6; ++i) {
            double a = i * M_PI / 3;
            double ex = cx + r * std::cos(a), ey = cy + r * std::sin(a);
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, ex, ey);
            for (double t : {0.55, 0.8}) {
                double bx = cx + r * t * std::cos(a), by = cy + r * t * std::sin(a);
                for (double s : {-1.0, 1.0}) {
                    double b = a + s * 0.7;
                    cairo_move_to(cr, bx, by);
                    cairo_line_to(cr, bx + r * 0.25 * std::cos(b), by + r * 0.25 * std::sin(b));
                }
            }
        }
        // The whole star is traced twice because the stroke uses up the path. The dark pass is 0.2
        // r wide and the light one 0.1 r, which leaves a dark edge of 0.05 r on both sides.
        if (pass == 0) {
            set_rgb(cr, hex(0x0d47a1));
            cairo_set_line_width(cr, r * 0.2);
        } else {
            set_rgb(cr, hex(0xe1f5fe));
            cairo_set_line_width(cr, r * 0.1);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void draw_emblem(cairo_t* cr, const std::string& element, double cx, double cy, double s) {
    if (element == "fire") {
        draw_flame(cr, cx, cy + s * 0.45, s * 0.8, s * 0.95, 1.0);
    } else if (element == "ice") {
        snowflake(cr, cx, cy, s * 0.45);
    } else if (element == "thun") {
        polygon(cr, {{cx + s * 0.12, cy - s * 0.48},
                     {cx - s * 0.26, cy + s * 0.06},
                     {cx - s * 0.02, cy + s * 0.06},
                     {cx - s * 0.14, cy + s * 0.48},
                     {cx + s * 0.28, cy - s * 0.1},
                     {cx + s * 0.04, cy - s * 0.1}});
        fill_vgrad(cr, hex(0xfffde7), hex(0xfbc02d), cy - s / 2, cy + s / 2);
        outline(cr, s * 0.05, hex(0x5d4000));
    } else if (element == "meteor") {
        // The tail is filled first so that the round body hides its lower left end.
        polygon(cr, {{cx - s * 0.05, cy + s * 0.05},
                     {cx + s * 0.5, cy - s * 0.5},
                     {cx + s * 0.2, cy + s * 0.25}});
        set_rgb(cr, hex(0xffab40), 0.8);
        cairo_fill(cr);
        cairo_arc(cr, cx - s * 0.1, cy + s * 0.1, s * 0.3, 0, 2 * M_PI);
        fill_radial(cr, hex(0xffcc80), hex(0x8d3a12), cx - s * 0.2, cy, s * 0.35);
        outline(cr, s * 0.04);
        // Offsets and radii are fractions of s measured from (cx, cy), not from the body's own
        // centre. The first crater lies about 0.11 s from that centre with radius 0.07 s, well
        // within the body's 0.3 s.
        for (auto [dx, dy, r] :
             {std::tuple{-0.2, 0.05, 0.07}, {0.02, 0.2, 0.05}, {-0.05, -0.05, 0.04}}) {
            cairo_arc(cr, cx + dx * s, cy + dy * s, r * s, 0, 2 * M_PI);
            set_rgb(cr, hex(0x5d2a0c), 0.7);
            cairo_fill(cr);
        }
    } else {
        throw std::runtime_error("unknown element \"" + element + "\"");
    }
}

}  // namespace assetgen
