// Painters of combat effects: the monsters' attacks on the hero and the four spells.

#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>

#include "emblems.hpp"
#include "painters.hpp"
#include "primitives.hpp"

namespace assetgen {
namespace {

using E = const PictureEntry&;

// Each mark is a closed sliver: one curve runs from top left to bottom right, the second returns
// through slightly different control points. The marks are centred as a group, so a count of 3
// with a spread of 34 gives offsets of -34, 0 and 34. A positive tilt lowers the start and raises
// the end, which flattens the mark.
void slash_marks(cairo_t* cr, double w, double h, int count, Rgb c, double spread, double tilt) {
    for (int i = 0; i < count; ++i) {
        double off = (i - (count - 1) / 2.0) * spread;
        cairo_new_path(cr);
        cairo_move_to(cr, w * 0.2 + off, h * 0.15 + tilt);
        cairo_curve_to(cr, w * 0.45 + off, h * 0.4, w * 0.55 + off, h * 0.6, w * 0.8 + off,
                       h * 0.85 - tilt);
        cairo_curve_to(cr, w * 0.5 + off, h * 0.62, w * 0.42 + off, h * 0.45, w * 0.2 + off,
                       h * 0.15 + tilt);
        // The wide faint stroke goes first as a halo. The fill then covers its inner half, and
        // both calls preserve the path because the outline still needs it.
        set_rgb(cr, c, 0.35);
        cairo_set_line_width(cr, 16);
        cairo_stroke_preserve(cr);
        set_rgb(cr, lighter(c, 0.6));
        cairo_fill_preserve(cr);
        outline(cr, 3, darker(c, 0.5));
    }
}

// Two stars on one centre: the larger is filled and inked, then a paler one of 0.6 the radius
// covers its middle. alpha applies to both fills but not to the ink line.
void burst(cairo_t* cr, double cx, double cy, double r, Rgb c, int spikes, double alpha) {
    star(cr, cx, cy, r, r * 0.45, spikes);
    set_rgb(cr, c, alpha);
    cairo_fill_preserve(cr);
    outline(cr, 3, darker(c, 0.5));
    star(cr, cx, cy, r * 0.6, r * 0.3, spikes, 0.2);
    set_rgb(cr, lighter(c, 0.7), alpha);
    cairo_fill(cr);
}

// The player's blows: "spark" where a tap lands, "burst" when a monster falls and "boss_burst"
// when a boss does. Warm white cores with gold rays, drawn from the middle out so the game can
// scale them up as they fade.
void impact(cairo_t* cr, E e) {
    const std::string kind = param<std::string>(e.params, "kind", "spark");
    // The radius stops 2 pixels short of the nearer edge, and everything below is a fraction of
    // it, so the effect follows the picture's size.
    const double w = e.width, h = e.height, cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
    // A ray is a triangle with its base across the direction a and its tip on it. For a = 0 the
    // base corners are (cx + from, cy + half) and (cx + from, cy - half), and the tip is (cx + to,
    // cy).
    auto ray = [&](double a, double from, double to, double half, Rgb c, double alpha) {
        const double ca = std::cos(a), sa = std::sin(a);
        polygon(cr, {{cx + ca * from - sa * half, cy + sa * from + ca * half},
                     {cx + ca * to, cy + sa * to},
                     {cx + ca * from + sa * half, cy + sa * from - ca * half}});
        set_rgb(cr, c, alpha);
        cairo_fill(cr);
    };
    if (kind == "spark") {
        glow(cr, cx, cy, r, hex(0xfff3c4), 0.7);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4 + 0.2;
            // Even rays reach 0.98 of the radius and odd ones 0.62. The count of 8 is even, so
            // long and short still alternate where the circle closes.
            ray(a, r * 0.15, i % 2 ? r * 0.62 : r * 0.98, r * 0.09, hex(0xffd54f), 0.95);
        }
        star(cr, cx, cy, r * 0.42, r * 0.16, 4, M_PI / 4);
        set_rgb(cr, pal::white);
        cairo_fill(cr);
    } else if (kind == "burst" || kind == "boss_burst") {
        const bool boss = kind == "boss_burst";
        // Keep both counts even, or two long rays would meet at angle 0. The steps are 22.5
        // degrees for a boss and 36 otherwise.
        const int rays = boss ? 16 : 10;
        glow(cr, cx, cy, r, boss ? hex(0xffe082) : hex(0xfff3c4), boss ? 0.85 : 0.6);
        for (int i = 0; i < rays; ++i) {
            const double a = i * 2 * M_PI / rays;
            ray(a, r * 0.3, (i % 2 ? 0.7 : 0.97) * r, r * (boss ? 0.07 : 0.09),
                boss ? pal::orange : pal::gold, 0.9);
        }
        // a ring of shards that the scaling carries outwards
        for (int i = 0; i < rays; ++i) {
            // The half step places each shard midway between two rays, where it isn't lost against
            // them.
            const double a = (i + 0.5) * 2 * M_PI / rays;
            star(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.08, r * 0.035,
                 4, a);
            set_rgb(cr, pal::white, 0.95);
            cairo_fill(cr);
        }
        cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * M_PI);
        set_rgb(cr, pal::white, 0.8);
        cairo_set_line_width(cr, r * (boss ? 0.05 : 0.06));
        cairo_stroke(cr);
        // Drawn last, with the radius at which the rays begin, so the star fills the hollow they
        // leave in the middle.
        star(cr, cx, cy, r * 0.3, r * 0.14, boss ? 8 : 6);
        set_rgb(cr, pal::white);
        cairo_fill(cr);
    } else {
        // render_canvas catches this and puts the picture's name in front of the message.
        throw std::runtime_error("unknown impact kind \"" + kind + "\"");
    }
}

// The parameter n picks one of 18 designs, and any other number gets the eye in the default
// branch. Many sizes are fixed pixels rather than fractions of the picture, so a different canvas
// size changes the composition and may clip it.
void hit_effect(cairo_t* cr, E e) {
    int n = param<int>(e.params, "n", 1);
    double w = e.width, h = e.height, cx = w / 2, cy = h / 2;
    // Seeding from the entry's name ties the scattered shapes to the picture, so renaming an entry
    // can rearrange them.
    auto g = seeded(e.name);
    switch (n) {
        case 1:
            slash_marks(cr, w, h, 3, hex(0xff5252), 34, 0);
            break;
        case 2:
            slash_marks(cr, w, h, 3, hex(0xff8a65), 30, 0);
            // Mirrors the drawing left to right: x becomes w - x, so a mark starting at 0.2 w now
            // starts at 0.8 w and crosses the first set. The transform is left on because nothing
            // more is drawn in this case.
            cairo_translate(cr, w, 0);
            cairo_scale(cr, -1, 1);
            slash_marks(cr, w, h, 3, hex(0xff8a65), 30, 0);
            break;
        case 3:
            burst(cr, cx, cy, w * 0.4, hex(0xffca28), 10, 0.9);
            break;
        case 4:
            burst(cr, cx, cy + h * 0.1, w * 0.45, hex(0xa1887f), 8, 0.9);
            for (int i = 0; i < 9; ++i) {
                cairo_arc(cr, uni(g, 30, w - 30), uni(g, h * 0.6, h - 20), uni(g, 8, 20), 0,
                          2 * M_PI);
                set_rgb(cr, hex(0x8d6e63), 0.8);
                cairo_fill(cr);
            }
            break;
        case 5:
            for (int i = 0; i < 7; ++i) {
                double a = i * 2 * M_PI / 7, x = cx + std::cos(a) * 90, y = cy + std::sin(a) * 90;
                // Each shard is a kite from the centre to a tip 150 pixels out, widest at 90
                // pixels with 16 to either side. The gradient spans the whole ring, so a shard's
                // shade depends on its height in the picture.
                polygon(cr, {{cx, cy},
                             {x + std::sin(a) * 16, y - std::cos(a) * 16},
                             {cx + std::cos(a) * 150, cy + std::sin(a) * 150},
                             {x - std::sin(a) * 16, y + std::cos(a) * 16}});
                fill_vgrad(cr, hex(0xe1f5fe), hex(0x4fc3f7), cy - 150, cy + 150);
                outline(cr, 2.5, hex(0x01579b));
            }
            break;
        case 6:
            slash_marks(cr, w, h, 1, hex(0x7e57c2), 0, 0);
            glow(cr, cx, cy, w * 0.45, hex(0x311b92), 0.6);
            break;
        case 7:
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                // The same curve is stroked twice, 22 wide in ink and then 14 wide in brown, which
                // leaves a 4 pixel dark edge on both sides. The bands start 110 pixels apart and
                // end 100 apart, so they draw together to the right.
                cairo_move_to(cr, 20, 60 + i * 110);
                cairo_curve_to(cr, w * 0.3, 10 + i * 110, w * 0.7, 150 + i * 90, w - 20,
                               80 + i * 100);
                outline(cr, 22, pal::ink);
                cairo_move_to(cr, 20, 60 + i * 110);
                cairo_curve_to(cr, w * 0.3, 10 + i * 110, w * 0.7, 150 + i * 90, w - 20,
                               80 + i * 100);
                outline(cr, 14, hex(0x6d4c41));
            }
            break;
        case 8:
            // Radii run 40, 72, 104, 136, 168 while the opacity falls from 0.8 to 0.16. Raising
            // the limit past 200 would make the opacity negative.
            for (int r = 40; r < 180; r += 32) {
                cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
                set_rgb(cr, hex(0xce93d8), 1.0 - r / 200.0);
                cairo_set_line_width(cr, 10);
                cairo_stroke(cr);
            }
            break;
        case 9:
            for (int i = 0; i < 14; ++i) {
                // The 50 pixel margin exceeds the largest radius of 40, so no blob touches the
                // picture's edge.
                double x = uni(g, 50, w - 50), y = uni(g, 50, h - 50), r = uni(g, 14, 40);
                ellipse(cr, x, y, r, r * 0.85);
                fill_radial(cr, hex(0xe6ee9c), hex(0x7cb342), x - r / 3, y - r / 3, r);
                outline(cr, 2.5, hex(0x33691e));
            }
            break;
        case 10:
            burst(cr, cx, cy, w * 0.42, hex(0xffffff), 6, 0.9);
            polygon(cr, {{cx - 40, cy + 60}, {cx, cy - 90}, {cx + 40, cy + 60}});
            shade_and_ink(cr, hex(0xf5f0e6), cy - 90, cy + 60, 3);
            break;
        case 11:
            slash_marks(cr, w, h, 2, pal::gold, 44, 0);
            burst(cr, cx, cy, 70, hex(0xfff59d), 8, 0.8);
            break;
        case 12:
            for (int i = 0; i < 10; ++i) {
                double x = uni(g, 60, w - 60), y = uni(g, 60, h - 60), r = uni(g, 40, 80);
                glow(cr, x, y, r, hex(0x9ccc65), 0.55);
            }
            glow(cr, cx, cy, w * 0.45, hex(0x7b1fa2), 0.35);
            break;
        case 13:
            // Spokes and rings are gathered into one path and stroked once, so the translucent
            // white does not build up where they cross.
            for (int i = 0; i < 8; ++i) {
                double a = i * M_PI / 4;
                cairo_move_to(cr, cx, cy);
                cairo_line_to(cr, cx + std::cos(a) * 170, cy + std::sin(a) * 170);
            }
            for (int r = 30; r < 170; r += 35) {
                // Without a new sub-path, cairo would join the end of the previous line or ring to
                // the start of this arc.
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            }
            set_rgb(cr, pal::white, 0.85);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        case 14:
            // side negates both offsets from the centre, so the second row of teeth is the first
            // one turned half round.
            for (double side : {-1.0, 1.0})
                for (int i = 0; i < 4; ++i) {
                    double x = cx + side * (30 + i * 28), y = cy + side * 60;
                    polygon(cr,
                            {{x - 12, y - side * 10}, {x, y + side * 50}, {x + 12, y - side * 10}});
                    shade_and_ink(cr, pal::white, y - 20, y + 50, 2.5);
                }
            glow(cr, cx, cy, 120, hex(0xff1744), 0.35);
            break;
        case 15:
            draw_flame(cr, cx, h - 10, w * 0.95, h * 0.95, 0.95);
            break;
        case 16:
            // The bolts start 80 pixels apart at the top and end 40 apart at the bottom, closing
            // in on the glow.
            for (int i = 0; i < 3; ++i)
                draw_bolt(cr, cx + (i - 1) * 80, 0, cx + (i - 1) * 40, h, 10, 7 + i * 3);
            glow(cr, cx, h * 0.8, 120, hex(0xfff59d), 0.6);
            break;
        case 17:
            for (int i = 0; i < 6; ++i) {
                double a = i * M_PI / 3 + 0.3;
                double x = cx + std::cos(a) * 100, y = cy + std::sin(a) * 100;
                // Each bar is drawn around its own origin and then moved and turned. It lies along
                // the radius from 60 to 140 pixels out, so its inner end meets the burst of radius
                // 60. The restore keeps one bar's transform from adding to the next.
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, a);
                rounded_rect(cr, -40, -8, 80, 16, 8);
                shade_and_ink(cr, hex(0xf5f0e6), -8, 8, 2.5);
                cairo_restore(cr);
            }
            burst(cr, cx, cy, 60, hex(0xeeeeee), 8, 0.9);
            break;
        case 18:
            for (int i = 0; i < 5; ++i) {
                // Five spikes spread evenly between 50 pixel margins: a width of 400 puts them at
                // 50, 125, 200, 275 and 350. Odd ones rise 40 pixels higher.
                double x = 50 + i * (w - 100) / 4, y = h - 20;
                cairo_new_path(cr);
                cairo_move_to(cr, x - 22, y);
                cairo_curve_to(cr, x - 30, y - 140, x + 20, y - 160, x + 6, y - 210 - (i % 2) * 40);
                cairo_curve_to(cr, x + 40, y - 150, x + 30, y - 60, x + 22, y);
                cairo_close_path(cr);
                fill_vgrad(cr, hex(0x4a148c), hex(0x12051f), y - 240, y);
                outline(cr, 3, hex(0x0a0312));
            }
            break;
        default:
            glow(cr, cx, cy, w * 0.48, hex(0xff1744), 0.5);
            ellipse(cr, cx, cy, 90, 50);
            fill_radial(cr, hex(0xffffff), hex(0xff5252), cx, cy, 90);
            outline(cr, 4);
            cairo_arc(cr, cx, cy, 28, 0, 2 * M_PI);
            set_rgb(cr, pal::ink);
            cairo_fill(cr);
            break;
    }
}

// Level bands 1..10 grow in size, count and heat.
void fire_spell(cairo_t* cr, E e) {
    // The scale k grows from 0.595 at level 1 to 1.0 at level 10. Integer division adds a flame at
    // levels 3, 6 and 9, so level 10 has four.
    int n = param<int>(e.params, "n", 1);
    double w = e.width, h = e.height, k = 0.55 + 0.045 * n;
    glow(cr, w / 2, h * 0.6, w * 0.5 * k, hex(0xff6d00), 0.5 + 0.03 * n);
    int flames = 1 + n / 3;
    // Drawn from right to left, so flames further left overlap those behind. Height falls with
    // distance from the middle: with four flames the outer pair, 0.24 w off centre, has 0.76 of
    // the full height and the inner pair 0.92.
    for (int i = flames - 1; i >= 0; --i) {
        double off = (i - (flames - 1) / 2.0) * w * 0.16;
        double fh = h * k * (1.0 - std::abs(off) / w);
        draw_flame(cr, w / 2 + off, h * 0.92, w * 0.5 * k, fh, 0.95);
    }
    if (n >= 8) draw_flame(cr, w / 2, h * 0.95, w * 0.6, h * 0.5, 1.0);
}

void ice_spell(cairo_t* cr, E e) {
    int n = param<int>(e.params, "n", 1);
    double w = e.width, h = e.height;
    auto g = seeded(e.name);
    // Levels 1 and 2 give two spikes, 9 and 10 give six. The check for a single spike below avoids
    // dividing zero by zero, which a level of 0 would otherwise reach.
    int spikes = 1 + (n + 1) / 2;
    for (int i = 0; i < spikes; ++i) {
        double t = spikes == 1 ? 0.5 : double(i) / (spikes - 1);
        double x = w * (0.2 + 0.6 * t) + uni(g, -8, 8);
        // The middle of the row is longest. At level 10 the last factor is 1.0, so length runs
        // from 0.55 h at the ends towards 0.9 h in the centre; at level 1 both spikes are about
        // 0.4 h.
        double len = h * (0.55 + 0.35 * (1.0 - std::abs(t - 0.5) * 2)) * (0.7 + 0.03 * n);
        double half = 14 + n * 2.2;
        // The flat end is at the top and every spike narrows to a point 2 pixels above the bottom
        // edge, so length only moves the top.
        polygon(cr, {{x - half, h - len},
                     {x + half, h - len},
                     {x + half * 0.5, h - len * 0.15},
                     {x, h - 2},
                     {x - half * 0.5, h - len * 0.15}});
        fill_vgrad(cr, hex(0xe1f5fe), hex(0x29b6f6), h - len, h);
        outline(cr, 3, hex(0x01579b));
        cairo_move_to(cr, x - half * 0.4, h - len + 6);
        cairo_line_to(cr, x - half * 0.15, h - len * 0.3);
        set_rgb(cr, pal::white, 0.8);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    if (n >= 6) glow(cr, w / 2, h * 0.9, w * 0.45, hex(0xb3e5fc), 0.5);
}

void thunder_spell(cairo_t* cr, E e) {
    int n = param<int>(e.params, "n", 1);
    double w = e.width, h = e.height;
    glow(cr, w / 2, h * 0.5, w * 0.5, hex(0xfff59d), 0.25 + 0.03 * n);
    int bolts = 1 + n / 3;
    for (int i = 0; i < bolts; ++i) {
        // A single bolt, as at levels 1 and 2, falls straight down the middle. More bolts spread
        // from 0.3 w to 0.7 w at the top and narrow to between 0.35 w and 0.65 w at the bottom,
        // where the white glow covers their ends.
        double t = bolts == 1 ? 0.5 : double(i) / (bolts - 1);
        draw_bolt(cr, w * (0.3 + 0.4 * t), 0, w * (0.5 + (t - 0.5) * 0.3), h * 0.92, 6 + n * 0.8,
                  static_cast<unsigned>(n * 31 + i));
    }
    glow(cr, w / 2, h * 0.92, 40 + n * 6, pal::white, 0.7);
}

void meteor_spell(cairo_t* cr, E e) {
    int n = param<int>(e.params, "n", 1);
    // The rock's radius is 50 pixels at level 1 and 10 more per level. Its centre rises with it,
    // so the underside stays 10 pixels above the bottom edge.
    double w = e.width, h = e.height, r = 40 + n * 10;
    double cx = w * 0.45, cy = h - r - 10;
    // the tail streams up and to the right, where the rock came from
    polygon(cr, {{cx - r * 0.8, cy - r * 0.4}, {w - 5, 5}, {cx + r * 0.5, cy + r * 0.7}});
    // The gradient runs from the rock's centre to the top right corner, fading to nothing. The
    // context holds its own reference to the pattern, so ours is released after the fill.
    cairo_pattern_t* p = cairo_pattern_create_linear(cx, cy, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.3, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.3, 0.1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    glow(cr, cx, cy, r * 1.7, hex(0xff6d00), 0.7);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fill_radial(cr, hex(0xffe0b2), n == 6 ? hex(0x6a1b9a) : hex(0x8d3a12), cx - r * 0.3,
                cy - r * 0.3, r * 1.2);
    outline(cr, 4);
    auto g = seeded(e.name);
    for (int i = 0; i < 5; ++i) {
        // A crater's centre lies within 0.6 r and its radius is at most 0.18 r, so it ends inside
        // 0.78 r and never breaks the rock's outline.
        double a = uni(g, 0, 2 * M_PI), d = uni(g, 0, r * 0.6);
        cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, uni(g, r * 0.08, r * 0.18), 0,
                  2 * M_PI);
        set_rgb(cr, hex(0x4e1e08), 0.6);
        cairo_fill(cr);
    }
    // Level 6 alone has a purple rock, and this ring of eight small stars at 1.3 r, which is 130
    // pixels from the centre.
    if (n == 6)
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4;
            star(cr, cx + std::cos(a) * r * 1.3, cy + std::sin(a) * r * 1.3, 12, 5, 4);
            set_rgb(cr, hex(0xe1bee7));
            cairo_fill(cr);
        }
}

}  // namespace

// These keys are the painter names that manifest entries use, so changing one makes render_canvas
// reject the entries that still carry the old name.
void add_effect_painters(Painters& p) {
    p.pictures["hit"] = hit_effect;
    p.pictures["impact"] = impact;
    p.pictures["fire"] = fire_spell;
    p.pictures["ice"] = ice_spell;
    p.pictures["thunder"] = thunder_spell;
    p.pictures["meteor"] = meteor_spell;
}

}  // namespace assetgen
