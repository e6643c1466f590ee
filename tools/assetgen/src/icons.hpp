#pragma once
// Small symbolic icons shared by buttons, tabs, the shop list and popups.

#include <cairo.h>

#include <string>

namespace assetgen {

// Draws icon `name` centred on (cx, cy) fitting a square of side s. Throws on an unknown name.
void draw_icon(cairo_t* cr, const std::string& name, double cx, double cy, double s);

void draw_coin(cairo_t* cr, double cx, double cy, double r);
void draw_crystal(cairo_t* cr, double cx, double cy, double h);

}  // namespace assetgen
