// Painters of the interface: tabs, panels, buttons, popups, icons and map pieces.

#include <cmath>
#include <stdexcept>

#include "emblems.hpp"
#include "icons.hpp"
#include "painters.hpp"
#include "primitives.hpp"
#include "words.hpp"

namespace assetgen {
namespace {

using E = const PictureEntry&;

// The wooden frame with a navy inset shared by panels and the tutorial cover.
void framed_panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb inner_top,
                  Rgb inner_bottom) {
    // The frame spans from 2 to 14 pixels inside the given box and the inset fills the rest, so w
    // and h must be well above 28. The studs sit at 8, the middle of that border. Callers draw
    // their contents inside the 14 pixel margin.
    rounded_rect(cr, x + 2, y + 2, w - 4, h - 4, r);
    fill_vgrad(cr, hex(0x9a6334), pal::wood_dark, y, y + h);
    outline(cr, 4);
    rounded_rect(cr, x + 14, y + 14, w - 28, h - 28, r * 0.6);
    fill_vgrad(cr, inner_top, inner_bottom, y + 14, y + h - 14);
    outline(cr, 3);
    // studs in the corners of the frame
    for (double sx : {x + 8.0, x + w - 8.0})
        for (double sy : {y + 8.0, y + h - 8.0}) {
            cairo_arc(cr, sx, sy, 3.2, 0, 2 * M_PI);
            set_rgb(cr, pal::gold);
            cairo_fill(cr);
        }
}

// cairo_paint covers the whole surface whatever its size, so the entry needs no fields.
void white_sheet(cairo_t* cr, E) {
    set_rgb(cr, pal::white);
    cairo_paint(cr);
}

// The outline is left open at the bottom: the fill closes it by itself, but the stroke draws no
// line there, so the tab runs into whatever lies below it. Any state other than "on" draws the
// dark, faded version.
void tab_button(cairo_t* cr, E e) {
    bool on = param<std::string>(e.params, "state", "off") == "on";
    double w = e.width, h = e.height;
    cairo_new_path(cr);
    cairo_move_to(cr, 3, h);
    cairo_line_to(cr, 3, 18);
    cairo_curve_to(cr, 3, 6, 8, 3, 20, 3);
    cairo_line_to(cr, w - 20, 3);
    cairo_curve_to(cr, w - 8, 3, w - 3, 6, w - 3, 18);
    cairo_line_to(cr, w - 3, h);
    Rgb top = on ? hex(0x5b78b8) : hex(0x2b3a5e), bottom = on ? hex(0x30467a) : hex(0x1a2440);
    fill_vgrad(cr, top, bottom, 0, h);
    outline(cr, 3, on ? pal::gold : pal::ink);
    if (on) sheen(cr, w / 2, 14, w * 0.4, 10, 0.35);
    // The letters a, b and c choose the first three icons, and any other value gets the bag.
    std::string t = param<std::string>(e.params, "tab", "a");
    const char* icon = t == "a" ? "fist" : t == "b" ? "helmet" : t == "c" ? "book" : "bag";
    // An idle tab's icon is drawn into a group and then painted once at 0.6. Fading its parts one
    // by one would let overlapping shapes show through each other.
    if (!on) cairo_push_group(cr);
    draw_icon(cr, icon, w / 2, h / 2 + 3, h * 0.72);
    if (!on) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.6);
    }
}

// Both variants share the frame and the shade at the foot; "b" adds two slots. The slots have
// fixed pixel positions, so they do not follow a change of the picture's size.
void main_panel(cairo_t* cr, E e) {
    double w = e.width, h = e.height;
    framed_panel(cr, 0, 0, w, h, 18, hex(0x2c3b62), hex(0x18213a));
    // the shop list ends 12 above the panel's bottom: a shade there shows through its rows
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, h - 60, 0, h - 14);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.9);
    // Starts at h - 60 and is 46 high, so it ends at h - 14, exactly where the inset meets the
    // wooden frame and where the gradient reaches its darkest.
    rounded_rect(cr, 14, h - 60, w - 28, 46, 10);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    if (param<std::string>(e.params, "variant", "a") == "b") {
        // two carved slots where the weapon and shield pictures stand
        for (double top : {38.0, 176.0}) {
            // The slot starts 4 above top and is 108 high, so it ends at top + 104, where the
            // gradient ends too. The two slots lie 138 apart, which leaves 30 between them.
            rounded_rect(cr, 44, top - 4, 112, 108, 14);
            fill_vgrad(cr, hex(0x141b30), hex(0x25345a), top, top + 104);
            outline(cr, 3, hex(0x0c1120));
        }
    }
}

void tutorial_cover(cairo_t* cr, E e) {
    double w = e.width, h = e.height;
    framed_panel(cr, 0, 0, w, h, 18, hex(0x34466f), hex(0x1a2440));
    double cx = w / 2, cy = h * 0.52;
    // Rings spread from the fingertip: radii of 78, 52 and 26 with alphas of 0.12, 0.24 and 0.36,
    // so they fade outwards.
    for (int i = 3; i >= 1; --i) {
        cairo_arc(cr, cx - 10, cy - 40, 26.0 * i, 0, 2 * M_PI);
        set_rgb(cr, pal::gold, 0.12 * (4 - i));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    // a pointing hand tapping upwards at the monster
    cairo_save(cr);
    // From here the hand is drawn around its own origin. The rings above are centred at (-10, -40)
    // in these coordinates, near the tip of the finger, so the two must move together.
    cairo_translate(cr, cx, cy);
    // The parts go from back to front: the palm covers the lower 22 pixels of the finger, three
    // short lines divide the folded fingers, and the cuff covers the end of the palm.
    rounded_rect(cr, -18, -48, 20, 70, 10);
    shade_and_ink(cr, hex(0xf4c9a0), -48, 22, 4);
    rounded_rect(cr, -24, 0, 64, 62, 18);
    shade_and_ink(cr, hex(0xf4c9a0), 0, 62, 4);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 4 + i * 12, 6);
        cairo_line_to(cr, 4 + i * 12, 26);
    }
    outline(cr, 3);
    rounded_rect(cr, -28, 58, 72, 26, 8);
    shade_and_ink(cr, hex(0x3f6fd1), 58, 84, 4);
    cairo_restore(cr);
}

// Every measure comes from s, the shorter side, so the button scales as a whole. Both centre
// coordinates are s / 2, which in a picture that isn't square puts the button at the left or top
// rather than in the middle.
void main_button(cairo_t* cr, E e) {
    double s = std::min(e.width, e.height), c = s / 2;
    cairo_arc(cr, c, c + s * 0.02, c - s * 0.04, 0, 2 * M_PI);
    fill_vgrad(cr, hex(0xc98a4b), pal::wood_dark, 0, s);
    outline(cr, s * 0.045);
    // The blue face has a radius of 0.36 s inside a wooden disc of 0.46 s. That disc sits 0.02 s
    // lower, so the rim looks thicker at the bottom.
    cairo_arc(cr, c, c, c - s * 0.14, 0, 2 * M_PI);
    fill_radial(cr, hex(0x4a64a0), hex(0x1b2544), c, c * 0.7, c);
    outline(cr, s * 0.03);
    sheen(cr, c, c * 0.55, c * 0.55, c * 0.3, 0.3);
    draw_icon(cr, param<std::string>(e.params, "icon", "map"), c, c, s * 0.58);
}

// The text goes through words before it is measured, so the size fits what is really drawn.
// "ribbon" gives a red band with notched ends; any other style gives glowing gold letters without
// a band.
void text_banner(cairo_t* cr, E e) {
    std::string text = words(param<std::string>(e.params, "text", ""));
    std::string style = param<std::string>(e.params, "style", "gold");
    double w = e.width, h = e.height;
    if (style == "ribbon") {
        // the toggle's ribbon hangs 6 past its right edge on a 640 screen: keep 7 clear
        double in = param<double>(e.params, "inset", 1);
        polygon(cr, {{in, 2},
                     {w - in, 2},
                     {w - in - 7, h / 2},
                     {w - in, h - 2},
                     {in, h - 2},
                     {in + 7, h / 2}});
        shade_and_ink(cr, pal::red, 0, h, 2);
        // The size starts at 55 percent of the height and drops by half a pixel until the text
        // fits. The 18 leaves 9 on each side: 7 for the notch and 2 to spare. At 6 the shrinking
        // stops, so a very long text can still stick out.
        double size = h * 0.55;
        while (size > 6 && text_width(cr, text, size) > w - 2 * in - 18) size -= 0.5;
        lettering(cr, text, w / 2, h / 2, size, pal::white, pal::ink, 1.2, hex(0xffe9a8));
    } else {
        // The same fitting without a ribbon: whole-pixel steps, 8 clear on each side and a lower
        // limit of 8. The glow is painted before the letters so that it stays behind them.
        double size = h * 0.62;
        while (size > 8 && text_width(cr, text, size) > w - 16) size -= 1;
        glow(cr, w / 2, h / 2, w * 0.45, hex(0xfff3b0), 0.35);
        lettering(cr, text, w / 2, h / 2, size, hex(0xfff7c2), pal::ink, h * 0.06, hex(0xf0a020));
    }
}

// The radius is half the width, so a picture lower than it is wide cuts the glow off above and
// below. A colour other than "violet" gives gold.
void glow_painter(cairo_t* cr, E e) {
    Rgb c =
        param<std::string>(e.params, "color", "gold") == "violet" ? hex(0xd59cff) : hex(0xffe07a);
    glow(cr, e.width / 2.0, e.height / 2.0, e.width / 2.0, c, 0.9);
}

void arrow(cairo_t* cr, E e) {
    double w = e.width, h = e.height;
    if (param<std::string>(e.params, "dir", "up") == "down") {
        // Moving the origin to the far corner and turning by half a circle sends (x, y) to (w - x,
        // h - y). The same polygon then points down and still fills the picture. Without the move
        // it would land outside.
        cairo_translate(cr, w, h);
        cairo_rotate(cr, M_PI);
    }
    // Goes round from the tip at the top. The head takes the upper 45 percent of the height, and
    // the shaft covers the width from 0.32 to 0.68.
    polygon(cr, {{w / 2, 3},
                 {w - 3, h * 0.45},
                 {w * 0.68, h * 0.45},
                 {w * 0.68, h - 3},
                 {w * 0.32, h - 3},
                 {w * 0.32, h * 0.45},
                 {3, h * 0.45}});
    fill_vgrad(cr, hex(0xfff59d), hex(0xf9a825), 0, h);
    outline(cr, 3.5);
}

// The stats tab centres the badge on its own right edge, where the next tab covers the right half;
// the shop tab hangs it by its right edge: the dot fills the left of a wider picture for both.
void badge(cairo_t* cr, E e) {
    // The centre comes from the height alone: in a picture of 60 by 40 the dot sits at (20, 20)
    // and the right third stays empty.
    double c = e.height / 2.0, x = c;
    cairo_arc(cr, x, c, c - 2.5, 0, 2 * M_PI);
    fill_radial(cr, hex(0xff8a80), hex(0xc62828), x * 0.7, c * 0.7, c);
    outline(cr, 2.5, pal::white);
    star(cr, x, c + 0.5, c * 0.55, c * 0.24, 5);
    set_rgb(cr, pal::white);
    cairo_fill(cr);
}

// From 80 pixels on there is room for the detailed "coins" icon; a smaller picture gets a single
// coin, which stays readable.
void coin_painter(cairo_t* cr, E e) {
    double s = std::min(e.width, e.height);
    if (s >= 80)
        draw_icon(cr, "coins", e.width / 2.0, e.height / 2.0, s * 0.98);
    else
        draw_coin(cr, e.width / 2.0, e.height / 2.0, s * 0.44);
}

void crystal_painter(cairo_t* cr, E e) {
    double w = e.width, h = e.height;
    // In a cluster the larger middle crystal is drawn last so that it stands in front of the two
    // at its sides.
    if (param<bool>(e.params, "cluster", false)) {
        draw_crystal(cr, w * 0.27, h * 0.58, h * 0.62);
        draw_crystal(cr, w * 0.73, h * 0.58, h * 0.62);
        draw_crystal(cr, w * 0.5, h * 0.5, h * 0.9);
    } else {
        draw_crystal(cr, w / 2, h / 2, h * 0.92);
    }
}

// What sets one kind of button apart. look_of fills it by position, so the member order matters,
// and values left out at the end keep their defaults. {colour, false, true, 114, 20, 31, 2} means
// a crystal 114 from the right edge and 20 from the top, a caption band of 31 and a lip of 2.
struct ButtonLook {
    Rgb base;
    bool coin = false, crystal = false;
    double icon_x = 0, icon_y = 0;  // from the right edge and the top
    // The game writes a caption along the bottom: a darker band from this far above the
    // bottom edge holds it, the price above stays on the plain face.
    double caption_band = 0;
    // How far the dark lip is moved down behind the face. button also shortens the face by lip -
    // 1, at most 4, so that the lip shows below it.
    double lip = 5;
};

// A kind missing from this list throws, so a misspelt name in an entry stops with a message
// instead of giving a button of the wrong colour. A new kind needs a line here, plus code in
// button if it carries a symbol.
ButtonLook look_of(const std::string& kind, double w) {
    if (kind == "plus") return {pal::green};
    if (kind == "equip") return {pal::orange, true, false, 26, 28};
    if (kind == "magic") return {pal::violet, true, false, 25, 26};
    if (kind == "shop") return {hex(0x2e9e5b), false, true, 44, 22, 34};
    if (kind == "amulet") return {hex(0x7e3fbf), false, true, 114, 20, 31, 2};
    if (kind == "ok" || kind == "yes") return {pal::green};
    if (kind == "no") return {hex(0xb5473f)};
    if (kind == "toggle" || kind == "plate") return {hex(0x3a5a9a)};
    (void)w;
    throw std::runtime_error("unknown button kind \"" + kind + "\"");
}

// Builds the button in layers: lip, face, caption band or gloss, hatching, then the symbol or
// price icon. The state "to" means pressed. A state that isn't recognised is drawn like "on",
// except for the lamp of a toggle, which lights only for "on" itself.
void button(cairo_t* cr, E e) {
    std::string kind = param<std::string>(e.params, "kind", "ok");
    std::string state = param<std::string>(e.params, "state", "on");
    double w = e.width, h = e.height;
    ButtonLook look = look_of(kind, w);
    bool pressed = state == "to";
    bool disabled = state == "off" || state == "soldout_on" || state == "so_on";
    bool complete = state == "comp";
    // For a toggle "off" is an ordinary setting rather than a disabled button, so it keeps its
    // colour and only its lamp goes dark.
    if (kind == "toggle" && state == "off") disabled = false;
    Rgb base = look.base;
    if (complete) base = pal::gold_dark;
    if (disabled) base = hex(0x6d6f75);
    // Comes after the other choices so that it darkens whichever base was picked. The state is a
    // single word, so at most one of the three flags is set.
    if (pressed) base = darker(base, 0.22);
    double r = std::min(h * 0.3, 18.0), drop = pressed ? 1 : look.lip,
           ink = std::max(2.5, h * 0.045);
    // the button's lip: pressed buttons sink onto it
    rounded_rect(cr, 3, 3 + drop, w - 6, h - 6 - drop, r);
    set_rgb(cr, darker(base, 0.45));
    cairo_fill_preserve(cr);
    outline(cr, ink);
    double top = pressed ? 6 : 3;
    // With h = 60 and a lip of 5 the face is 50 high and runs from 3 to 53, leaving 4 of the lip
    // in view above 57. With a lip of 2 it ends at 56 and leaves 1. Pressed, the face starts at 6,
    // so a lip of 5 leaves only 1.
    double face = h - 6 - std::min(4.0, look.lip - 1);
    rounded_rect(cr, 3, top, w - 6, face, r);
    fill_vgrad(cr, lighter(base, pressed ? 0.05 : 0.3), darker(base, 0.1), top, top + face);
    outline(cr, ink);
    if (look.caption_band > 0) {
        // The band is measured from the bottom edge and moves down by 2 when pressed, to go along
        // with the sinking face.
        double band = h - look.caption_band + (pressed ? 2 : 0);
        cairo_save(cr);
        // Clips to the face, because the plain rectangle of the band would otherwise stick out at
        // the rounded lower corners.
        rounded_rect(cr, 3, top, w - 6, face, r);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, band, w, h - band);
        fill_vgrad(cr, darker(base, 0.35), darker(base, 0.5), band, h);
        cairo_move_to(cr, 8, band);
        cairo_line_to(cr, w - 8, band);
        set_rgb(cr, lighter(base, 0.4), 0.6);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_restore(cr);
        // The band has covered the inner half of the face's ink line, so the outline is drawn once
        // more on top, after the clip has been lifted.
        rounded_rect(cr, 3, top, w - 6, face, r);
        outline(cr, ink);
        // a thin gloss along the top edge, clear of the price
        if (!pressed && !disabled) sheen(cr, w / 2, top + 5, w * 0.4, 3.5, 0.45);
    } else if (!pressed && !disabled) {
        sheen(cr, w / 2, top + h * 0.18, w * 0.42, h * 0.16, 0.4);
    }
    if (disabled) {
        // hatching tells a disabled button apart even in greyscale
        cairo_save(cr);
        rounded_rect(cr, 6, top + 3, w - 12, h - 16, r);
        cairo_clip(cr);
        // The lines lean to the right by h on their way up. Starting at -h lets them reach the
        // upper left corner: for h = 60 the first runs from (-60, 60) to (0, 0).
        for (double x = -h; x < w; x += 12) {
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + h, 0);
        }
        set_rgb(cr, pal::ink, 0.12);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The symbols go down by the same 3 pixels as the top of the face, so they seem to be fixed to
    // it.
    double dy = pressed ? 3 : 0;
    if (kind == "plus") {
        // The centre lies 2 above the middle of the picture because the visible lip takes up room
        // at the bottom. Arms and thickness follow the height.
        double c = w / 2, m = h / 2 - 2 + dy, a = h * 0.28, t = h * 0.1;
        rounded_rect(cr, c - a, m - t, 2 * a, 2 * t, t * 0.5);
        rounded_rect(cr, c - t, m - a, 2 * t, 2 * a, t * 0.5);
        // ink under the fill, so the two bars read as one cross
        set_rgb(cr, pal::ink);
        cairo_set_line_width(cr, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        set_rgb(cr, disabled ? hex(0xb7b9bf) : pal::white);
        cairo_fill(cr);
    }
    if (kind == "toggle") {
        // The lamp stays 36 from the left edge whatever the width, so a caption has to begin to
        // the right of it.
        double lx = 36, ly = h / 2 - 2 + dy;
        cairo_arc(cr, lx, ly, h * 0.2, 0, 2 * M_PI);
        if (state == "on") {
            fill_radial(cr, hex(0xccff90), hex(0x2e7d32), lx - 3, ly - 3, h * 0.22);
            outline(cr, 2.5);
            glow(cr, lx, ly, h * 0.36, hex(0xb2ff59), 0.4);
        } else {
            fill_radial(cr, hex(0x9e9e9e), hex(0x424242), lx - 3, ly - 3, h * 0.22);
            outline(cr, 2.5);
        }
    }
    if (complete) {
        // The tick is one open line stroked twice: 11 wide in ink, then 6 wide in white, which
        // leaves a 2.5 border on both sides. No pressed offset is needed, since "comp" and "to"
        // can't both be set.
        double c = w / 2, m = h / 2 - 2;
        cairo_move_to(cr, c - 18, m);
        cairo_line_to(cr, c - 5, m + 13);
        cairo_line_to(cr, c + 20, m - 14);
        set_rgb(cr, pal::ink);
        cairo_set_line_width(cr, 11);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        set_rgb(cr, pal::white);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    // The icon stands beside a price, so it goes away when there is nothing left to buy: complete
    // or either sold-out state. Plain "off" keeps it at half strength.
    if (!complete && (look.coin || look.crystal) && state != "soldout_on" && state != "so_on") {
        // Measured from the right edge: an "equip" button 120 wide has its coin at x = 94.
        double ix = w - look.icon_x, iy = look.icon_y + dy;
        if (disabled) cairo_push_group(cr);
        if (look.coin)
            draw_coin(cr, ix, iy, 11);
        else
            draw_crystal(cr, ix, iy, 24);
        if (disabled) {
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, 0.5);
        }
    }
}

// Draws the background of a spell's card: dark when idle, golden when lit. "meteor" is a special
// case with a starry sky, and "none" leaves out the emblem.
void spell_card(cairo_t* cr, E e) {
    std::string el = param<std::string>(e.params, "element", "none");
    bool lit = param<std::string>(e.params, "state", "off") == "on";
    double w = e.width, h = e.height;
    rounded_rect(cr, 3, 3, w - 6, h - 6, 16);
    if (el == "meteor") {
        fill_vgrad(cr, hex(0x4a1030), hex(0x160818), 0, h);
        outline(cr, 3.5, pal::gold);
        // Seeding by name ties the star pattern to the entry, so two cards with different names
        // get different skies.
        auto g = seeded(e.name);
        for (int i = 0; i < 40; ++i) {
            cairo_arc(cr, uni(g, 12, w - 12), uni(g, 12, h - 12), uni(g, 0.8, 2.2), 0, 2 * M_PI);
            set_rgb(cr, pal::white, uni(g, 0.3, 0.9));
            cairo_fill(cr);
        }
        // The meteor card ends here: it has no lit version, label bands or faded emblem.
        return;
    }
    if (lit)
        fill_vgrad(cr, hex(0xfff3c4), hex(0xe0a93a), 0, h);
    else
        fill_vgrad(cr, hex(0x33456e), hex(0x1a2342), 0, h);
    outline(cr, 3.5, lit ? pal::gold_dark : pal::ink);
    // bands where the level and damage labels sit
    for (double y : {8.0, h - 44.0}) {
        // With the starting values above, the bands cover 8 to 42 and h - 44 to h - 10, so the
        // picture has to be clearly taller than 86 to keep them apart.
        rounded_rect(cr, 12, y, w - 24, 34, 10);
        set_rgb(cr, lit ? hex(0x8a5a14) : hex(0x0f1628), lit ? 0.55 : 0.7);
        cairo_fill(cr);
    }
    if (el != "none") {
        // The group lets the emblem fade as one picture. At 0.55 it stays a background motif that
        // doesn't compete with the labels.
        cairo_push_group(cr);
        draw_emblem(cr, el, w / 2, h / 2, 74);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.55);
    }
}

// A frame in the colour of the element, with a glow and the emblem. Only fire and ice are named:
// every element other than those and "meteor" gets yellow.
void spell_mark(cairo_t* cr, E e) {
    std::string el = param<std::string>(e.params, "element", "fire");
    double w = e.width, h = e.height;
    if (el == "meteor") {
        glow(cr, w / 2, h / 2, w / 2, hex(0xff7043), 0.6);
        draw_emblem(cr, el, w / 2, h / 2, w * 0.62);
        return;
    }
    Rgb c = el == "fire" ? hex(0xff7043) : el == "ice" ? hex(0x81d4fa) : hex(0xffee58);
    // The two strokes touch without a gap: the first, 6 wide on a path 4 from the edge, covers 1
    // to 7, and the second, 4 wide on a path 9 from the edge, covers 7 to 11. The fainter inner
    // one softens the frame.
    rounded_rect(cr, 4, 4, w - 8, h - 8, 15);
    set_rgb(cr, c, 0.95);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    rounded_rect(cr, 9, 9, w - 18, h - 18, 12);
    set_rgb(cr, c, 0.4);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    glow(cr, w / 2, h / 2, 58, c, 0.55);
    draw_emblem(cr, el, w / 2, h / 2, 82);
}

// Rows keep inside the panel's wooden frame (14 wide); each icon sits high in its row so the
// sale tag, which the game hangs at the row's lower left corner, leaves it clear.
void store_list(cairo_t* cr, E e) {
    double w = e.width, h = e.height;
    // The two arrays run in parallel by row, so an entry added to one needs its partner in the
    // other and a new loop limit. The names are only marked with N_ here; words turns them into
    // the final text when they are drawn.
    const char* icons[] = {"scroll", "scroll", "coins", "chest", "reset"};
    const char* names[] = {N_("Auto Tap Scroll x 9"), N_("Auto Tap Staff"), "", N_("Amulet Box"),
                           N_("Stat Reset")};
    const double ix = 60, lift = 10, r = 29;
    for (int i = 0; i < 5; ++i) {
        // inner height is picture + 12, so row centres sit 48 + 102 i below the top
        double cy = 48 + 102.0 * i, iy = cy - lift;
        // a little translucent, so the panel's shade at the list's lower edge shows through
        cairo_push_group(cr);
        // Rows are 94 high at steps of 102, which leaves 8 between them. The first covers 1 to 95,
        // and the last, centred at 456, ends at 503. The picture must be at least that high.
        rounded_rect(cr, 18, cy - 47, w - 36, 94, 16);
        fill_vgrad(cr, hex(0x3a4d7d), hex(0x223055), cy - 47, cy + 47);
        outline(cr, 3);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.6);
        cairo_arc(cr, ix, iy, r, 0, 2 * M_PI);
        fill_radial(cr, hex(0x5870a8), hex(0x1b2544), ix - 8, iy - 10, r + 2);
        outline(cr, 3);
        // The second row uses the same scroll as the first, so a glow and a small star mark it as
        // the better item.
        if (i == 1) {
            glow(cr, ix, iy, r + 2, hex(0xffe082), 0.7);
            draw_icon(cr, "scroll", ix, iy, 44);
            star(cr, ix - 17, iy - 17, 7, 3, 5);
            shade_and_ink(cr, pal::gold, iy - 24, iy - 10, 1.5);
            cairo_new_path(cr);
        } else {
            draw_icon(cr, icons[i], ix, iy, 44);
        }
        // A row with an empty name shows just its icon.
        if (names[i][0]) {
            // a longer translation gets smaller letters: the row's buy button starts at 0.66 w
            const std::string name = words(names[i]);
            double size = 24;
            while (size > 12 && text_width(cr, name, size) > w * 0.64 - 100) size -= 0.5;
            // lettering centres its text, so half the measured width is added to make the names
            // start at 100. They then end by 0.64 w, a little before the buy button, unless the
            // size has reached its limit of 12.
            lettering(cr, name, 100 + text_width(cr, name, size) / 2, cy, size, pal::white,
                      pal::ink, 2, hex(0xdfe7ff));
        }
    }
    (void)h;
}

// The game hangs the tag by its lower left corner just under a shop row's left end: a small
// pennant in the picture's lower part keeps off the row's icon above it.
void sale_tag(cairo_t* cr, E e) {
    double w = e.width, h = e.height;
    Rgb col = param<std::string>(e.params, "color", "red") == "orange" ? pal::orange : pal::red;
    // The pennant takes only the part below 57 percent of the height; the rest of the picture
    // stays transparent.
    double top = h * 0.57, bottom = h - 2;
    polygon(cr,
            {{2, top}, {w - 2, top}, {w - 9, (top + bottom) / 2}, {w - 2, bottom}, {2, bottom}});
    fill_vgrad(cr, lighter(col, 0.3), darker(col, 0.15), top, bottom);
    outline(cr, 2.5);
    std::string text = words(param<std::string>(e.params, "text", ""));
    // The letters start at 70 percent of the pennant's height and shrink until they leave 18 of
    // the width free, with a lower limit of 6.
    double size = (bottom - top) * 0.7;
    while (size > 6 && text_width(cr, text, size) > w - 18) size -= 0.5;
    // The notch cuts 7 into the right end, so the text is centred on the width left of it rather
    // than on the whole picture.
    lettering(cr, text, (w - 7) / 2, (top + bottom) / 2, size, pal::white, pal::ink, 1.5,
              hex(0xfff3c4));
}

void coupon(cairo_t* cr, E e) {
    double w = e.width, h = e.height;
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 6);
    cairo_line_to(cr, w - 4, 6);
    // cairo_arc_negative runs the other way round, so the half circle cuts into the ticket;
    // cairo_arc would make it bulge outwards. The line down from the corner to the start of the
    // notch is added by cairo itself.
    cairo_arc_negative(cr, w - 4, h / 2, 14, -M_PI / 2, M_PI / 2);
    cairo_line_to(cr, w - 4, h - 6);
    cairo_line_to(cr, 4, h - 6);
    cairo_arc_negative(cr, 4, h / 2, 14, M_PI / 2, -M_PI / 2);
    cairo_close_path(cr);
    fill_vgrad(cr, hex(0xffe082), hex(0xf39c12), 0, h);
    outline(cr, 4);
    rounded_rect(cr, 26, 18, w - 52, h - 36, 10);
    double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    outline(cr, 3, darker(pal::orange, 0.4));
    // The dash pattern stays in the context until it is changed, so it has to be cleared or later
    // strokes would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // the lettering keeps inside the dashed border, clear of the notches
    const std::string text = words("20% OFF");
    // The dashed border stands 26 in from each side, 52 together. Taking off 76 therefore leaves
    // at least 12 between it and the letters, as long as the size stays above 8.
    double size = h * 0.3;
    while (size > 8 && text_width(cr, text, size) > w - 76) size -= 1;
    lettering(cr, text, w / 2, h / 2, size, hex(0xff5252), pal::ink, 3, hex(0xb71c1c));
}

void close_button(cairo_t* cr, E e) {
    double c = e.width / 2.0;
    cairo_arc(cr, c, c + 1.5, c - 4, 0, 2 * M_PI);
    set_rgb(cr, hex(0x7f1d1d));
    cairo_fill_preserve(cr);
    outline(cr, 3);
    // The bright disc is smaller and sits higher than the dark one: its lower edge is at 2c - 6
    // against 2c - 2.5. The crescent of 3.5 left below gives the button its thickness.
    cairo_arc(cr, c, c - 1, c - 5, 0, 2 * M_PI);
    fill_radial(cr, hex(0xff8a80), hex(0xc62828), c * 0.7, c * 0.6, c);
    outline(cr, 3);
    double a = c * 0.36;
    // Both strokes of the cross form one path, which is kept for a second pass: ink at 0.34 c,
    // then white at 0.2 c. That leaves a border of 0.07 c around the whole cross without a line
    // through its middle.
    cairo_move_to(cr, c - a, c - 1 - a);
    cairo_line_to(cr, c + a, c - 1 + a);
    cairo_move_to(cr, c + a, c - 1 - a);
    cairo_line_to(cr, c - a, c - 1 + a);
    set_rgb(cr, pal::ink);
    cairo_set_line_width(cr, c * 0.34);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set_rgb(cr, pal::white);
    cairo_set_line_width(cr, c * 0.2);
    cairo_stroke(cr);
}

// The sign is the same in all languages, so it skips words, and the entry needs no fields besides
// its size.
void question_mark(cairo_t* cr, E e) {
    double w = e.width, h = e.height;
    rounded_rect(cr, 6, 6, w - 12, h - 12, 16);
    fill_vgrad(cr, hex(0x8d8f96), hex(0x54575e), 0, h);
    outline(cr, 3);
    lettering(cr, "?", w / 2, h / 2, h * 0.55, hex(0xe0e0e0), pal::ink, 2.5, hex(0x9e9e9e));
}

// Builds the node from three discs, a shadow, a ring and a centre, and then adds a mark for its
// state. "final_clear" shares the gold ring of an open node, and an unknown state looks like
// "open".
void map_node(cairo_t* cr, E e) {
    std::string st = param<std::string>(e.params, "state", "open");
    double c = e.width / 2.0;
    Rgb ring = st == "locked" ? hex(0x555a63) : st == "final" ? hex(0x8e2424) : pal::gold;
    Rgb inner = st == "locked"        ? hex(0x70747c)
                : st == "final"       ? hex(0x4a0f14)
                : st == "final_clear" ? hex(0xffe27a)
                                      : hex(0xf6e7c1);
    cairo_arc(cr, c, c + 2, c - 5, 0, 2 * M_PI);
    set_rgb(cr, darker(ring, 0.5));
    cairo_fill_preserve(cr);
    outline(cr, 3.5);
    cairo_arc(cr, c, c - 1, c - 6, 0, 2 * M_PI);
    fill_vgrad(cr, lighter(ring, 0.3), darker(ring, 0.2), 0, e.height);
    outline(cr, 3.5);
    // This radius is 12 less than that of the disc below it, and the difference is what shows as
    // the ring.
    cairo_arc(cr, c, c - 1, c - 18, 0, 2 * M_PI);
    fill_radial(cr, lighter(inner, 0.3), inner, c * 0.8, c * 0.7, c);
    outline(cr, 2.5);
    if (st == "final") {
        // skull of the last guardian
        ellipse(cr, c, c - 6, 18, 16);
        set_rgb(cr, hex(0xf5f0e6));
        cairo_fill_preserve(cr);
        outline(cr, 2.5);
        // The jaw starts 6 above the lower edge of the skull, so the two overlap and read as one
        // shape. The eyes come last, on top.
        rounded_rect(cr, c - 10, c + 4, 20, 12, 3);
        set_rgb(cr, hex(0xf5f0e6));
        cairo_fill_preserve(cr);
        outline(cr, 2.5);
        for (double dx : {-7.0, 7.0}) {
            ellipse(cr, c + dx, c - 6, 5, 6);
            set_rgb(cr, pal::ink);
            cairo_fill(cr);
        }
    } else if (st == "final_clear") {
        // A crown with three points. Its highest point is at c - 18 and its base at c + 10, the
        // same limits that the shading uses.
        polygon(cr, {{c - 20, c + 10},
                     {c - 22, c - 12},
                     {c - 10, c - 2},
                     {c, c - 18},
                     {c + 10, c - 2},
                     {c + 22, c - 12},
                     {c + 20, c + 10}});
        shade_and_ink(cr, pal::gold, c - 18, c + 10, 2.5);
    } else if (st == "locked") {
        // the caption is written on the middle: the padlock hangs on the ring's lower edge
        double ly = c + 30;
        cairo_new_path(cr);
        // The shackle is stroked twice, 5.5 wide in ink and 3 wide in grey, which leaves 1.25 of
        // ink on each side. The body is drawn afterwards and hides the open ends.
        cairo_arc(cr, c, ly - 4, 6, M_PI, 2 * M_PI);
        outline(cr, 5.5);
        cairo_arc(cr, c, ly - 4, 6, M_PI, 2 * M_PI);
        outline(cr, 3, hex(0xb0b5bd));
        rounded_rect(cr, c - 10, ly - 4, 20, 15, 3);
        shade_and_ink(cr, hex(0xb0b5bd), ly - 4, ly + 11, 2.5);
        cairo_arc(cr, c, ly + 2.5, 2.2, 0, 2 * M_PI);
        set_rgb(cr, pal::ink);
        cairo_fill(cr);
    } else {
        sheen(cr, c, c * 0.6, c * 0.5, c * 0.25, 0.5);
    }
}

// Goes from the tip up the left side, over the round head and back down. The arc starts at x = c -
// (c - 3) = 3, just where the first curve ends, so there is no kink or extra line between them.
void map_pin(cairo_t* cr, E e) {
    double w = e.width, h = e.height, c = w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, c, h - 3);
    cairo_curve_to(cr, c - 8, h * 0.62, 3, h * 0.5, 3, c + 2);
    cairo_arc(cr, c, c + 2, c - 3, M_PI, 2 * M_PI);
    cairo_curve_to(cr, w - 3, h * 0.5, c + 8, h * 0.62, c, h - 3);
    fill_vgrad(cr, hex(0xff6e6e), hex(0xb71c1c), 0, h);
    outline(cr, 3);
    cairo_arc(cr, c, c + 2, c * 0.38, 0, 2 * M_PI);
    set_rgb(cr, pal::white);
    cairo_fill(cr);
}

void map_bridge(cairo_t* cr, E e) {
    double w = e.width, h = e.height;
    // Planks are 8 wide at steps of 9, which leaves 1 between them. The last may run past the
    // right edge, where the surface cuts it off: at w = 32 it starts at 29.
    for (double x = 2; x < w - 2; x += 9) {
        rounded_rect(cr, x, 2, 8, h - 4, 2);
        shade_and_ink(cr, hex(0xb07a44), 2, h - 2, 1.5);
    }
    // The rails are drawn after the planks so that they lie across them, and from a fresh path so
    // that no plank is stroked again.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 4);
    cairo_line_to(cr, w, 4);
    cairo_move_to(cr, 0, h - 4);
    cairo_line_to(cr, w, h - 4);
    outline(cr, 2, pal::wood_dark);
}

}  // namespace

// Some keys differ from the function names: "tutorial_bg" is tutorial_cover and "qmark" is
// question_mark. Entries use the keys, so a function can be renamed freely, but a changed key
// breaks the entries that name it.
void add_ui_painters(Painters& p) {
    p.pictures["white"] = white_sheet;
    p.pictures["tab"] = tab_button;
    p.pictures["panel_main"] = main_panel;
    p.pictures["tutorial_bg"] = tutorial_cover;
    p.pictures["main_button"] = main_button;
    p.pictures["text_banner"] = text_banner;
    p.pictures["glow"] = glow_painter;
    p.pictures["arrow"] = arrow;
    p.pictures["badge"] = badge;
    p.pictures["coin"] = coin_painter;
    p.pictures["crystal"] = crystal_painter;
    p.pictures["button"] = button;
    p.pictures["spell_card"] = spell_card;
    p.pictures["spell_mark"] = spell_mark;
    p.pictures["store"] = store_list;
    p.pictures["sale_tag"] = sale_tag;
    p.pictures["coupon"] = coupon;
    p.pictures["close"] = close_button;
    p.pictures["qmark"] = question_mark;
    p.pictures["map_node"] = map_node;
    p.pictures["map_pin"] = map_pin;
    p.pictures["map_bridge"] = map_bridge;
}

}  // namespace assetgen
