#pragma once
// Small cairo drawing helpers: paths, gradient fills, outlines, glows and lettering.

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>

#include "palette.hpp"

namespace assetgen {

void set_rgb(cairo_t* cr, Rgb c, double alpha = 1.0);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
struct Point {
    double x, y;
};
// A new closed path through the corners in order.
void polygon(cairo_t* cr, std::initializer_list<Point> corners);
void star(cairo_t* cr, double cx, double cy, double r_out, double r_in, int points, double rot = 0);

// Fill the current path with a vertical gradient from top (y0) to bottom (y1), keeping the path.
void fill_vgrad(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1.0);
// Fill the current path with a radial gradient lit from (cx, cy), keeping the path.
void fill_radial(cairo_t* cr, Rgb inner, Rgb outer, double cx, double cy, double r);
// Stroke the current path with the shared ink outline.
void outline(cairo_t* cr, double width, Rgb c = pal::ink);
// Fill, then outline: the look of every solid shape.
void shade_and_ink(cairo_t* cr, Rgb base, double y0, double y1, double ink_width);

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// A soft white sheen in the upper part of a shape.
void sheen(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.35);

// Bold lettering centred on (cx, cy) with an outline; size in pixels.
void lettering(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
               Rgb edge, double edge_width, Rgb fill_bottom);
double text_width(cairo_t* cr, const std::string& text, double size);

// Deterministic randomness per asset so a pack is identical every build.
std::mt19937 seeded(const std::string& name);
double uni(std::mt19937& g, double a, double b);

}  // namespace assetgen
