#pragma once
// The hero of the title screen and the ending, in the cartoon style of the monsters.

#include <cairo.h>

namespace assetgen {

// Standing on (x, feet), sword raised; about 350 * scale high.
void draw_cartoon_hero(cairo_t* cr, double x, double feet, double scale);

}  // namespace assetgen
