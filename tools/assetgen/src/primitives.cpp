/*
 * Wraps cairo in small helpers that work through the context's current path. rounded_rect, ellipse
 * and star append a closed shape, while polygon discards the old path first. The two gradient
 * fills keep the path so that outline, which consumes it, can follow; shade_and_ink is that pair.
 * A caller that fills without outlining must therefore clear the path before the next shape.
 */
#include "primitives.hpp"

#include <cmath>

namespace assetgen {

void set_rgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so the corner arcs cannot overlap: a 60x20 box
    // asked for 14 gets 10.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, std::initializer_list<Point> corners) {
    cairo_new_path(cr);
    bool first = true;
    for (const Point& p : corners) {
        if (first)
            cairo_move_to(cr, p.x, p.y);
        else
            cairo_line_to(cr, p.x, p.y);
        first = false;
    }
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero radius would make the scale below singular, so nothing is added to the path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restoring undoes the scaling but keeps the path, so a later stroke has an even width all
    // round.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner radius; 5 points give 10 corners, 36
        // degrees apart.
        double a = rot - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? r_out : r_in;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void fill_vgrad(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void fill_radial(cairo_t* cr, Rgb inner, Rgb outer, double cx, double cy, double r) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, inner.r, inner.g, inner.b);
    cairo_pattern_add_color_stop_rgb(p, 1, outer.r, outer.g, outer.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void outline(cairo_t* cr, double width, Rgb c) {
    set_rgb(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void shade_and_ink(cairo_t* cr, Rgb base, double y0, double y1, double ink_width) {
    fill_vgrad(cr, lighter(base, 0.25), darker(base, 0.25), y0, y1);
    outline(cr, ink_width);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    // Dropping to 40% of the strength at half the radius gives a bright core with a faint rim that
    // ends at zero.
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, alpha * 0.4);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void sheen(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    ellipse(cr, cx, cy, rx, ry);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

static void select_font(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

double text_width(cairo_t* cr, const std::string& text, double size) {
    select_font(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext.x_advance;
}

void lettering(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
               Rgb edge, double edge_width, Rgb fill_bottom) {
    select_font(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Centres the inked box, not the advance: with width 100, bearing 2 and cx 200, x is 148 and
    // the ink spans 150 to 250.
    double x = cx - ext.width / 2 - ext.x_bearing;
    double y = cy - ext.height / 2 - ext.y_bearing;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    set_rgb(cr, edge);
    // The stroke straddles the glyph edge and the fill then covers its inner half, so doubling
    // leaves edge_width visible outside.
    cairo_set_line_width(cr, edge_width * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    fill_vgrad(cr, fill, fill_bottom, y + ext.y_bearing, y + ext.y_bearing + ext.height);
    cairo_new_path(cr);
}

std::mt19937 seeded(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a: stable across compilers, unlike std::hash
    // Reading bytes as unsigned gives the same hash whether or not plain char is signed.
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return std::mt19937(h);
}

double uni(std::mt19937& g, double a, double b) {
    // Uses the low 24 bits as a fraction below 1, so b itself is excluded; 0x800000 gives the
    // midpoint. Each call advances the generator once.
    return a + (b - a) * (static_cast<double>(g() & 0xffffff) / double(0x1000000));
}

}  // namespace assetgen
