#pragma once
// Element emblems (fire, ice, thunder, meteor) shared by spell cards and effects.

#include <cairo.h>

#include <string>

namespace assetgen {

void draw_flame(cairo_t* cr, double cx, double base_y, double w, double h, double alpha);
void draw_bolt(cairo_t* cr, double x0, double y0, double x1, double y1, double width,
               unsigned seed);
// element: "fire", "ice", "thun" or "meteor"; s is the emblem's size. Throws on others.
void draw_emblem(cairo_t* cr, const std::string& element, double cx, double cy, double s);

}  // namespace assetgen
