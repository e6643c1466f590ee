// The hero, drawn like the monsters: bold ink, big head, flat shading.

#include "hero_figure.hpp"

#include <cmath>

#include "palette.hpp"
#include "primitives.hpp"

namespace assetgen {

void draw_cartoon_hero(cairo_t* cr, double x, double feet, double s) {
    cairo_save(cr);
    // From here on the origin is the ground point between the feet, with y negative upwards and
    // one unit equal to s pixels. With feet = 500 and s = 0.5, the sword tip at -350 lands on 500
    // - 175 = 325.
    cairo_translate(cr, x, feet);
    cairo_scale(cr, s, s);
    ellipse(cr, 0, -2, 70, 12);
    set_rgb(cr, pal::ink, 0.35);
    cairo_fill(cr);
    // cape behind the body
    polygon(cr, {{-34, -150}, {34, -150}, {58, -20}, {-58, -20}});
    shade_and_ink(cr, hex(0xc0392b), -150, -20, 4);
    // legs and boots
    for (double dx : {-20.0, 20.0}) {
        rounded_rect(cr, dx - 12, -70, 24, 52, 8);
        shade_and_ink(cr, hex(0x5d4037), -70, -18, 4);
        // Boots start at -26 and so cover the leg ends at -18; the tunic, drawn later down to -60,
        // hides the leg tops at -70.
        rounded_rect(cr, dx - 16, -26, 32, 24, 8);
        shade_and_ink(cr, hex(0x3e2723), -26, -2, 4);
    }
    // tunic, belt and shield arm
    rounded_rect(cr, -38, -160, 76, 100, 22);
    shade_and_ink(cr, hex(0x3f6fd1), -160, -60, 4);
    rounded_rect(cr, -40, -96, 80, 14, 5);
    shade_and_ink(cr, hex(0x6d4c41), -96, -82, 3);
    rounded_rect(cr, -8, -97, 16, 16, 3);
    shade_and_ink(cr, pal::gold, -97, -81, 2.5);
    ellipse(cr, -52, -112, 26, 32);
    shade_and_ink(cr, hex(0x9e9e9e), -144, -80, 4);
    star(cr, -52, -112, 12, 5, 5);
    shade_and_ink(cr, pal::gold, -124, -100, 2);
    // sword arm raised
    cairo_move_to(cr, 30, -140);
    cairo_line_to(cr, 62, -196);
    outline(cr, 20);
    // The arm is stroked again from the same two points, 13 wide over 20, leaving 3.5 units of ink
    // on either side.
    cairo_move_to(cr, 30, -140);
    cairo_line_to(cr, 62, -196);
    outline(cr, 13, hex(0x3f6fd1));
    polygon(cr, {{58, -210}, {70, -210}, {74, -330}, {64, -350}, {54, -330}});
    shade_and_ink(cr, hex(0xe3f2fd), -350, -210, 3.5);
    rounded_rect(cr, 44, -214, 40, 10, 4);
    shade_and_ink(cr, pal::gold, -214, -204, 3);
    cairo_arc(cr, 64, -200, 9, 0, 2 * M_PI);
    shade_and_ink(cr, hex(0xf4c9a0), -209, -191, 3);
    glow(cr, 64, -340, 46, hex(0xfff59d), 0.8);
    // head with helmet and plume
    cairo_arc(cr, 0, -200, 44, 0, 2 * M_PI);
    shade_and_ink(cr, hex(0xf4c9a0), -244, -156, 4);
    cairo_new_path(cr);
    // With y pointing down, the arc from pi to 2 pi is the upper half circle. Closing it draws the
    // straight brim at -206, and radius 47 lets the helmet stand 3 units proud of the head.
    cairo_arc(cr, 0, -206, 47, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    shade_and_ink(cr, hex(0xb0bec5), -253, -206, 4);
    polygon(cr, {{-6, -250}, {6, -250}, {26, -290}, {-2, -276}});
    shade_and_ink(cr, hex(0xe53935), -290, -250, 3);
    for (double dx : {-15.0, 15.0}) {
        ellipse(cr, dx, -192, 6, 8);
        set_rgb(cr, pal::ink);
        cairo_fill(cr);
        cairo_arc(cr, dx + 2, -195, 2, 0, 2 * M_PI);
        set_rgb(cr, pal::white);
        cairo_fill(cr);
    }
    // Angles between 0 and pi lie below the centre, so this arc is a smile.
    cairo_arc(cr, 0, -176, 12, 0.15 * M_PI, 0.85 * M_PI);
    outline(cr, 3.5);
    cairo_restore(cr);
}

}  // namespace assetgen
