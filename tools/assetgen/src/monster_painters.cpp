// Painters of the roster's creatures and the treasure chest. Each body plan is drawn in a
// 200 x 200 box (ground at y 192) and scaled to the picture.

#include <cmath>
#include <functional>
#include <tuple>

#include "creatures.hpp"
#include "cropping.hpp"
#include "emblems.hpp"
#include "painters.hpp"
#include "primitives.hpp"

namespace assetgen {
namespace {

// A glow squashed to a flat oval, so it does not rise far above the creature: the game hangs the
// HP bar just above the top of what is drawn.
void flat_glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The 0.7 acts on y alone, about the glow's own centre: a radius of 100 reaches 70 up and down
    // but still 100 to each side. The translate has to come first, otherwise cy would be scaled
    // too and the glow would slide upwards.
    cairo_scale(cr, 1, 0.7);
    glow(cr, 0, 0, r, c, alpha);
    cairo_restore(cr);
}

using E = const PictureEntry&;
// Limbs drawn as two strokes copy this width by hand: a humanoid arm is 20 wide in ink and 13 in
// colour, which leaves (20 - 13) / 2 = 3.5 on each side. Changing the constant does not move those
// literal widths.
constexpr double K = 3.5;  // outline width in box units

// Fills and inks one ellipse, the building block for bodies, heads and hands. The cairo_new_path
// calls on both sides keep it separate: a path left by the caller is not joined to the ellipse,
// and none remains for a following cairo_arc, which would draw a line from the old point.
void blob(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb c) {
    cairo_new_path(cr);
    ellipse(cr, cx, cy, rx, ry);
    shade_and_ink(cr, c, cy - ry, cy + ry, K);
    cairo_new_path(cr);
}

// Draws the creature's own number of eyes in a row centred on cx, with spread as the distance from
// the middle to the outermost eye. With no eyes the loop does not run and nothing is drawn.
// Callers that need a fixed number, such as crab and fish, pass a changed copy of the creature.
void eyes(cairo_t* cr, const Creature& c, double cx, double cy, double spread, double r) {
    int n = c.eyes;
    for (int i = 0; i < n; ++i) {
        // A single eye takes the centre, which also avoids dividing by n - 1 = 0. Otherwise the
        // eyes are spaced evenly: three eyes at cx 100 with spread 28 land on 72, 100 and 128.
        double x = n == 1 ? cx : cx - spread + 2 * spread * i / (n - 1);
        // In a row of three or more the two outermost eyes sit lower by 0.3 r, so the row bends
        // like a brow: with r = 13 they drop 3.9 units. The minus signs cancel, and y grows
        // downwards in cairo.
        double y = cy - (n > 2 && (i == 0 || i == n - 1) ? -r * 0.3 : 0);
        // Rows of three or more use smaller eyes so that they have room beside each other within
        // the same spread.
        double er = n > 2 ? r * 0.7 : r;
        // Glowing eyes are a flat light without white, outline or pupil, so the rest of the loop
        // body is skipped. The angry brows after the loop still apply to them.
        if (c.glow_eyes) {
            glow(cr, x, y, er * 2.2, c.accent, 0.7);
            ellipse(cr, x, y, er * 0.8, er * 0.6);
            set_rgb(cr, lighter(c.accent, 0.6));
            cairo_fill(cr);
            continue;
        }
        ellipse(cr, x, y, er, er * 1.1);
        set_rgb(cr, pal::white);
        // The path is kept after filling so that the same ellipse can be outlined; a plain
        // cairo_fill would clear it.
        cairo_fill_preserve(cr);
        outline(cr, K * 0.8);
        ellipse(cr, x + er * 0.15, y + er * 0.1, er * 0.55, er * 0.65);
        set_rgb(cr, c.angry ? hex(0x8a1010) : pal::ink);
        cairo_fill(cr);
        cairo_arc(cr, x + er * 0.3, y - er * 0.2, er * 0.2, 0, 2 * M_PI);
        set_rgb(cr, pal::white);
        cairo_fill(cr);
    }
    // Brows are laid out for a pair of eyes only. The outer end is the higher one, which gives the
    // frown: for the slime (centre 100, 128, spread 28, r 13) the right brow runs from (142.3,
    // 108.5) down to (116.3, 116.3).
    if (c.angry && n == 2) {
        for (int s = -1; s <= 1; s += 2) {
            cairo_move_to(cr, cx + s * (spread + r * 1.1), cy - r * 1.5);
            cairo_line_to(cr, cx + s * (spread - r * 0.9), cy - r * 0.9);
        }
        outline(cr, K * 1.4);
    }
}

// Draws either an open dark mouth, for angry or fanged creatures, or a thin smile. cy is the line
// of the mouth's corners, and both shapes hang below it, so callers have to leave room under cy:
// the open mouth is about 0.26 w deep in the middle (0.75 of the 0.35 w control points).
void mouth(cairo_t* cr, const Creature& c, double cx, double cy, double w) {
    cairo_new_path(cr);
    if (c.angry || c.fangs) {
        cairo_move_to(cr, cx - w / 2, cy);
        cairo_curve_to(cr, cx - w / 4, cy + w * 0.35, cx + w / 4, cy + w * 0.35, cx + w / 2, cy);
        cairo_close_path(cr);
        set_rgb(cr, hex(0x5a1010));
        cairo_fill_preserve(cr);
        outline(cr, K * 0.8);
        if (c.fangs)
            for (int s = -1; s <= 1; s += 2) {
                // Each fang starts 1 unit under the upper edge and ends at 0.22 w. At 0.3 w from
                // the middle the lower lip is about 0.18 w deep, so the tips stick out a little
                // over it.
                cairo_move_to(cr, cx + s * w * 0.3 - 4, cy + 1);
                cairo_line_to(cr, cx + s * w * 0.3, cy + w * 0.22);
                cairo_line_to(cr, cx + s * w * 0.3 + 4, cy + 1);
                cairo_close_path(cr);
                set_rgb(cr, pal::white);
                cairo_fill_preserve(cr);
                outline(cr, K * 0.5);
            }
    } else {
        cairo_move_to(cr, cx - w / 2, cy);
        cairo_curve_to(cr, cx - w / 4, cy + w * 0.2, cx + w / 4, cy + w * 0.2, cx + w / 2, cy);
        outline(cr, K * 0.9);
    }
}

void horns(cairo_t* cr, double cx, double top, double spread, double size, Rgb col) {
    for (int s = -1; s <= 1; s += 2) {
        double x = cx + s * spread;
        cairo_new_path(cr);
        cairo_move_to(cr, x - s * size * 0.3, top + size * 0.3);
        cairo_curve_to(cr, x + s * size * 0.2, top - size * 0.3, x + s * size * 0.5,
                       top - size * 0.6, x + s * size * 0.7, top - size);
        cairo_curve_to(cr, x + s * size * 0.5, top - size * 0.3, x + s * size * 0.4,
                       top + size * 0.1, x + s * size * 0.3, top + size * 0.4);
        cairo_close_path(cr);
        shade_and_ink(cr, col, top - size, top + size * 0.4, K);
    }
    cairo_new_path(cr);
}

void crown(cairo_t* cr, double cx, double base, double w) {
    polygon(cr, {{cx - w / 2, base},
                 {cx - w / 2 - 3, base - w * 0.55},
                 {cx - w / 4, base - w * 0.25},
                 {cx, base - w * 0.7},
                 {cx + w / 4, base - w * 0.25},
                 {cx + w / 2 + 3, base - w * 0.55},
                 {cx + w / 2, base}});
    shade_and_ink(cr, pal::gold, base - w * 0.7, base, K);
    cairo_new_path(cr);
    // The jewels stand on the band, 0.12 w above the base with radius 0.07 w, so they stay clear
    // of the lower edge and scale with the crown.
    for (double dx : {-w / 4, 0.0, w / 4}) {
        cairo_arc(cr, cx + dx, base - w * 0.12, w * 0.07, 0, 2 * M_PI);
        set_rgb(cr, hex(0xe53935));
        cairo_fill(cr);
    }
}

// Draws a pair of long or pointed ears. Both shapes reach below top (4 units for long, 8 for
// pointed), and the callers shown here draw a head or body afterwards that covers this root.
// Drawing ears after the head would leave their lower outline visible across it.
void ears(cairo_t* cr, const Creature& c, double cx, double top, double spread) {
    for (int s = -1; s <= 1; s += 2) {
        double x = cx + s * spread;
        cairo_new_path(cr);
        if (c.ears_long) {
            // The outer ellipse spans top - 64 to top + 4, and the same two values are given to
            // shade_and_ink. If the ear is moved or resized, both have to change together.
            ellipse(cr, x, top - 30, 11, 34);
            shade_and_ink(cr, c.main, top - 64, top + 4, K);
            cairo_new_path(cr);
            ellipse(cr, x, top - 28, 5, 24);
            set_rgb(cr, c.accent);
            cairo_fill(cr);
        } else {
            cairo_move_to(cr, x - 16, top + 8);
            cairo_line_to(cr, x + s * 6, top - 28);
            cairo_line_to(cr, x + 16, top + 8);
            cairo_close_path(cr);
            shade_and_ink(cr, c.main, top - 28, top + 8, K);
        }
    }
    cairo_new_path(cr);
}

// Draws both wings as a backdrop: they begin 10 units from cx and rely on the body being drawn
// later to cover the gap and the roots. span is the distance from cx to the tip, so a humanoid's
// 96 puts the tips at x 4 and 196, just inside the 200-unit box.
void bat_wings(cairo_t* cr, double cx, double cy, double span, Rgb col) {
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + s * 10, cy - 20);
        cairo_curve_to(cr, cx + s * span * 0.5, cy - 60, cx + s * span * 0.9, cy - 50,
                       cx + s * span, cy - 30);
        // The lower edge runs back to the body in three curves; where they meet, at 0.7 and 0.38
        // of the span, the points of the wing membrane hang down.
        cairo_curve_to(cr, cx + s * span * 0.8, cy - 10, cx + s * span * 0.75, cy + 10,
                       cx + s * span * 0.7, cy + 20);
        cairo_curve_to(cr, cx + s * span * 0.55, cy + 5, cx + s * span * 0.45, cy + 10,
                       cx + s * span * 0.38, cy + 24);
        cairo_curve_to(cr, cx + s * span * 0.25, cy + 8, cx + s * 20, cy + 10, cx + s * 10,
                       cy + 16);
        cairo_close_path(cr);
        shade_and_ink(cr, col, cy - 60, cy + 24, K);
    }
    cairo_new_path(cr);
}

// Draws what the creature carries, with the hand at (x, y). After the translate all coordinates
// are relative to the grip, and negative y is up. An empty name draws nothing, and a name without
// a branch falls through silently, so a misspelt item gives an empty hand rather than an error.
void held_item(cairo_t* cr, const Creature& c, double x, double y) {
    const std::string& h = c.held;
    if (h.empty()) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (h == "sword" || h == "axe" || h == "pick" || h == "club" || h == "broom" || h == "shovel") {
        // a wide head (axe blade, broom) leans in over the shoulder, where the picture has room
        cairo_rotate(cr, h == "axe" || h == "broom" ? -0.15 : 0.35);
        // The shaft spans -70 to 16, so it passes through the hand and sticks out below it. It
        // comes before the head of the weapon, which then covers its upper end. For the sword the
        // same bar, in gold, is the grip.
        rounded_rect(cr, -3.5, -70, 7, 86, 3);
        shade_and_ink(cr, h == "sword" ? pal::gold : pal::wood, -70, 16, K);
        if (h == "sword") {
            // With the lean of 0.35 rad the blade tip at -120 moves about 41 to the right and
            // stands 113 above the hand: for a humanoid hand at (154, 148) that is about (195,
            // 35), still inside the 200-unit box.
            polygon(cr, {{-7, -62}, {0, -120}, {7, -62}});
            fill_vgrad(cr, pal::white, hex(0x90a4ae), -120, -62);
            outline(cr, K);
            rounded_rect(cr, -16, -66, 32, 7, 3);
            shade_and_ink(cr, pal::gold, -66, -59, K * 0.8);
        } else if (h == "axe") {
            cairo_new_path(cr);
            cairo_move_to(cr, 2, -66);
            cairo_curve_to(cr, 40, -80, 44, -40, 40, -30);
            cairo_curve_to(cr, 26, -40, 12, -42, 2, -40);
            cairo_close_path(cr);
            shade_and_ink(cr, c.accent, -80, -30, K);
        } else if (h == "pick") {
            cairo_new_path(cr);
            cairo_move_to(cr, -34, -54);
            cairo_curve_to(cr, -10, -76, 10, -76, 34, -54);
            cairo_curve_to(cr, 10, -66, -10, -66, -34, -54);
            shade_and_ink(cr, hex(0x90a4ae), -76, -54, K);
        } else if (h == "club") {
            cairo_new_path(cr);
            ellipse(cr, 0, -70, 16, 30);
            shade_and_ink(cr, hex(0x8d6e63), -100, -40, K);
        } else if (h == "broom") {
            cairo_new_path(cr);
            cairo_move_to(cr, -4, -70);
            cairo_line_to(cr, -16, -104);
            cairo_line_to(cr, 16, -104);
            cairo_line_to(cr, 4, -70);
            shade_and_ink(cr, hex(0x8d6e63), -104, -70, K);
        }
    } else if (h == "staff") {
        rounded_rect(cr, -3.5, -80, 7, 100, 3);
        shade_and_ink(cr, pal::wood, -80, 20, K);
        // The glow goes under the orb, so the orb's fill and outline stay crisp on top of it.
        glow(cr, 0, -88, 26, c.accent, 0.8);
        cairo_arc(cr, 0, -88, 11, 0, 2 * M_PI);
        fill_radial(cr, pal::white, c.accent, -3, -92, 12);
        outline(cr, K);
    } else if (h == "lantern") {
        cairo_new_path(cr);
        cairo_arc(cr, 0, -14, 8, M_PI, 2 * M_PI);
        outline(cr, K);
        glow(cr, 0, 8, 34, c.accent, 0.8);
        rounded_rect(cr, -12, -6, 24, 28, 5);
        fill_vgrad(cr, hex(0xfff59d), c.accent, -6, 22);
        outline(cr, K);
    } else if (h == "shield") {
        cairo_new_path(cr);
        // The shield reaches 36 to each side and from 50 above to 46 below the hand, so it covers
        // the arm that carries it and a part of the body. The item therefore has to be drawn after
        // the body.
        cairo_move_to(cr, -36, -50);
        cairo_line_to(cr, 36, -50);
        cairo_line_to(cr, 36, 0);
        cairo_curve_to(cr, 36, 26, 10, 40, 0, 46);
        cairo_curve_to(cr, -10, 40, -36, 26, -36, 0);
        cairo_close_path(cr);
        shade_and_ink(cr, hex(0xcfd8dc), -50, 46, K);
        star(cr, 0, -4, 16, 7, 6);
        shade_and_ink(cr, c.accent, -20, 12, K * 0.7);
    } else if (h == "hourglass") {
        rounded_rect(cr, -18, -44, 36, 7, 3);
        shade_and_ink(cr, pal::gold, -44, -37, K);
        rounded_rect(cr, -18, 6, 36, 7, 3);
        shade_and_ink(cr, pal::gold, 6, 13, K);
        // The narrow waist is 4 units wide at y -16. The two gold plates above and below touch the
        // glass exactly at -37 and 6.
        polygon(cr, {{-14, -37}, {14, -37}, {2, -16}, {14, 6}, {-14, 6}, {-2, -16}});
        shade_and_ink(cr, hex(0xe3f2fd), -37, 6, K);
        glow(cr, 0, -16, 30, c.accent, 0.5);
    } else if (h == "claw") {
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, i * 7 - 3, 0);
            cairo_curve_to(cr, i * 9, 14, i * 11, 20, i * 12 + 2, 26);
            cairo_line_to(cr, i * 7 + 3, 0);
            shade_and_ink(cr, hex(0xf5f0e6), 0, 26, K * 0.7);
        }
    }
    // Undoes the shift to the hand and the lean. Cairo does not keep the path in the saved state,
    // so this does not clear a path.
    cairo_restore(cr);
}

void spikes_on_arc(cairo_t* cr, double cx, double cy, double r, double a0, double a1, int n,
                   Rgb col) {
    for (int i = 0; i < n; ++i) {
        // The 0.5 centres each spike in its share of the arc, so none sits right on the ends.
        // Slime: five spikes from -0.85 pi to -0.15 pi are 0.14 pi apart, starting at -0.78 pi,
        // and the third points straight up at -0.5 pi. Negative angles are the upper half, since y
        // grows downwards.
        double a = a0 + (a1 - a0) * (i + 0.5) / n;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        // (nx, ny) points outwards and (tx, ty) along the arc. Each spike is 14 wide, its tip is
        // 16 outside the circle and its base 4 inside it, so that it overlaps the body instead of
        // floating on its edge.
        double nx = std::cos(a), ny = std::sin(a), tx = -ny, ty = nx;
        polygon(cr, {{x + tx * 7 - nx * 4, y + ty * 7 - ny * 4},
                     {x + nx * 16, y + ny * 16},
                     {x - tx * 7 - nx * 4, y - ty * 7 - ny * 4}});
        shade_and_ink(cr, col, y - 16, y + 16, K * 0.8);
    }
    cairo_new_path(cr);
}

// --- body plans ---

void slime(cairo_t* cr, const Creature& c) {
    // The slime is one closed dome, from y 188 up to its top at (100, 66). Crown, flame, droplet
    // and spikes are placed by hand against that top, so reshaping the dome means moving them too.
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 188);
    cairo_curve_to(cr, 10, 150, 40, 70, 100, 66);
    cairo_curve_to(cr, 160, 70, 190, 150, 178, 188);
    cairo_curve_to(cr, 140, 196, 60, 196, 22, 188);
    cairo_close_path(cr);
    fill_radial(cr, lighter(c.main, 0.45), darker(c.main, 0.15), 80, 100, 120);
    outline(cr, K);
    // The circle with centre (100, 150) and radius 84 has its top at y 66, the same as the dome,
    // so the middle spike stands right on the body.
    if (c.spikes) spikes_on_arc(cr, 100, 150, 84, -M_PI * 0.85, -M_PI * 0.15, 5, c.belly);
    if (c.droplet) {  // a droplet tip and a leaf
        cairo_new_path(cr);
        cairo_move_to(cr, 80, 74);
        cairo_curve_to(cr, 90, 50, 100, 40, 104, 24);
        cairo_curve_to(cr, 110, 44, 122, 56, 122, 74);
        cairo_close_path(cr);
        shade_and_ink(cr, c.main, 24, 74, K);
        cairo_new_path(cr);
        ellipse(cr, 130, 72, 18, 8);
        shade_and_ink(cr, hex(0x66bb6a), 64, 80, K * 0.8);
        cairo_new_path(cr);
    }
    sheen(cr, 72, 96, 24, 14, 0.6);
    // The flame is drawn before the eyes and the mouth, so that the face stays readable on a
    // burning slime.
    if (c.flames) draw_flame(cr, 100, 78, 60, 50, 0.9);
    eyes(cr, c, 100, 128, 28, 13);
    mouth(cr, c, 100, 158, 34);
    if (c.crown) crown(cr, 100, 72, 52);
}

// Draws four-legged creatures from back to front: wings, body, legs, belly, ears, head, then the
// face. Trunk, tusks or boss status select the heavier build. Most parts of the head are given
// relative to its centre hy and radius hr, so they follow when the build changes.
void beast(cairo_t* cr, const Creature& c) {
    bool big = c.trunk || c.tusks || c.boss;
    double hr = big ? 50 : 42;
    if (c.wings) bat_wings(cr, 100, 110, 92, c.belly);
    // body and legs
    blob(cr, 100, 150, big ? 78 : 62, big ? 42 : 34, c.main);
    // Each leg begins at y 158, inside the body, and ends at 158 + 34 = 192, the ground line
    // shared by the body plans.
    for (double x : {52.0, 78.0, 122.0, 148.0}) {
        rounded_rect(cr, x - 11, 158, 22, 34, 9);
        shade_and_ink(cr, darker(c.main, 0.1), 158, 192, K);
    }
    blob(cr, 100, 160, 34, 20, c.belly);
    // Ribs are drawn after the belly patch, otherwise it would hide the middle two at x 90 and
    // 110.
    if (c.skeletal)
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, 70 + i * 20, 134);
            cairo_line_to(cr, 70 + i * 20, 166);
            outline(cr, K * 1.4, darker(c.main, 0.5));
        }
    double hy = big ? 92 : 96;
    // Ears come before the head so that the head covers their roots; the horns come after it and
    // stand in front.
    if (c.ears_pointy || c.ears_long) ears(cr, c, 100, hy - hr * 0.6, hr * 0.62);
    blob(cr, 100, hy, hr, hr * 0.92, c.main);
    if (c.horns) horns(cr, 100, hy - hr * 0.7, hr * 0.45, 30, c.accent);
    // A trunk takes the place of muzzle, nose and mouth, which is why the mouth at the end is
    // skipped for it. For a trunk alone hy is 92, so it hangs to about y 172, clear of the ground.
    if (c.trunk) {
        cairo_new_path(cr);
        cairo_move_to(cr, 88, hy + 10);
        cairo_curve_to(cr, 84, hy + 60, 96, hy + 86, 120, hy + 80);
        cairo_curve_to(cr, 104, hy + 74, 108, hy + 40, 112, hy + 10);
        cairo_close_path(cr);
        shade_and_ink(cr, c.main, hy, hy + 86, K);
        // shaggy ears of the mammoths
        for (int s = -1; s <= 1; s += 2)
            blob(cr, 100 + s * hr * 0.95, hy + 6, 20, 30, darker(c.main, 0.15));
    } else {
        blob(cr, 100, hy + hr * 0.35, hr * 0.5, hr * 0.34, c.belly);
        ellipse(cr, 100, hy + hr * 0.2, 8, 6);
        set_rgb(cr, pal::ink);
        cairo_fill(cr);
    }
    if (c.tusks)
        for (int s = -1; s <= 1; s += 2) {
            // The tusks start inside the face, swing out to 46 from the middle and bend back up.
            // They come after the trunk or muzzle, so they lie in front of it.
            cairo_new_path(cr);
            cairo_move_to(cr, 100 + s * 16, hy + hr * 0.45);
            cairo_curve_to(cr, 100 + s * 40, hy + hr * 0.9, 100 + s * 50, hy + hr * 0.4,
                           100 + s * 46, hy + hr * 0.1);
            cairo_curve_to(cr, 100 + s * 40, hy + hr * 0.5, 100 + s * 30, hy + hr * 0.6,
                           100 + s * 22, hy + hr * 0.3);
            shade_and_ink(cr, c.accent, hy, hy + hr, K);
        }
    eyes(cr, c, 100, hy - hr * 0.15, hr * 0.42, hr * 0.2);
    if (!c.trunk) mouth(cr, c, 100, hy + hr * 0.52, hr * 0.5);
}

// Draws the legs and wings first, so the round body hides where they are attached. The beak stands
// in for a mouth, so fangs do not show on this body plan, and an angry bird shows it in the eyes
// alone.
void bird(cairo_t* cr, const Creature& c) {
    for (double x : {82.0, 118.0}) {
        // Leg and foot are two separate lines in one path, so a single outline call inks both. The
        // leg's top at y 170 lies behind the body, whose lower end is at 118 + 64 = 182.
        cairo_move_to(cr, x, 170);
        cairo_line_to(cr, x, 190);
        cairo_move_to(cr, x - 10, 192);
        cairo_line_to(cr, x + 10, 192);
        outline(cr, K * 1.6, hex(0xf0a030));
    }
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 100 + s * 40, 90);
        cairo_curve_to(cr, 100 + s * 100, 80, 100 + s * 96, 140, 100 + s * 60, 160);
        cairo_curve_to(cr, 100 + s * 60, 130, 100 + s * 50, 110, 100 + s * 40, 100);
        shade_and_ink(cr, darker(c.main, 0.1), 80, 160, K);
    }
    blob(cr, 100, 118, 62, 64, c.main);
    blob(cr, 100, 138, 38, 40, c.belly);
    // For a bird the spikes flag means a crest of three feathers. They reach from y 34 to 70,
    // across the top of the body at 54.
    if (c.spikes)
        for (int i = -1; i <= 1; ++i) {
            cairo_new_path(cr);
            ellipse(cr, 100 + i * 14, 52, 6, 18);
            shade_and_ink(cr, c.accent, 34, 70, K * 0.8);
        }
    if (c.armour) {
        rounded_rect(cr, 60, 60, 80, 30, 12);
        shade_and_ink(cr, hex(0xb0bec5), 60, 90, K);
    }
    eyes(cr, c, 100, 92, 22, 12);
    polygon(cr, {{84, 106}, {100, 134}, {116, 106}});
    shade_and_ink(cr, c.accent, 106, 134, K);
    held_item(cr, c, 160, 150);
}

// Draws an insect with see-through wings and a striped abdomen. It has its own two large eyes and
// does not call eyes(), so the number of eyes, the glow and the brows set for a creature have no
// effect here.
void fly(cairo_t* cr, const Creature& c) {
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        ellipse(cr, 100 + s * 50, 70, 46, 26);
        set_rgb(cr, hex(0xe0f7fa), 0.6);
        cairo_fill_preserve(cr);
        outline(cr, K * 0.8);
        for (int i = 0; i < 3; ++i) {
            // The three veins fan out from one point near the body to (88, 60), (78, 70) and (68,
            // 80), with x counted from the middle. They are collected in one path and stroked
            // together with a thin line.
            cairo_move_to(cr, 100 + s * 14, 78);
            cairo_line_to(cr, 100 + s * (88 - i * 10), 60 + i * 10);
        }
        outline(cr, 1.5, hex(0x607d8b));
        cairo_move_to(cr, 100 + s * 20, 140);
        cairo_line_to(cr, 100 + s * 44, 170);
        cairo_line_to(cr, 100 + s * 50, 190);
        outline(cr, K * 1.2);
    }
    blob(cr, 100, 140, 34, 46, c.belly);
    for (int i = 0; i < 3; ++i) {
        // The stripes at y 126, 144 and 162 are drawn over the abdomen but before the head, which
        // covers whatever reaches up into it.
        cairo_move_to(cr, 70, 126 + i * 18);
        cairo_curve_to(cr, 90, 132 + i * 18, 110, 132 + i * 18, 130, 126 + i * 18);
        outline(cr, K * 1.6, darker(c.main, 0.2));
    }
    blob(cr, 100, 92, 40, 34, c.main);
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        ellipse(cr, 100 + s * 22, 88, 18, 20);
        fill_radial(cr, hex(0xff8a80), hex(0xb71c1c), 100 + s * 18, 82, 20);
        outline(cr, K);
    }
    mouth(cr, c, 100, 112, 20);
    if (c.crown) crown(cr, 100, 62, 42);
}

void tree(cairo_t* cr, const Creature& c) {
    // The shape depends on colours: a trunk with red above 0.6 and an accent with green below 0.85
    // gives bare branches, anything else foliage. With red 0.7, an accent green of 0.5 is bare and
    // 0.9 is leafy. Recolouring a tree can therefore change its form.
    bool withered = c.accent.g < 0.85 && c.main.r > 0.6;
    cairo_new_path(cr);
    cairo_move_to(cr, 58, 192);
    cairo_curve_to(cr, 70, 150, 66, 100, 70, 70);
    cairo_line_to(cr, 130, 70);
    cairo_curve_to(cr, 134, 100, 130, 150, 142, 192);
    cairo_close_path(cr);
    shade_and_ink(cr, c.main, 70, 192, K);
    for (int i = 0; i < 4; ++i) {
        // Bark lines go on before the face, so the eyes and the mouth stay on top of them.
        cairo_move_to(cr, 80 + i * 12, 170);
        cairo_curve_to(cr, 78 + i * 12, 150, 84 + i * 12, 130, 80 + i * 12, 110);
        outline(cr, 2, darker(c.main, 0.35));
    }
    // branch arms
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 100 + s * 28, 120);
        cairo_curve_to(cr, 100 + s * 60, 110, 100 + s * 70, 90, 100 + s * 86, 96);
        // The same curve is laid twice, wide in ink and then narrow in the trunk's colour, which
        // leaves (12 - 6) / 2 = 3 units of outline on each side. Both copies have to stay
        // identical or the outline becomes uneven.
        outline(cr, 12, pal::ink);
        cairo_move_to(cr, 100 + s * 28, 120);
        cairo_curve_to(cr, 100 + s * 60, 110, 100 + s * 70, 90, 100 + s * 86, 96);
        outline(cr, 6, c.main);
    }
    if (withered) {
        // All five branches are stroked in ink before the first one is stroked in colour. Doing
        // both strokes branch by branch would leave ink lines across the place where they meet.
        for (int i = 0; i < 5; ++i) {
            // The angles run from -0.15 pi to -0.83 pi in steps of 0.17 pi, a fan over the upper
            // half. The branches start at y 74, inside the top of the trunk.
            double a = -M_PI * (0.15 + i * 0.17);
            cairo_move_to(cr, 100, 74);
            cairo_line_to(cr, 100 + 70 * std::cos(a), 60 + 50 * std::sin(a));
        }
        outline(cr, 9, pal::ink);
        for (int i = 0; i < 5; ++i) {
            double a = -M_PI * (0.15 + i * 0.17);
            cairo_move_to(cr, 100, 74);
            cairo_line_to(cr, 100 + 70 * std::cos(a), 60 + 50 * std::sin(a));
        }
        outline(cr, 4, c.main);
    } else {
        // The first element names the type std::tuple, and the plain braces after it are converted
        // to that type; without it the list would have no type to deduce. Later blobs overlap
        // earlier ones, so the order decides which clumps of leaves are in front.
        for (auto [x, y, r] : {std::tuple{60.0, 60.0, 34.0},
                               {140.0, 60.0, 34.0},
                               {100.0, 40.0, 40.0},
                               {78.0, 30.0, 26.0},
                               {124.0, 30.0, 26.0}})
            blob(cr, x, y, r, r * 0.9, c.accent);
        sheen(cr, 90, 22, 30, 10, 0.3);
    }
    eyes(cr, c, 100, 100, 16, 9);
    mouth(cr, c, 100, 128, 30);
}

// The body is small and hides both the wing roots and the lower part of the ears, so those are
// drawn before it. The belly patch comes before the mouth, which has the same centre height of
// 124.
void bat(cairo_t* cr, const Creature& c) {
    bat_wings(cr, 100, 110, 96, c.main);
    ears(cr, c, 100, 82, 22);
    blob(cr, 100, 112, 38, 36, c.main);
    blob(cr, 100, 124, 22, 20, c.belly);
    eyes(cr, c, 100, 104, 15, 10);
    mouth(cr, c, 100, 124, 22);
}

// Draws a translucent figure in three layers: a faint glow, then the sheet with its hood, spikes
// and ears merged at one opacity, and last the face at full strength so that it remains easy to
// read.
void ghost(cairo_t* cr, const Creature& c) {
    glow(cr, 100, 110, 90, c.accent, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 170);
    cairo_curve_to(cr, 40, 110, 50, 40, 100, 38);
    cairo_curve_to(cr, 150, 40, 160, 110, 150, 170);
    for (int i = 0; i < 4; ++i) {
        // Four waves of 25 units lead the hem back from x 150 to 50, the point where the outline
        // began. The control heights of 188 and 150 around the 170 line make each wave go down and
        // then up.
        double x0 = 150 - i * 25;
        cairo_curve_to(cr, x0 - 6, 188, x0 - 18, 150, x0 - 25, 170);
    }
    cairo_close_path(cr);
    // Everything up to the pop is drawn opaque into a group and then painted once at 0.88. Fading
    // each shape on its own would let the sheet show through the hood and the outlines darken
    // where they overlap. The sheet's path, laid before the push, is still current and is what the
    // next fill uses.
    cairo_push_group(cr);
    fill_radial(cr, c.belly, c.main, 90, 70, 110);
    outline(cr, K);
    if (c.hood) {
        cairo_new_path(cr);
        cairo_move_to(cr, 56, 110);
        cairo_curve_to(cr, 50, 40, 150, 40, 144, 110);
        cairo_curve_to(cr, 130, 80, 70, 80, 56, 110);
        shade_and_ink(cr, darker(c.main, 0.3), 40, 110, K);
    }
    if (c.spikes) spikes_on_arc(cr, 100, 100, 60, -M_PI * 0.8, -M_PI * 0.2, 4, c.belly);
    // The ears are part of the group and come after the sheet, so their roots remain visible on
    // it.
    if (c.ears_pointy) ears(cr, c, 100, 50, 34);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.88);
    eyes(cr, c, 100, 96, 22, 12);
    mouth(cr, c, 100, 124, 24);
}

// Draws the upright creatures from back to front: glow, wings, legs, robe, armour, belt, arms,
// head and the carried item. main serves as the skin or bone colour and belly as the cloth, and
// flags for bones, hood and armour change single layers without moving the others.
void humanoid(cairo_t* cr, const Creature& c) {
    Rgb skin = c.main, cloth = c.belly;
    if (c.flames) flat_glow(cr, 100, 110, 100, hex(0xff6d00), 0.5);
    if (c.wings) bat_wings(cr, 100, 96, 96, darker(cloth, 0.2));
    // legs and robe
    for (double x : {82.0, 118.0}) {
        rounded_rect(cr, x - 12, 150, 24, 42, 8);
        // Legs take the bone colour on skeletons, otherwise a darker cloth. Their upper part from
        // 150 to 166 is hidden by the robe drawn next.
        shade_and_ink(cr, c.skeletal ? skin : darker(cloth, 0.25), 150, 192, K);
    }
    polygon(cr, {{66, 88}, {134, 88}, {144, 166}, {56, 166}});
    shade_and_ink(cr, cloth, 88, 166, K);
    // The ribs lie on the cloth and before the armour: the breastplate from 84 to 124 then covers
    // the upper two at y 100 and 114.
    if (c.skeletal)
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, 76, 100 + i * 14);
            cairo_line_to(cr, 124, 100 + i * 14);
            outline(cr, K * 1.4, skin);
        }
    if (c.armour) {
        rounded_rect(cr, 62, 84, 76, 40, 12);
        shade_and_ink(cr, mix(hex(0x9aa4b8), cloth, 0.35), 84, 124, K);
        for (int s = -1; s <= 1; s += 2)
            blob(cr, 100 + s * 40, 90, 18, 14, mix(hex(0xb0bec5), cloth, 0.3));
        cairo_new_path(cr);
        cairo_arc(cr, 100, 104, 7, 0, 2 * M_PI);
        set_rgb(cr, c.accent);
        cairo_fill(cr);
    }
    rounded_rect(cr, 64, 138, 72, 10, 4);
    shade_and_ink(cr, c.accent, 138, 148, K * 0.8);
    // arms
    for (int s = -1; s <= 1; s += 2) {
        // The arms are drawn over the armour and the belt. The stroke of 20 in ink under 13 in
        // colour leaves 3.5 on each side, the usual outline width K, and the blob at the end is
        // the hand.
        cairo_move_to(cr, 100 + s * 34, 96);
        cairo_curve_to(cr, 100 + s * 52, 116, 100 + s * 56, 132, 100 + s * 54, 146);
        outline(cr, 20, pal::ink);
        cairo_move_to(cr, 100 + s * 34, 96);
        cairo_curve_to(cr, 100 + s * 52, 116, 100 + s * 56, 132, 100 + s * 54, 146);
        outline(cr, 13, c.skeletal ? skin : cloth);
        blob(cr, 100 + s * 54, 148, 9, 9, skin);
    }
    // head
    double hy = 62;
    if (c.ears_pointy) ears(cr, c, 100, hy - 4, 30);
    // A hood replaces the face by a dark opening. Eyes can still shine in it, but the skull's
    // sockets and the mouth are left out.
    if (c.hood) {
        cairo_new_path(cr);
        cairo_move_to(cr, 62, 96);
        cairo_curve_to(cr, 56, 30, 100, 16, 100, 16);
        cairo_curve_to(cr, 100, 16, 144, 30, 138, 96);
        cairo_close_path(cr);
        shade_and_ink(cr, darker(cloth, 0.35), 16, 96, K);
        ellipse(cr, 100, hy + 4, 24, 26);
        set_rgb(cr, hex(0x120a14));
        cairo_fill(cr);
    } else {
        blob(cr, 100, hy, 30, 32, skin);
        if (c.skeletal) {
            for (int s = -1; s <= 1; s += 2) {
                ellipse(cr, 100 + s * 11, hy - 2, 8, 9);
                set_rgb(cr, pal::ink);
                cairo_fill(cr);
            }
        }
    }
    if (c.horns) horns(cr, 100, hy - 22, 18, 26, c.hood ? c.accent : lighter(c.accent, 0.2));
    // A skeleton shows the empty sockets drawn above unless its eyes glow; ordinary eyes would
    // fill them. A hooded skeleton without glowing eyes therefore has a plain dark opening.
    if (!c.skeletal || c.glow_eyes) eyes(cr, c, 100, hy - 2, 11, 7);
    if (!c.hood) mouth(cr, c, 100, hy + 16, 18);
    if (c.crown) crown(cr, 100, hy - 24, 40);
    // (154, 148) is the centre of the right hand drawn above, 100 + 54. If the arm is moved, this
    // point has to move with it. Being last, the item lies in front of the hand.
    held_item(cr, c, 154, 148);
}

// The eight legs come first, so that the body and the head cover the ends near the middle.
void spider(cairo_t* cr, const Creature& c) {
    for (int s = -1; s <= 1; s += 2)
        for (int i = 0; i < 4; ++i) {
            double y = 120 + i * 12;
            cairo_move_to(cr, 100 + s * 20, y);
            cairo_curve_to(cr, 100 + s * 60, y - 50 + i * 6, 100 + s * 80, y - 30,
                           100 + s * (70 + i * 8), 192);
            outline(cr, 11, pal::ink);
            cairo_move_to(cr, 100 + s * 20, y);
            cairo_curve_to(cr, 100 + s * 60, y - 50 + i * 6, 100 + s * 80, y - 30,
                           100 + s * (70 + i * 8), 192);
            outline(cr, 5, c.belly);
        }
    blob(cr, 100, 96, 48, 42, c.main);
    polygon(cr, {{100, 70}, {112, 96}, {100, 122}, {88, 96}});
    set_rgb(cr, c.accent);
    cairo_fill(cr);
    // The head is drawn over the lower part of the abdomen and of its diamond mark, which reaches
    // down to y 122 while the head begins at 120.
    blob(cr, 100, 146, 32, 26, c.main);
    eyes(cr, c, 100, 140, 18, 7);
    mouth(cr, c, 100, 160, 18);
}

void dragon(cairo_t* cr, const Creature& c) {
    // A boss gets wings even if the creature's wings flag is off.
    if (c.wings || c.boss) bat_wings(cr, 100, 96, 98, darker(c.main, 0.1));
    cairo_new_path(cr);
    // The tail starts and ends at x 130, inside the body, whose right edge is at 152. The body is
    // drawn next and hides the open end.
    cairo_move_to(cr, 130, 170);
    cairo_curve_to(cr, 180, 170, 196, 140, 186, 110);
    cairo_line_to(cr, 176, 126);
    cairo_curve_to(cr, 176, 150, 160, 158, 130, 156);
    shade_and_ink(cr, c.main, 110, 170, K);
    blob(cr, 100, 150, 52, 42, c.main);
    blob(cr, 100, 158, 30, 30, c.belly);
    for (double x : {72.0, 128.0}) {
        rounded_rect(cr, x - 14, 166, 28, 26, 10);
        shade_and_ink(cr, darker(c.main, 0.1), 166, 192, K);
    }
    // neck and head
    cairo_new_path(cr);
    // The neck overlaps the body at its lower end and the head at its upper end. It is drawn
    // between them, so the head covers the seam at the top, while the lower edge stays visible on
    // the chest.
    cairo_move_to(cr, 82, 120);
    cairo_curve_to(cr, 80, 96, 86, 80, 92, 70);
    cairo_line_to(cr, 116, 72);
    cairo_curve_to(cr, 114, 90, 118, 104, 118, 120);
    cairo_close_path(cr);
    shade_and_ink(cr, c.main, 70, 120, K);
    // With size 26 from y 44 the horns end at y 18. They come before the head, so their roots are
    // hidden. The crown's base at 32 lies just under the top of the head at 30.
    if (c.horns) horns(cr, 100, 44, 18, 26, c.accent);
    blob(cr, 100, 58, 34, 28, c.main);
    blob(cr, 100, 74, 26, 16, c.belly);
    for (int s = -1; s <= 1; s += 2) {
        cairo_arc(cr, 100 + s * 8, 70, 3, 0, 2 * M_PI);
        set_rgb(cr, pal::ink);
        cairo_fill(cr);
    }
    eyes(cr, c, 100, 50, 16, 8);
    mouth(cr, c, 100, 80, 26);
    if (c.crown) crown(cr, 100, 32, 36);
}

void mushroom(cairo_t* cr, const Creature& c) {
    // The stem is drawn first and reaches from the ground at 192 up to 96, under the cap, whose
    // rim covers its rounded top. The face sits on the stem at y 140, well below the rim.
    rounded_rect(cr, 66, 96, 68, 96, 26);
    shade_and_ink(cr, c.belly, 96, 192, K);
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 110);
    cairo_curve_to(cr, 10, 30, 190, 30, 184, 110);
    cairo_curve_to(cr, 140, 122, 60, 122, 16, 110);
    cairo_close_path(cr);
    fill_radial(cr, lighter(c.main, 0.35), darker(c.main, 0.2), 80, 50, 110);
    outline(cr, K);
    for (auto [x, y, r] : {std::tuple{60.0, 70.0, 12.0},
                           {104.0, 52.0, 15.0},
                           {146.0, 76.0, 11.0},
                           {84.0, 96.0, 8.0},
                           {130.0, 100.0, 8.0}}) {
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        set_rgb(cr, c.accent);
        cairo_fill(cr);
    }
    // On a mushroom the spikes flag gives a glow over the cap instead of spikes. It comes after
    // the spots, so it brightens them as well.
    if (c.spikes) flat_glow(cr, 100, 70, 50, c.accent, 0.35);
    eyes(cr, c, 100, 140, 16, 9);
    mouth(cr, c, 100, 164, 22);
}

// Stacks three snowballs from the ground up, each covering the top of the one below. The horns
// flag selects a second variant as a whole: horns instead of the hat, and another scarf colour.
void snowman(cairo_t* cr, const Creature& c) {
    blob(cr, 100, 158, 58, 36, c.main);
    blob(cr, 100, 110, 42, 30, c.main);
    if (c.horns) horns(cr, 100, 54, 20, 30, c.accent);
    blob(cr, 100, 66, 32, 28, c.main);
    rounded_rect(cr, 64, 86, 72, 14, 6);
    shade_and_ink(cr, c.horns ? hex(0x4a148c) : hex(0xe53935), 86, 100, K);
    for (int s = -1; s <= 1; s += 2) {
        // Arm and twig are two lines in one path; the twig starts at (66, 93), close to the arm's
        // line, and so looks like a fork of it.
        cairo_move_to(cr, 100 + s * 40, 110);
        cairo_line_to(cr, 100 + s * 78, 86);
        cairo_move_to(cr, 100 + s * 66, 93);
        cairo_line_to(cr, 100 + s * 72, 76);
        outline(cr, 5, pal::wood_dark);
    }
    for (int i = 0; i < 3; ++i) {
        // The buttons at y 108, 130 and 152 begin below the scarf, which ends at 100, and run on
        // over the middle and lower snowball.
        cairo_arc(cr, 100, 108 + i * 22, 5, 0, 2 * M_PI);
        set_rgb(cr, pal::ink);
        cairo_fill(cr);
    }
    if (!c.horns) {
        rounded_rect(cr, 76, 22, 48, 22, 3);
        shade_and_ink(cr, hex(0x263238), 22, 44, K);
        rounded_rect(cr, 66, 40, 68, 8, 3);
        shade_and_ink(cr, hex(0x263238), 40, 48, K);
    }
    eyes(cr, c, 100, 60, 12, 7);
    // The nose points to the right and is drawn after the eyes, so it stays whole where it comes
    // close to them.
    polygon(cr, {{100, 66}, {126, 72}, {100, 76}});
    shade_and_ink(cr, hex(0xff7a3a), 66, 76, K * 0.8);
    mouth(cr, c, 100, 82, 22);
    held_item(cr, c, 170, 130);
}

// Builds the creature from rounded blocks, back to front: glow, wings, legs, trunk, chest plate,
// arms, then the head. Spikes and horns are drawn before the head block, which hides their roots.
void golem(cairo_t* cr, const Creature& c) {
    if (c.flames) flat_glow(cr, 100, 116, 100, hex(0xff6d00), 0.55);
    if (c.wings) bat_wings(cr, 100, 96, 94, darker(c.main, 0.2));
    for (double x : {74.0, 126.0}) {
        rounded_rect(cr, x - 18, 150, 36, 42, 8);
        shade_and_ink(cr, darker(c.main, 0.1), 150, 192, K);
    }
    rounded_rect(cr, 50, 78, 100, 84, 22);
    shade_and_ink(cr, c.main, 78, 162, K);
    rounded_rect(cr, 70, 96, 60, 44, 14);
    shade_and_ink(cr, c.belly, 96, 140, K * 0.8);
    // Two cracks in the accent colour run over the chest plate. They appear with glowing eyes as
    // well as with flames, so a golem without fire can have them.
    if (c.flames || c.glow_eyes) {
        cairo_move_to(cr, 80, 100);
        cairo_line_to(cr, 96, 120);
        cairo_line_to(cr, 88, 138);
        cairo_move_to(cr, 120, 104);
        cairo_line_to(cr, 108, 124);
        outline(cr, 3, c.accent);
    }
    for (int s = -1; s <= 1; s += 2) {
        // The x offset gives arms from 16 to 56 on the left and from 144 to 184 on the right. They
        // lie over the edges of the trunk, which spans 50 to 150.
        rounded_rect(cr, 100 + s * 64 - 20, 84, 40, 80, 18);
        shade_and_ink(cr, darker(c.main, 0.05), 84, 164, K);
    }
    if (c.spikes) spikes_on_arc(cr, 100, 90, 52, -M_PI * 0.9, -M_PI * 0.1, 5, c.belly);
    if (c.horns) horns(cr, 100, 44, 18, 24, c.accent);
    rounded_rect(cr, 74, 38, 52, 44, 14);
    shade_and_ink(cr, c.main, 38, 82, K);
    if (c.armour) {
        rounded_rect(cr, 70, 34, 60, 18, 6);
        // The helmet's colour depends on the item carried: a golem with a shield has a pale one,
        // others gold.
        shade_and_ink(cr, c.held == "shield" ? hex(0xe0e0e0) : pal::gold, 34, 52, K);
    }
    // Here the tusks point up from the jaw and take the mouth's place, so the mouth below is
    // skipped when they are set.
    if (c.tusks)
        for (int s = -1; s <= 1; s += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 100 + s * 12, 74);
            cairo_line_to(cr, 100 + s * 16, 58);
            cairo_line_to(cr, 100 + s * 20, 74);
            shade_and_ink(cr, pal::white, 58, 74, K * 0.7);
        }
    eyes(cr, c, 100, 60, 12, 7);
    if (!c.tusks) mouth(cr, c, 100, 72, 20);
    if (c.crown) crown(cr, 100, 36, 38);
    // The golem carries its item on the picture's left side, unlike the humanoid. A shield then
    // covers x 24 to 96, the left arm and part of the chest.
    held_item(cr, c, 60, 150);
}

void serpent(cairo_t* cr, const Creature& c) {
    if (c.wings) bat_wings(cr, 100, 70, 84, c.belly);
    if (c.flames) flat_glow(cr, 100, 124, 90, hex(0xff6d00), 0.45);
    // The body is a single curve stroked three times with falling widths: 46 in ink, 38 in the
    // main colour (4 units of outline per side) and 14 for the belly stripe. The preserve calls
    // keep the curve for the next stroke; the last one clears it.
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 168);
    cairo_curve_to(cr, 40, 140, 164, 168, 156, 128);
    cairo_curve_to(cr, 150, 96, 70, 120, 80, 80);
    // Rounds off the tail end. The setting stays in the cairo state for later strokes of this
    // creature, until the caller's cairo_restore.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    set_rgb(cr, pal::ink);
    cairo_set_line_width(cr, 46);
    cairo_stroke_preserve(cr);
    set_rgb(cr, c.main);
    cairo_set_line_width(cr, 38);
    cairo_stroke_preserve(cr);
    set_rgb(cr, c.belly);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    if (c.spikes)
        for (int i = 0; i < 5; ++i) {
            // The marks follow the body roughly: they are 24 units apart from x 52 to 148 and
            // alternate between y 152 and 142.
            cairo_new_path(cr);
            star(cr, 52 + i * 24, 152 - (i % 2) * 10, 10, 4, 3);
            shade_and_ink(cr, c.accent, 140, 164, K * 0.6);
        }
    // hood and head
    cairo_new_path(cr);
    // Hood and head are centred on x 82, not 100, because the body's curve ends at (80, 80). The
    // horns and the face share this centre, and the hood covers the end of the curve.
    ellipse(cr, 82, 66, 40, 34);
    shade_and_ink(cr, darker(c.main, 0.1), 32, 100, K);
    if (c.horns) horns(cr, 82, 36, 18, 22, c.accent);
    blob(cr, 82, 70, 28, 24, c.main);
    eyes(cr, c, 82, 62, 12, 7);
    mouth(cr, c, 82, 80, 22);
}

// Draws legs, claw arms, claws and eye stalks for each side and then the shell over them, which
// hides where they are attached. The eyes come after the shell and sit on top of the stalks.
void crab(cairo_t* cr, const Creature& c) {
    for (int s = -1; s <= 1; s += 2) {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 100 + s * 40, 150 + i * 8);
            cairo_line_to(cr, 100 + s * (76 + i * 8), 170 + i * 6);
            cairo_line_to(cr, 100 + s * (84 + i * 6), 192);
            outline(cr, 7, pal::ink);
        }
        // The claw arm is laid twice, 14 wide in ink and 8 in colour, for 3 units of outline per
        // side. The claw is drawn after it and starts at the arm's end, 70 units from the middle.
        cairo_move_to(cr, 100 + s * 44, 130);
        cairo_line_to(cr, 100 + s * 70, 90);
        outline(cr, 14, pal::ink);
        cairo_move_to(cr, 100 + s * 44, 130);
        cairo_line_to(cr, 100 + s * 70, 90);
        outline(cr, 8, c.main);
        cairo_new_path(cr);
        cairo_move_to(cr, 100 + s * 70, 90);
        cairo_curve_to(cr, 100 + s * 40, 50, 100 + s * 70, 30, 100 + s * 86, 50);
        cairo_line_to(cr, 100 + s * 72, 66);
        cairo_curve_to(cr, 100 + s * 96, 60, 100 + s * 100, 86, 100 + s * 70, 90);
        shade_and_ink(cr, c.main, 40, 92, K);
        cairo_move_to(cr, 100 + s * 14, 120);
        cairo_line_to(cr, 100 + s * 18, 88);
        outline(cr, 4);
    }
    blob(cr, 100, 146, 58, 34, c.main);
    blob(cr, 100, 156, 34, 16, c.belly);
    // The stalks are drawn as a pair, so the copy forces two eyes whatever the creature asks for.
    // With spread 18 they land on x 82 and 118, the upper ends of the stalks.
    Creature stalk = c;
    stalk.eyes = 2;
    eyes(cr, stalk, 100, 84, 18, 9);
    mouth(cr, c, 100, 150, 20);
}

void jelly(cairo_t* cr, const Creature& c) {
    for (int i = 0; i < 6; ++i) {
        // Six tentacles from x 56 to 56 + 5 * 17.6 = 144. They start at y 110, behind the lower
        // edge of the bell, which is drawn afterwards.
        double x = 56 + i * 17.6;
        cairo_move_to(cr, x, 110);
        cairo_curve_to(cr, x - 14, 140, x + 14, 160, x - 4, 190);
        outline(cr, 8, pal::ink);
        cairo_move_to(cr, x, 110);
        cairo_curve_to(cr, x - 14, 140, x + 14, 160, x - 4, 190);
        outline(cr, 4, c.accent);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 116);
    cairo_curve_to(cr, 30, 40, 170, 40, 164, 116);
    cairo_curve_to(cr, 130, 126, 70, 126, 36, 116);
    cairo_close_path(cr);
    // As with the ghost, fill and outline are merged in a group and faded once, here at 0.9, so
    // the tentacles shimmer through evenly. The bell's path laid before the push is the one filled
    // inside.
    cairo_push_group(cr);
    fill_radial(cr, c.belly, c.main, 84, 64, 90);
    outline(cr, K);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.9);
    // The highlight and the face are drawn after the group and keep their full strength.
    sheen(cr, 80, 66, 30, 14, 0.6);
    eyes(cr, c, 100, 92, 18, 9);
    mouth(cr, c, 100, 108, 18);
}

// Draws a fish from the side, looking left. The boss flag makes it a shark with a back fin and a
// slimmer body, 50 instead of 56 in half height. The toothed jaw is drawn here and mouth() is not
// called, so the fangs flag has no effect.
void fish(cairo_t* cr, const Creature& c) {
    bool shark = c.boss;
    // Tail and back fin come before the body so that it covers their inner corners.
    polygon(cr, {{150, 110}, {196, 60}, {186, 112}, {196, 160}});
    shade_and_ink(cr, c.main, 60, 160, K);
    if (shark) {
        polygon(cr, {{96, 66}, {124, 24}, {136, 74}});
        shade_and_ink(cr, c.main, 24, 74, K);
    }
    cairo_new_path(cr);
    ellipse(cr, 96, 112, 84, shark ? 50 : 56);
    shade_and_ink(cr, c.main, 56, 168, K);
    cairo_new_path(cr);
    ellipse(cr, 90, 132, 62, 26);
    set_rgb(cr, shark ? c.belly : c.belly, 0.9);
    cairo_fill(cr);
    // the jaw full of teeth
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 110);
    cairo_curve_to(cr, 30, 150, 70, 150, 84, 120);
    cairo_curve_to(cr, 60, 124, 36, 118, 16, 110);
    set_rgb(cr, hex(0x5a1010));
    cairo_fill_preserve(cr);
    outline(cr, K);
    for (int i = 0; i < 5; ++i) {
        // The five teeth stand 11 apart from x 26 to 70, and each hangs 1 unit lower than the one
        // before to follow the slope of the upper jaw.
        double x = 26 + i * 11;
        cairo_move_to(cr, x - 4, 114 + i);
        cairo_line_to(cr, x, 126 + i);
        cairo_line_to(cr, x + 4, 114 + i);
        cairo_close_path(cr);
        set_rgb(cr, pal::white);
        cairo_fill(cr);
    }
    // One eye shows in a side view, so the copy sets the number to 1 and eyes() puts it exactly at
    // (60, 90); the spread of 0 plays no part then. An angry fish gets the darker red pupil but no
    // brow, as brows need two eyes.
    Creature one = c;
    one.eyes = 1;
    eyes(cr, one, 60, 90, 0, 12);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 104 + i * 10, 96);
        cairo_curve_to(cr, 100 + i * 10, 108, 100 + i * 10, 118, 104 + i * 10, 126);
        outline(cr, 2.5, darker(c.main, 0.4));
    }
}

void octopus(cairo_t* cr, const Creature& c) {
    for (int i = 0; i < 6; ++i) {
        // Six arms start 22.4 apart from x 44 to 156. dir is -1 for the left three and 1 for the
        // others, so the tips curl away from the middle on both sides.
        double x = 44 + i * 22.4, dir = i < 3 ? -1 : 1;
        cairo_move_to(cr, x, 120);
        cairo_curve_to(cr, x + dir * 10, 160, x - dir * 20, 170, x + dir * 14, 190);
        outline(cr, 22, pal::ink);
        cairo_move_to(cr, x, 120);
        cairo_curve_to(cr, x + dir * 10, 160, x - dir * 20, 170, x + dir * 14, 190);
        outline(cr, 15, c.main);
    }
    cairo_new_path(cr);
    // The head reaches down to 84 + 56 = 140 and covers the arms' upper ends at y 120; drawn
    // earlier, it would show their cut ends.
    ellipse(cr, 100, 84, 60, 56);
    fill_radial(cr, c.belly, c.main, 84, 60, 80);
    outline(cr, K);
    for (auto [x, y] : {std::pair{70.0, 58.0}, {128.0, 64.0}, {100.0, 44.0}}) {
        cairo_arc(cr, x, y, 6, 0, 2 * M_PI);
        set_rgb(cr, darker(c.main, 0.3), 0.7);
        cairo_fill(cr);
    }
    eyes(cr, c, 100, 96, 22, 12);
    mouth(cr, c, 100, 120, 16);
}

// Draws a floating eyeball with one large eye made by hand, so the creature's number of eyes, glow
// and brows are not used. Flags have their own meaning here: horns add six eye stalks, spikes add
// five tentacles and fangs add a toothed mouth below.
void eye_body(cairo_t* cr, const Creature& c) {
    flat_glow(cr, 100, 100, 96, c.accent, 0.3);
    if (c.wings) bat_wings(cr, 100, 96, 96, pal::white);
    if (c.horns)
        for (int i = 0; i < 6; ++i) {
            // The stalks fan over the upper half from -0.1 pi to -0.9 pi. The first ends at about
            // (183.7, 71.3). They start 50 units from (100, 96), inside the ball of radius 58,
            // which is drawn later and hides the roots.
            double a = -M_PI * (0.1 + i * 0.16);
            double ex = 100 + 88 * std::cos(a), ey = 96 + 80 * std::sin(a);
            cairo_move_to(cr, 100 + 50 * std::cos(a), 96 + 50 * std::sin(a));
            cairo_curve_to(cr, 100 + 70 * std::cos(a + 0.3), 96 + 66 * std::sin(a + 0.3), ex,
                           ey + 10, ex, ey);
            outline(cr, 9, pal::ink);
            cairo_move_to(cr, 100 + 50 * std::cos(a), 96 + 50 * std::sin(a));
            cairo_curve_to(cr, 100 + 70 * std::cos(a + 0.3), 96 + 66 * std::sin(a + 0.3), ex,
                           ey + 10, ex, ey);
            outline(cr, 5, c.main);
            // The path is emptied before the arc, so no line leads from the stalk to the small eye
            // at its tip.
            cairo_new_path(cr);
            cairo_arc(cr, ex, ey, 9, 0, 2 * M_PI);
            set_rgb(cr, pal::white);
            cairo_fill_preserve(cr);
            outline(cr, K * 0.7);
            cairo_arc(cr, ex, ey, 4, 0, 2 * M_PI);
            set_rgb(cr, c.accent);
            cairo_fill(cr);
        }
    if (c.spikes)
        for (int i = 0; i < 5; ++i) {
            // Tentacles start at y 140. At the outermost x, 60 and 140, the edge of the ball is at
            // about 142, so even there the upper ends are covered.
            double x = 60 + i * 20;
            cairo_move_to(cr, x, 140);
            cairo_curve_to(cr, x - 10, 160, x + 10, 172, x, 192);
            outline(cr, 10, pal::ink);
            cairo_move_to(cr, x, 140);
            cairo_curve_to(cr, x - 10, 160, x + 10, 172, x, 192);
            outline(cr, 6, c.main);
        }
    cairo_new_path(cr);
    cairo_arc(cr, 100, 100, 58, 0, 2 * M_PI);
    fill_radial(cr, lighter(c.main, 0.4), darker(c.main, 0.3), 84, 80, 70);
    outline(cr, K);
    cairo_new_path(cr);
    // The eye is built up in layers from here: white, iris, slit pupil and highlight. Each is
    // drawn over the one before, so the order matters.
    ellipse(cr, 100, 100, 42, 32);
    set_rgb(cr, c.belly);
    cairo_fill_preserve(cr);
    outline(cr, K);
    cairo_arc(cr, 100, 100, 22, 0, 2 * M_PI);
    fill_radial(cr, lighter(c.accent, 0.4), darker(c.accent, 0.3), 94, 94, 24);
    cairo_new_path(cr);
    ellipse(cr, 100, 100, 6, 18);
    set_rgb(cr, pal::ink);
    cairo_fill(cr);
    cairo_arc(cr, 92, 90, 5, 0, 2 * M_PI);
    set_rgb(cr, pal::white);
    cairo_fill(cr);
    if (c.fangs) {
        cairo_new_path(cr);
        cairo_move_to(cr, 64, 140);
        cairo_curve_to(cr, 80, 160, 120, 160, 136, 140);
        set_rgb(cr, hex(0x5a1010));
        cairo_fill_preserve(cr);
        outline(cr, K);
        for (int i = 0; i < 5; ++i) {
            double x = 72 + i * 14;
            // Each tooth is left open; cairo_fill closes the triangle itself.
            cairo_move_to(cr, x - 5, 142);
            cairo_line_to(cr, x, 154);
            cairo_line_to(cr, x + 5, 142);
            set_rgb(cr, pal::white);
            cairo_fill(cr);
        }
    }
}

// The tail is drawn first and arches up behind the body, then the sting, legs and claws, and the
// body over their inner ends.
void scorpion(cairo_t* cr, const Creature& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 130, 150);
    // The curve ends at (140, 40), where the sting is placed next; moving one means moving the
    // other. It is stroked 24 wide in ink and 16 in colour, for 4 units of outline on each side.
    cairo_curve_to(cr, 190, 150, 190, 60, 140, 40);
    set_rgb(cr, pal::ink);
    cairo_set_line_width(cr, 24);
    cairo_stroke_preserve(cr);
    set_rgb(cr, c.main);
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
    polygon(cr, {{146, 36}, {118, 50}, {136, 58}});
    shade_and_ink(cr, c.accent, 36, 58, K);
    for (int s = -1; s <= 1; s += 2) {
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 100 + s * 30, 158 + i * 6);
            cairo_line_to(cr, 100 + s * (58 + i * 10), 190);
            outline(cr, 6);
        }
        cairo_move_to(cr, 100 + s * 30, 140);
        cairo_line_to(cr, 100 + s * 60, 110);
        outline(cr, 12);
        cairo_new_path(cr);
        ellipse(cr, 100 + s * 66, 96, 20, 16);
        shade_and_ink(cr, c.main, 80, 112, K);
        // The short line is the movable finger of the claw. It starts at y 84, on the claw's upper
        // part, and sticks out above it to 72.
        cairo_move_to(cr, 100 + s * 70, 84);
        cairo_line_to(cr, 100 + s * 78, 72);
        outline(cr, 5);
    }
    blob(cr, 100, 150, 46, 28, c.main);
    blob(cr, 100, 130, 30, 22, c.belly);
    eyes(cr, c, 100, 128, 12, 7);
    mouth(cr, c, 100, 142, 16);
}

// Draws arms, trunk, ribs, needles, a flower on top and the face in that order, so the trunk hides
// the inner ends of the arms and nothing crosses the face.
void cactus(cairo_t* cr, const Creature& c) {
    for (int s = -1; s <= 1; s += 2) {
        cairo_move_to(cr, 100 + s * 30, 120);
        cairo_line_to(cr, 100 + s * 60, 120);
        // The last y differs by side: 70 on the left and 90 on the right, so the arms are not of
        // equal height.
        cairo_line_to(cr, 100 + s * 60, 80 + s * 10);
        outline(cr, 28, pal::ink);
        cairo_move_to(cr, 100 + s * 30, 120);
        cairo_line_to(cr, 100 + s * 60, 120);
        cairo_line_to(cr, 100 + s * 60, 80 + s * 10);
        outline(cr, 21, c.main);
    }
    rounded_rect(cr, 66, 50, 68, 142, 32);
    shade_and_ink(cr, c.main, 50, 192, K);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 84 + i * 16, 60);
        cairo_line_to(cr, 84 + i * 16, 186);
        outline(cr, 2, darker(c.main, 0.3));
    }
    // The seed is fixed because paint_within runs a painter twice, once to measure and once to
    // draw: the needles have to fall on the same places both times, or the measured bounds would
    // not fit the picture.
    auto g = std::mt19937(5);
    for (int i = 0; i < 14; ++i) {
        // x is taken from the generator before y. Swapping the two, or drawing another number in
        // between, rearranges all later needles.
        double x = uni(g, 70, 130), y = uni(g, 60, 186);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 6, y - 4);
        outline(cr, 1.6, hex(0xfff8e1));
    }
    for (int i = 0; i < 5; ++i) {
        // Five petals, 72 degrees apart on a circle of radius 9 around (100, 46), which is just
        // inside the top of the trunk at y 50.
        double a = i * 2 * M_PI / 5;
        cairo_new_path(cr);
        ellipse(cr, 100 + 9 * std::cos(a), 46 + 9 * std::sin(a), 8, 8);
        shade_and_ink(cr, c.accent, 30, 62, K * 0.6);
    }
    eyes(cr, c, 100, 100, 14, 8);
    mouth(cr, c, 100, 122, 20);
}

// Picks the painter for the creature's body plan. There is no default: a Body value without a case
// draws nothing, so a new plan needs its function and its case here. It expects the 200-unit box
// to be set up already, and leaves shadow and boss ring to monster_drawing.
void draw_creature(cairo_t* cr, const Creature& c) {
    switch (c.body) {
        case Body::slime:
            slime(cr, c);
            break;
        case Body::beast:
            beast(cr, c);
            break;
        case Body::bird:
            bird(cr, c);
            break;
        case Body::fly:
            fly(cr, c);
            break;
        case Body::tree:
            tree(cr, c);
            break;
        case Body::bat:
            bat(cr, c);
            break;
        case Body::ghost:
            ghost(cr, c);
            break;
        case Body::humanoid:
            humanoid(cr, c);
            break;
        case Body::spider:
            spider(cr, c);
            break;
        case Body::dragon:
            dragon(cr, c);
            break;
        case Body::mushroom:
            mushroom(cr, c);
            break;
        case Body::snowman:
            snowman(cr, c);
            break;
        case Body::golem:
            golem(cr, c);
            break;
        case Body::serpent:
            serpent(cr, c);
            break;
        case Body::crab:
            crab(cr, c);
            break;
        case Body::jelly:
            jelly(cr, c);
            break;
        case Body::fish:
            fish(cr, c);
            break;
        case Body::octopus:
            octopus(cr, c);
            break;
        case Body::eye:
            eye_body(cr, c);
            break;
        case Body::scorpion:
            scorpion(cr, c);
            break;
        case Body::cactus:
            cactus(cr, c);
            break;
    }
}

// Fit the 200-unit box into the picture, feet on the bottom edge, with a ground shadow.
void place_box(cairo_t* cr, double w, double h, double margin) {
    // The smaller scale wins, so the box keeps its proportions. With 300 x 260 and margin 4 the
    // candidates are 292 / 200 = 1.46 and 256 / 200 = 1.28, so s is 1.28.
    double s = std::min((w - 2 * margin) / 200.0, (h - margin) / 200.0);
    // Centres the box sideways and puts its lower edge 2 units above the picture's: in the same
    // example the shift is (22, 2). The transform stays in force afterwards, so the caller has to
    // wrap this in cairo_save and cairo_restore.
    cairo_translate(cr, w / 2 - 100 * s, h - 200 * s - 2);
    cairo_scale(cr, s, s);
}

// Draws `paint` whole inside the picture it will be cut to. The crop is measured so that the
// head and the feet are the picture's top and bottom rows (the game hangs the HP bar from the
// top), so only the sides get a clear border: a drawing that comes nearer to them is narrowed a
// little about its middle (a long weapon is leaned in by its painter instead). One that would spill
// over the top or the bottom is shrunk whole onto its feet. The picture keeps its size either way:
// the game places damage numbers and bars from it.
void paint_within(cairo_t* cr, E e, const std::function<void(cairo_t*)>& paint) {
    // Without a "cut" the target area is the whole canvas. With one, its four numbers are x, y,
    // width and height on the canvas, and the drawing is fitted to that area while it is still
    // painted at canvas size.
    double bx = 0, by = 0, bw = e.width, bh = e.height;
    if (auto cut = e.params.find("cut"); cut != e.params.end()) {
        bx = (*cut)[0].get<double>();
        by = (*cut)[1].get<double>();
        bw = (*cut)[2].get<double>();
        bh = (*cut)[3].get<double>();
    }
    // the drawing as the crop measures it, with room around the canvas to see what spills over
    const int pw = int(e.width), ph = int(e.height);
    // The probe is three canvases wide and high with the real canvas in the middle, so parts that
    // spill over by up to one canvas size are still measured instead of being cut off.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3 * pw, 3 * ph);
    cairo_t* pc = cairo_create(probe);
    cairo_translate(pc, pw, ph);
    // First of two calls: paint has to give the same drawing each time and must not depend on
    // anything left in the context, since the second call gets another one.
    paint(pc);
    cairo_destroy(pc);
    const auto drawn = drawn_bounds(probe);
    cairo_surface_destroy(probe);
    constexpr double kSideClear = 2;  // whole pixels kept clear at the left and right
    const double cx = bx + bw / 2;
    double sx = 1, sy = 1, bottom = by + bh, target = bottom;
    if (drawn) {
        // Takes the probe's shift back, so the bounds are in canvas coordinates and can be
        // negative for parts that stick out on the left or at the top.
        const double x0 = drawn->x - pw, y0 = drawn->y - ph;
        const double x1 = x0 + drawn->width, y1 = y0 + drawn->height;
        // The side that reaches further from the middle decides. With a 200 wide cut around x 100
        // and a drawing from -10 to 180, the distances are 110 and 80, so sx = 98 / 110 = 0.89 and
        // the left edge lands on 2. The minimum with 1 means a small drawing is not enlarged.
        sx = std::min(1.0, (bw / 2 - kSideClear) / std::max(cx - x0, x1 - cx));
        if (y0 < by || y1 > by + bh) {
            bottom = y1;
            target = by + bh;
            // Both axes get the smaller of the two factors, so the proportions stay. A drawing 220
            // high in a cut of 200 gives 0.909; with the 0.89 needed for the sides, 0.89 is used
            // for both.
            sx = sy = std::min(sx, bh / (y1 - y0));
        }
    }
    if (sy != 1) {
        // spilled over the top or the bottom: the whole drawing shrinks onto its feet
        cairo_save(cr);
        // Cairo applies these to a point from the last to the first: the middle of the drawing's
        // lowest row moves to the origin, is scaled there and is put back at the cut's lower edge.
        // The feet thus stay on the ground while the rest shrinks towards them.
        cairo_translate(cr, cx, target);
        cairo_scale(cr, sx, sy);
        cairo_translate(cr, -cx, -bottom);
        paint(cr);
        cairo_restore(cr);
        return;
    }
    // Narrowed as a raster, row by row, so every row keeps what it had: the head and the feet
    // stay exactly on the rows the crop was measured on.
    cairo_surface_t* flat = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* fc = cairo_create(flat);
    paint(fc);
    cairo_destroy(fc);
    cairo_save(cr);
    cairo_translate(cr, cx, 0);
    cairo_scale(cr, sx, 1);
    cairo_translate(cr, -cx, 0);
    // The source is tied to the coordinates in force at this call, so it has to be set after the
    // narrowing; set before, the picture would be painted at its full width.
    cairo_set_source_surface(cr, flat, 0, 0);
    // The filter belongs to the source pattern, not to the context, so it can be set only once the
    // source is in place.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(flat);
}

// Sets up the box, then paints the shadow, the boss ring and the creature over both. The save and
// restore matter because the box changes the transform, and paint_within runs this on contexts it
// goes on using.
void monster_drawing(cairo_t* cr, const Creature& c, double w, double h) {
    cairo_save(cr);
    place_box(cr, w, h, 4);
    cairo_new_path(cr);
    ellipse(cr, 100, 192, 76, 8);
    set_rgb(cr, pal::ink, 0.3);
    cairo_fill(cr);
    if (c.boss) {
        // bosses stand in a ring of their own colour and wear golden trim; the ring is flat, so
        // the head, not the ring, is the top of the picture where the game hangs the HP bar
        cairo_save(cr);
        cairo_translate(cr, 100, 128);
        cairo_scale(cr, 1, 0.7);
        glow(cr, 0, 0, 100, c.accent, 0.35);
        cairo_restore(cr);
        for (int i = 0; i < 10; ++i) {
            // Ten small stars, 36 degrees apart on an oval of 94 by 56 around (100, 128). The
            // highest ones are at about y 75, behind most creatures' bodies, so the creature is
            // drawn after them.
            double a = i * 2 * M_PI / 10;
            star(cr, 100 + 94 * std::cos(a), 128 + 56 * std::sin(a), 5, 2, 4);
            set_rgb(cr, lighter(c.accent, 0.5), 0.7);
            cairo_fill(cr);
        }
    }
    draw_creature(cr, c);
    cairo_restore(cr);
}

// Looks up the creature by the entry's "id" once and lets paint_within run the drawing as often as
// it needs. The size passed on is that of the canvas, not of the cut. Capturing by reference is
// enough, as the function is used before this call returns.
void monster(cairo_t* cr, E e) {
    const Creature c = creature_of(param<std::string>(e.params, "id", ""));
    const double w = e.width, h = e.height;
    paint_within(cr, e, [&](cairo_t* to) { monster_drawing(to, c, w, h); });
}

// Draws the chest in a box of its own, 300 x 260, from the top left corner; it is scaled but not
// centred. At 600 x 390 the scale is min(2, 1.5) = 1.5. The scale is not undone here, so the
// caller has to save and restore.
void chest_drawing(cairo_t* cr, bool open, double w, double h) {
    double s = std::min(w / 300.0, h / 260.0);
    cairo_scale(cr, s, s);
    ellipse(cr, 150, 246, 120, 10);
    set_rgb(cr, pal::ink, 0.3);
    cairo_fill(cr);
    // The light lies behind the chest and so has to be painted before the body; the rays further
    // down are painted over the lid.
    if (open) glow(cr, 150, 110, 130, hex(0xfff59d), 0.8);
    rounded_rect(cr, 40, 130, 220, 110, 12);
    shade_and_ink(cr, pal::wood, 130, 240, 4);
    for (double x : {60.0, 226.0}) {
        rounded_rect(cr, x, 130, 14, 110, 3);
        shade_and_ink(cr, pal::gold, 130, 240, 3);
    }
    if (open) {
        // The raised lid widens towards the body and meets it exactly at y 130, from x 40 to 260.
        polygon(cr, {{40, 130}, {60, 40}, {240, 40}, {260, 130}});
        shade_and_ink(cr, hex(0x5a3418), 40, 130, 4);
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            cairo_move_to(cr, 150, 126);
            // The six rays leave from (150, 126) between -0.2 pi and -0.8 pi, each 0.1 rad wide,
            // about 15 units at the far end. The middle ones rise to about y -23, above the box;
            // the probe in paint_within has room to measure that.
            double a = -M_PI * (0.2 + i * 0.12);
            cairo_line_to(cr, 150 + 150 * std::cos(a - 0.05), 126 + 150 * std::sin(a - 0.05));
            cairo_line_to(cr, 150 + 150 * std::cos(a + 0.05), 126 + 150 * std::sin(a + 0.05));
            cairo_close_path(cr);
            set_rgb(cr, hex(0xfffde7), 0.45);
            cairo_fill(cr);
        }
        for (auto [x, y] :
             {std::pair{110.0, 124.0}, {140.0, 118.0}, {170.0, 124.0}, {196.0, 122.0}}) {
            // The coins come after the rays and sit on the rim at y 130, their lower halves in
            // front of the body.
            cairo_arc(cr, x, y, 14, 0, 2 * M_PI);
            fill_radial(cr, hex(0xfff1a8), pal::gold, x - 4, y - 4, 16);
            outline(cr, 3);
        }
    } else {
        cairo_new_path(cr);
        cairo_move_to(cr, 40, 134);
        // The closed lid starts at 134, 4 units below the body's upper edge, so the two overlap
        // without a gap. Its highest point is at about y 78, three quarters of the way to the
        // control points.
        cairo_curve_to(cr, 40, 60, 260, 60, 260, 134);
        cairo_close_path(cr);
        shade_and_ink(cr, hex(0x9c5b2e), 70, 134, 4);
        for (double x : {60.0, 226.0}) {
            rounded_rect(cr, x, 84, 14, 50, 3);
            shade_and_ink(cr, pal::gold, 84, 134, 3);
        }
        sheen(cr, 150, 96, 80, 14, 0.35);
    }
    // The lock spans y 120 to 162, across the seam between lid and body, and is drawn last for
    // both states so that neither covers it.
    rounded_rect(cr, 132, 120, 36, 42, 6);
    shade_and_ink(cr, pal::gold, 120, 162, 3);
    cairo_arc(cr, 150, 138, 5, 0, 2 * M_PI);
    set_rgb(cr, pal::ink);
    cairo_fill(cr);
}

void chest(cairo_t* cr, E e) {
    const bool open = param<bool>(e.params, "open", false);
    const double w = e.width, h = e.height;
    paint_within(cr, e, [&](cairo_t* to) {
        // chest_drawing leaves its scale behind, so it is undone here before paint_within goes on.
        cairo_save(to);
        chest_drawing(to, open, w, h);
        cairo_restore(to);
    });
}

}  // namespace

void add_monster_painters(Painters& p) {
    // The keys are the names that manifest entries give as their painter. Assigning to a key that
    // already exists replaces its painter without notice.
    p.pictures["monster"] = monster;
    p.pictures["chest"] = chest;
}

}  // namespace assetgen

namespace assetgen {

// A creature fitted into a rectangle, for pictures that show a monster in a scene.
void draw_creature_in_box(cairo_t* cr, const std::string& id, double x, double y, double w,
                          double h) {
    Creature c = creature_of(id);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Uses a margin of 2 instead of 4. Unlike the monster pictures there is no shadow, no boss
    // ring and no paint_within, so a long weapon or spikes can reach over the edge of the
    // rectangle.
    place_box(cr, w, h, 2);
    draw_creature(cr, c);
    cairo_restore(cr);
}

}  // namespace assetgen
