// Painters of landscapes: world backdrops, map strips, share pictures, the title and the ending.

#include <cmath>
#include <stdexcept>
#include <tuple>

#include "canvas.hpp"
#include "creatures.hpp"
#include "emblems.hpp"
#include "hero_figure.hpp"
#include "painters.hpp"
#include "primitives.hpp"

namespace assetgen {

// The share painter calls this with the left, top, width and height of the box the boss should
// fill. The signature must match the definition exactly: in C++ a differing parameter list merely
// declares another overload, and the mistake shows up only at link time.
void draw_creature_in_box(cairo_t* cr, const std::string& id, double x, double y, double w,
                          double h);

namespace {

using E = const PictureEntry&;

// The colour set of one world. look_of fills it by position, and since all members are Rgb, a
// changed member order would still compile and silently swap colours. In draw_landscape, far and
// near colour the two hill ranges and ground the strip along the foot.
struct WorldLook {
    Rgb sky_top, sky_bottom, far, near, ground;
    Rgb light;  // sun, moon or glow
};

// World 8 is the final arena above the citadel.
WorldLook look_of(int world) {
    switch (world) {
        case 1:
            return {hex(0x6ec6ff), hex(0xd8f3ff), hex(0x7cc47a),
                    hex(0x4f9d46), hex(0x3c7d33), hex(0xfff4b0)};
        case 2:
            return {hex(0x1a1638), hex(0x4a3a6a), hex(0x3a3a52),
                    hex(0x2c3a34), hex(0x24302a), hex(0xeaf0ff)};
        case 3:
            return {hex(0x1f3a6e), hex(0xbfe6ff), hex(0xd6e8f5),
                    hex(0xeef6fc), hex(0xffffff), hex(0xa0ffd8)};
        case 4:
            return {hex(0x2a1040), hex(0x7a4a8a), hex(0x4a3a5a),
                    hex(0x3a2e44), hex(0x2a2232), hex(0xd0a0ff)};
        case 5:
            return {hex(0xf0a040), hex(0xffe8b0), hex(0xe8c07a),
                    hex(0xdca860), hex(0xc8904a), hex(0xfff8d0)};
        // The near and ground tones are blues here, unlike the brown of far, because
        // draw_landscape lays a sea over the far hills of this world and the front layers have to
        // continue it.
        case 6:
            return {hex(0x3a2a5a), hex(0xff9a6a), hex(0x5a3a3a),
                    hex(0x2a6a9a), hex(0x1a4a7a), hex(0xffd080)};
        case 7:
            return {hex(0x3a7ae0), hex(0xe8f4ff), hex(0xffffff),
                    hex(0xf4f8ff), hex(0xe0ecff), hex(0xfff8e0)};
        case 8:
            // the final boss's red title hangs in this sky: a dark violet storm keeps it legible
            return {hex(0x0e0820), hex(0x3a2458), hex(0x4a2a4a),
                    hex(0x3a2a36), hex(0x6a6070), hex(0xff6a4a)};
        // Any other number stops the picture instead of drawing it with made-up colours. World 0
        // is valid for world_strip alone, which draws its own picture for it and does not come
        // here.
        default:
            throw std::runtime_error("world must be 1..8");
    }
}

void hills(cairo_t* cr, double w, double base, double amp, double waves, double phase, Rgb c,
           double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 64; ++i) {
        double x = w * i / 64.0;
        double y = base - amp * (0.6 * std::sin(x / w * waves * M_PI + phase) +
                                 0.4 * std::sin(x / w * waves * 2.3 * M_PI + phase * 1.7));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fill_vgrad(cr, lighter(c, 0.1), darker(c, 0.15), base - amp, h);
    outline(cr, 2.5, darker(c, 0.45));
}

// Here base is the y of the foot, and heights are subtracted from it because y grows downwards.
// The tiers go from the top down, each wider and painted over the one above. For hgt = 100 their
// tips stand 100, 78 and 56 above the base with half widths of 22, 30 and 38. Each is 40 tall, so
// the lowest ends 16 above the base and leaves the foot of the trunk in view.
void pine(cairo_t* cr, double x, double base, double hgt, Rgb c, bool snow) {
    rounded_rect(cr, x - hgt * 0.05, base - hgt * 0.2, hgt * 0.1, hgt * 0.22, 2);
    shade_and_ink(cr, pal::wood, base - hgt * 0.2, base, 2);
    for (int i = 0; i < 3; ++i) {
        double top = base - hgt * (1.0 - i * 0.22), wd = hgt * (0.22 + i * 0.08);
        polygon(cr, {{x, top}, {x + wd, top + hgt * 0.4}, {x - wd, top + hgt * 0.4}});
        shade_and_ink(cr, snow ? mix(c, pal::white, 0.5) : c, top, top + hgt * 0.4, 2);
    }
    // Starts clean for the next shape, since cairo_arc would draw a line from any current point
    // that remained.
    cairo_new_path(cr);
}

void round_tree(cairo_t* cr, double x, double base, double hgt, Rgb c) {
    rounded_rect(cr, x - hgt * 0.06, base - hgt * 0.45, hgt * 0.12, hgt * 0.46, 3);
    shade_and_ink(cr, pal::wood, base - hgt * 0.45, base, 2);
    for (auto [dx, dy, r] :
         {std::tuple{-0.18, -0.55, 0.24}, {0.18, -0.55, 0.24}, {0.0, -0.75, 0.3}}) {
        cairo_new_path(cr);
        cairo_arc(cr, x + dx * hgt, base + dy * hgt, r * hgt, 0, 2 * M_PI);
        shade_and_ink(cr, c, base + (dy - r) * hgt, base + (dy + r) * hgt, 2);
    }
    cairo_new_path(cr);
}

// All five discs go into one path and are filled once. Filled one by one with a partial alpha,
// they would show brighter patches where they overlap.
void cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    cairo_new_path(cr);
    for (auto [dx, dy, r] : {std::tuple{-0.5, 0.1, 0.35},
                             {0.0, -0.1, 0.5},
                             {0.5, 0.1, 0.35},
                             {0.2, 0.2, 0.35},
                             {-0.2, 0.2, 0.35}}) {
        // Without a new sub-path cairo_arc would join each disc to the end of the previous one
        // with a straight line, and the fill would take in the slivers between them.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + dx * s, y + dy * s, r * s, 0, 2 * M_PI);
    }
    set_rgb(cr, pal::white, alpha);
    cairo_fill(cr);
}

void gravestone(cairo_t* cr, double x, double base, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - s * 0.3, base);
    cairo_line_to(cr, x - s * 0.3, base - s * 0.6);
    cairo_arc(cr, x, base - s * 0.6, s * 0.3, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + s * 0.3, base);
    cairo_close_path(cr);
    shade_and_ink(cr, hex(0x8a8f9a), base - s * 0.9, base, 2.5);
    cairo_move_to(cr, x, base - s * 0.75);
    cairo_line_to(cr, x, base - s * 0.35);
    cairo_move_to(cr, x - s * 0.12, base - s * 0.6);
    cairo_line_to(cr, x + s * 0.12, base - s * 0.6);
    outline(cr, 2.5, hex(0x4a4e58));
}

// Three grooves split the shaft into quarters: with wd = 20 they lie at x - 5, x and x + 5. They
// stop 6 short of both ends, so hgt should be well above 12. The two kinds of column differ only
// in the capital on top.
void column(cairo_t* cr, double x, double base, double hgt, double wd, Rgb c, bool broken) {
    rounded_rect(cr, x - wd / 2, base - hgt, wd, hgt, 3);
    shade_and_ink(cr, c, base - hgt, base, 2.5);
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, x - wd / 2 + i * wd / 4, base - hgt + 6);
        cairo_line_to(cr, x - wd / 2 + i * wd / 4, base - 6);
    }
    outline(cr, 1.5, darker(c, 0.35));
    rounded_rect(cr, x - wd * 0.7, base - hgt - (broken ? 0 : 10), wd * 1.4, 12, 2);
    // For a broken column the path of the capital is built but not painted. The cairo_new_path
    // below then drops it, so that it can't leak into the next shape.
    if (!broken) shade_and_ink(cr, c, base - hgt - 10, base - hgt + 2, 2.5);
    cairo_new_path(cr);
}

// Each row gives a tower's offset, width and height as fractions of s. The rows run from back to
// front: the two short towers come last and overlap the taller ones. For s = 120 the middle tower
// is 180 tall and about 41 wide, under a roof of about 49. Windows and ink keep their pixel size
// whatever s is.
void citadel(cairo_t* cr, double x, double base, double s, Rgb c) {
    for (auto [dx, tw, th] : {std::tuple{-0.6, 0.22, 1.0},
                              {0.6, 0.22, 1.0},
                              {0.0, 0.34, 1.5},
                              {-0.3, 0.2, 0.8},
                              {0.3, 0.2, 0.8}}) {
        double tx = x + dx * s;
        rounded_rect(cr, tx - tw * s / 2, base - th * s, tw * s, th * s, 2);
        shade_and_ink(cr, c, base - th * s, base, 2.5);
        polygon(cr, {{tx - tw * s * 0.65, base - th * s},
                     {tx, base - th * s - tw * s * 1.2},
                     {tx + tw * s * 0.65, base - th * s}});
        shade_and_ink(cr, hex(0x3a6ad0), base - th * s - tw * s * 1.2, base - th * s, 2.5);
        rounded_rect(cr, tx - 3, base - th * s * 0.7, 6, 10, 3);
        set_rgb(cr, hex(0xfff59d));
        cairo_fill(cr);
    }
}

// Paints a whole scene from back to front: sky, light, weather, far scenery, far hills, sea, near
// hills, props and ground. Each layer hides the feet of what lies behind it, so the order matters.
// All random places come from the one generator g. An added or removed uni call therefore shifts
// everything drawn after it in the worlds that reach it.
void draw_landscape(cairo_t* cr, int world, double w, double h, unsigned seed_base) {
    WorldLook L = look_of(world);
    // The world number is mixed in so that worlds sharing a seed_base still differ: base 11 gives
    // 988 for world 1 and 1965 for world 2.
    std::mt19937 g(seed_base + world * 977);
    cairo_rectangle(cr, 0, 0, w, h);
    fill_vgrad(cr, L.sky_top, L.sky_bottom, 0, h * 0.7);
    cairo_new_path(cr);
    // Sizes in pixels are multiplied by k, while positions are fractions of w and h. A picture 368
    // high has k = 0.5, so its sun has a radius of 20 instead of 40.
    double k = h / 736.0;  // proportions follow the play-area backdrop
    // light source
    double lx = w * 0.74, ly = h * 0.16;
    glow(cr, lx, ly, 120 * k, L.light, 0.7);
    cairo_arc(cr, lx, ly, 40 * k, 0, 2 * M_PI);
    set_rgb(cr, lighter(L.light, 0.3));
    cairo_fill(cr);
    if (world == 2 || world == 3 || world == 4 || world == 8) {
        for (int i = 0; i < 60; ++i) {
            // The floor of 0.5 keeps stars visible in small pictures: at k = 0.1 a star of size
            // 0.6 gets a radius of 0.3 rather than 0.06.
            cairo_arc(cr, uni(g, 0, w), uni(g, 0, h * 0.45), uni(g, 0.6, 1.8) * std::max(k, 0.5), 0,
                      2 * M_PI);
            set_rgb(cr, pal::white, uni(g, 0.3, 0.9));
            cairo_fill(cr);
        }
    }
    if (world == 3) {
        // Three translucent ribbons, starting at 0.12, 0.18 and 0.24 of the height on the left
        // edge. That step is about 44 k against a stroke width of 26 k, so sky shows between them
        // there.
        for (int b = 0; b < 3; ++b) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, h * (0.12 + b * 0.06));
            cairo_curve_to(cr, w * 0.3, h * (0.02 + b * 0.06), w * 0.6, h * (0.24 + b * 0.05), w,
                           h * (0.1 + b * 0.06));
            set_rgb(cr, hex(0x7affc0), 0.18);
            cairo_set_line_width(cr, 26 * k);
            cairo_stroke(cr);
        }
    }
    if (world == 1 || world == 5 || world == 7 || world == 6)
        for (int i = 0; i < 4; ++i)
            cloud(cr, uni(g, 0, w), uni(g, h * 0.08, h * 0.35), uni(g, 40, 70) * k, 0.75);
    if (world == 8) {
        // draw_bolt gets a seed of its own instead of g, so its inner workings don't move the
        // hills and props that follow. Adding i gives the three bolts different seeds.
        for (int i = 0; i < 3; ++i)
            draw_bolt(cr, uni(g, 0, w), 0, uni(g, 0, w), h * 0.4, 4 * k + 1, seed_base + i);
    }
    if (world == 6) {
        // the volcano smokes behind the sea
        polygon(cr, {{w * 0.15, h * 0.55},
                     {w * 0.38, h * 0.24},
                     {w * 0.5, h * 0.24},
                     {w * 0.75, h * 0.55}});
        shade_and_ink(cr, hex(0x4a3030), h * 0.24, h * 0.55, 2.5);
        draw_flame(cr, w * 0.44, h * 0.26, 60 * k, 60 * k, 0.9);
        // The puffs grow as they drift up and to the right: the first has a radius of 22 k at 0.18
        // h, the last 52 k at 0.06 h.
        for (int i = 0; i < 4; ++i) {
            cairo_arc(cr, w * (0.44 + i * 0.04), h * (0.18 - i * 0.04), (22 + i * 10) * k, 0,
                      2 * M_PI);
            set_rgb(cr, hex(0x6a5a6a), 0.5);
            cairo_fill(cr);
        }
    }
    if (world == 7 || world == 8) {
        // floating islands and the citadel
        double cx = w * 0.5, base = h * (world == 7 ? 0.42 : 0.5);
        polygon(cr, {{cx - w * 0.34, base},
                     {cx + w * 0.34, base},
                     {cx + w * 0.1, base + 70 * k},
                     {cx, base + 110 * k},
                     {cx - w * 0.12, base + 70 * k}});
        shade_and_ink(cr, hex(0x9a8a7a), base, base + 110 * k, 2.5);
        citadel(cr, cx, base, 120 * k, world == 7 ? hex(0xf4f0ff) : hex(0x6a5a70));
    }
    double horizon = h * 0.58;
    hills(cr, w, horizon, 40 * k, 2.0, uni(g, 0, 6), L.far, h);
    if (world == 6) {
        // The sea goes over the far hills but under the near ones. The rectangle is taller than
        // the space left, which does no harm because the surface cuts it off.
        cairo_rectangle(cr, 0, horizon - 10 * k, w, h);
        fill_vgrad(cr, hex(0x3a8ad0), hex(0x1a4a8a), horizon - 10 * k, h);
        // fill_vgrad keeps its path, so without this the edge of the sea would be stroked together
        // with the ripples.
        cairo_new_path(cr);
        for (int i = 0; i < 14; ++i) {
            double y = horizon + uni(g, 0, h * 0.3), x = uni(g, 0, w);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 10 * k, y - 5 * k, x + 20 * k, y - 5 * k, x + 30 * k, y);
        }
        outline(cr, 2.5, hex(0xbfe6ff));
    }
    hills(cr, w, h * 0.72, 30 * k, 1.4, uni(g, 0, 6), L.near, h);
    // props in front, by world
    for (int i = 0; i < 6; ++i) {
        double x = uni(g, 0, w), base = h * uni(g, 0.66, 0.74);
        bool side = x < w * 0.28 || x > w * 0.72;  // keep the centre free for the monster
        // Moves a prop out of the middle towards its nearer edge by halving its distance to that
        // edge: 0.4 w becomes 0.2 w, and 0.7 w becomes 0.85 w.
        if (!side) x = (x < w / 2) ? x * 0.5 : w - (w - x) * 0.5;
        double s = uni(g, 90, 150) * k;
        switch (world) {
            case 1:
                round_tree(cr, x, base, s, hex(0x3f9a3a));
                break;
            case 2:
                gravestone(cr, x, base + 20 * k, s * 0.5);
                break;
            case 3:
                pine(cr, x, base, s, hex(0x2e6a4a), true);
                break;
            case 4:
                column(cr, x, base, s, 22 * k, hex(0x6a607a), i % 2 == 1);
                break;
            case 5:
                // Only the first prop is the tall tapering stone; the other five are rounded green
                // stems, so the landmark stands once in a scene.
                if (i == 0) {
                    polygon(cr, {{x - 20 * k, base},
                                 {x - 10 * k, base - s * 1.4},
                                 {x, base - s * 1.5},
                                 {x + 10 * k, base - s * 1.4},
                                 {x + 20 * k, base}});
                    shade_and_ink(cr, hex(0xc8a070), base - s * 1.5, base, 2.5);
                } else {
                    cairo_new_path(cr);
                    rounded_rect(cr, x - 8 * k, base - s * 0.6, 16 * k, s * 0.6, 8 * k);
                    shade_and_ink(cr, hex(0x6aa84a), base - s * 0.6, base, 2);
                }
                break;
            case 6: {
                cairo_new_path(cr);
                ellipse(cr, x, base + 10 * k, s * 0.3, s * 0.12);
                shade_and_ink(cr, hex(0x5a4a4a), base, base + 20 * k, 2);
            } break;
            case 7:
                cloud(cr, x, base, s * 0.4, 0.9);
                break;
            // Only world 8 gets here, as look_of has already thrown for numbers outside 1..8.
            default:
                column(cr, x, base, s * 1.2, 26 * k, hex(0x5a4a5a), false);
                break;
        }
    }
    // Props stand at 0.74 h at the lowest, and gravestones 20 k below that, about 0.77 h. The
    // ground strip from 0.8 h can therefore come last without cutting off their feet.
    cairo_rectangle(cr, 0, h * 0.8, w, h);
    fill_vgrad(cr, L.ground, darker(L.ground, 0.3), h * 0.8, h);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.8);
    cairo_line_to(cr, w, h * 0.8);
    outline(cr, 2.5, darker(L.ground, 0.45));
}

// The fixed seed means that two backdrops of the same world and size are identical. world_strip,
// share and the others pass different seeds, so their scenery is laid out differently.
void world_backdrop(cairo_t* cr, E e) {
    draw_landscape(cr, param<int>(e.params, "world", 1), e.width, e.height, 11);
}

// World 0 means a locked world, shown as grey clouds and a padlock. Any other number shows a slice
// of that world's landscape. Both are clipped to the rounded shape, and the frame is drawn after
// the clip is gone.
void world_strip(cairo_t* cr, E e) {
    int world = param<int>(e.params, "world", 1);
    double w = e.width, h = e.height;
    rounded_rect(cr, 4, 4, w - 8, h - 8, 20);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    if (world == 0) {
        cairo_rectangle(cr, 0, 0, w, h);
        fill_vgrad(cr, hex(0x5a6070), hex(0x2a2e38), 0, h);
        cairo_new_path(cr);
        for (int i = 0; i < 6; ++i) cloud(cr, 60 + i * 100, h * (0.3 + 0.4 * (i % 2)), 60, 0.35);
        rounded_rect(cr, w / 2 - 30, h / 2 - 10, 60, 48, 8);
        shade_and_ink(cr, hex(0x9aa0aa), h / 2 - 10, h / 2 + 38, 3.5);
        cairo_new_path(cr);
        cairo_arc(cr, w / 2, h / 2 - 10, 20, M_PI, 2 * M_PI);
        outline(cr, 8, hex(0x9aa0aa));
        cairo_arc(cr, w / 2, h / 2 + 12, 6, 0, 2 * M_PI);
        set_rgb(cr, pal::ink);
        cairo_fill(cr);
    } else {
        // The landscape is drawn 2.4 times as tall as the strip and pushed up by 0.9 h. What shows
        // is the part from 0.9 / 2.4 = 0.375 to 1.9 / 2.4 = 0.79 of its height: hills and props,
        // without the high sky and just short of the ground strip at 0.8.
        cairo_translate(cr, 0, -h * 0.9);
        draw_landscape(cr, world, w, h * 2.4, 23);
    }
    // Ends both the clip and the shift. Under the clip the frame would lose the outer half of its
    // stroke.
    cairo_restore(cr);
    rounded_rect(cr, 4, 4, w - 8, h - 8, 20);
    outline(cr, 6, pal::wood_dark);
    rounded_rect(cr, 4, 4, w - 8, h - 8, 20);
    outline(cr, 2, pal::gold);
}

void map_backdrop(cairo_t* cr, E e) {
    double w = e.width, h = e.height;
    cairo_rectangle(cr, 0, 0, w, h);
    fill_vgrad(cr, hex(0xf4e4bc), hex(0xd8bc84), 0, h);
    cairo_new_path(cr);
    // The seed comes from the entry's name, so renaming the entry rearranges the ripples.
    auto g = seeded(e.name);
    for (int i = 0; i < 40; ++i) {
        double x = uni(g, 0, w), y = uni(g, 0, h);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 10, y - 6, x + 20, y - 6, x + 30, y);
    }
    outline(cr, 2, hex(0xa88a5a));
    // Rings with radii of 60, 100 and 140. The four-pointed star over them reaches 120, between
    // the outer two, and makes a compass rose.
    for (int r = 60; r <= 140; r += 40) {
        cairo_arc(cr, w * 0.8, h * 0.88, r, 0, 2 * M_PI);
        set_rgb(cr, hex(0x8a6a3a), 0.4);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    star(cr, w * 0.8, h * 0.88, 120, 16, 4);
    shade_and_ink(cr, hex(0xc8a060), h * 0.88 - 120, h * 0.88 + 120, 2);
}

// The glow goes first so that it stays behind the letters. Its radius and the edge width follow
// size: at 84 the edge is 6.72 wide.
void draw_logo(cairo_t* cr, double cx, double cy, double size) {
    glow(cr, cx, cy, size * 3, hex(0xfff3b0), 0.4);
    lettering(cr, "SKORRATH", cx, cy, size, hex(0xfff7c2), pal::ink, size * 0.08, hex(0xe08a10));
}

void loading(cairo_t* cr, E e) {
    double w = e.width, h = e.height;
    // the sky citadel sits lower than on its world backdrop, leaving the top to the logo
    double drop = h * 0.14;
    WorldLook L = look_of(7);
    // The landscape below is moved down by drop, which leaves the top bare. This band fills it
    // with the colour the sky starts with, and the extra pixel covers the seam.
    cairo_rectangle(cr, 0, 0, w, drop + 1);
    set_rgb(cr, L.sky_top);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, drop);
    draw_landscape(cr, 7, w, h, 3);
    cairo_restore(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.05, 0.15, 0.1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.05, 0.15, 0.6);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context took its own reference in cairo_pattern_set_source's counterpart
    // cairo_set_source, so this gives up only the one created here.
    cairo_pattern_destroy(p);
    draw_cartoon_hero(cr, w / 2, h * 0.93, 1.25);
    draw_logo(cr, w / 2, h * 0.13, 84);
}

void share(cairo_t* cr, E e) {
    int world = param<int>(e.params, "world", 1), area = param<int>(e.params, "area", 1);
    bool thumb = param<bool>(e.params, "thumb", false);
    double w = e.width, h = e.height;
    // Area 5 of world 7 is fought in the scene of world 8, but the creature's name below still
    // uses the real world number and becomes "b7_5".
    int look = (world == 7 && area == 5) ? 8 : world;
    std::string boss = (world == 1 && area == 1)
                           ? "s1_1"
                           : "b" + std::to_string(world) + "_" + std::to_string(area);
    rounded_rect(cr, 3, 3, w - 6, h - 6, thumb ? 12 : 24);
    cairo_save(cr);
    cairo_clip(cr);
    // The landscape is taller than the picture, so only its upper part shows: about 45 percent for
    // a thumbnail and 77 percent for a full picture. Adding the area to the seed varies the
    // scenery within a world.
    draw_landscape(cr, look, w, h * (thumb ? 2.2 : 1.3), 40 + area);
    cairo_restore(cr);
    if (thumb)
        draw_creature_in_box(cr, boss, w * 0.58, 4, w * 0.4, h - 8);
    else
        draw_creature_in_box(cr, boss, w * 0.2, h * 0.12, w * 0.6, h * 0.86);
    // one to five stars tell the area within the world
    for (int i = 0; i < area; ++i) {
        double s = thumb ? 9 : 18;
        // Stars stand 2.2 radii apart: at x = 36, 75.6, 115.2 and so on in a full picture, and at
        // half of that in a thumbnail.
        double x = (thumb ? 18 : 36) + i * s * 2.2, y = thumb ? 18 : 36;
        star(cr, x, y, s, s * 0.45, 5);
        shade_and_ink(cr, pal::gold, y - s, y + s, 2);
        cairo_new_path(cr);
    }
    // The path has to be built again because cairo_clip consumed the first one. Drawing the frame
    // last also covers a creature that reaches the edge.
    rounded_rect(cr, 3, 3, w - 6, h - 6, thumb ? 12 : 24);
    outline(cr, thumb ? 4 : 6, pal::wood_dark);
}

void ending(cairo_t* cr, E e) {
    int n = param<int>(e.params, "n", 1);
    double w = e.width, h = e.height;
    // The backdrop for each ending picture, by n: n = 4 shows world 6. The clamp keeps the index
    // within the eight entries, while the seed uses n as given.
    static const int worlds[] = {8, 7, 7, 6, 5, 4, 3, 1};
    draw_landscape(cr, worlds[std::clamp(n, 1, 8) - 1], w, h, 70 + n);
    // dawn light washes over every picture of the ending
    cairo_rectangle(cr, 0, 0, w, h);
    // The wash is centred close to where draw_landscape puts its light, 0.74 w and 0.16 h, so it
    // seems to come from there. Its alpha falls from 0.55 to 0 at a radius of 0.8 h.
    cairo_pattern_t* p =
        cairo_pattern_create_radial(w * 0.7, h * 0.15, 0, w * 0.7, h * 0.15, h * 0.8);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.6, 0.3, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    draw_cartoon_hero(cr, w * (0.3 + 0.05 * (n % 3)), h * 0.82, 0.45);
    if (n == 1) glow(cr, w / 2, h * 0.3, 220, hex(0xfffde7), 0.8);
    if (n == 8) draw_logo(cr, w / 2, h * 0.22, 70);
}

// Another entry's picture ("source": its name, painter, size and fields) shrunk to this one's size:
// shown stretched far beyond it, such a tiny picture reads as a soft blur of the original.
void blurred(cairo_t* cr, E e) {
    PictureEntry source;
    // The whole source object becomes the params of the inner entry, so its painter finds its own
    // fields there. The four fields read below have no defaults and must be present.
    source.params = e.params.at("source");
    source.name = source.params.at("name").get<std::string>();
    source.painter = source.params.at("painter").get<std::string>();
    source.width = source.params.at("width").get<int>();
    source.height = source.params.at("height").get<int>();
    cairo_surface_t* full = render_canvas(source, all_painters());
    // The scale must come before the source is set, because cairo fixes a source's place by the
    // transform in force at that moment. A source 640 wide shown at 64 gives 0.1; the casts
    // prevent integer division, which would give 0.
    cairo_scale(cr, double(e.width) / source.width, double(e.height) / source.height);
    cairo_set_source_surface(cr, full, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Edge samples would otherwise blend with transparency outside the source.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    // This function owns the rendered surface and has to release it, which it does only once the
    // paint is finished.
    cairo_surface_destroy(full);
}

}  // namespace

// The keys are the painter names that entries use. Assigning to a key that another add function
// has already set would replace that painter without notice, so names must be unique across all of
// them.
void add_scene_painters(Painters& p) {
    p.pictures["world"] = world_backdrop;
    p.pictures["blurred"] = blurred;
    p.pictures["world_strip"] = world_strip;
    p.pictures["map_bg"] = map_backdrop;
    p.pictures["loading"] = loading;
    p.pictures["share"] = share;
    p.pictures["ending"] = ending;
}

}  // namespace assetgen
