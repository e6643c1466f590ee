// Painters of equipment and collectibles: weapons, shields and the fifty amulets.

#include <cmath>
#include <string>

#include "emblems.hpp"
#include "icons.hpp"
#include "painters.hpp"
#include "primitives.hpp"

namespace assetgen {
namespace {

using E = const PictureEntry&;

// Matches anywhere in the text and respects case, so a short word also hits inside a longer one:
// "star" is found in "morning star", and "axe" in "pickaxe".
bool has(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// Metal of an item by its level: wood and stone, then iron, bronze, steel, gold and the magic ones.
Rgb metal_of(const std::string& what, int level) {
    // The first match wins, so the order of these tests settles names that hold several words:
    // "stone" beats "dragon", and "flame" beats "frost". The level counts only when no word
    // matches.
    if (has(what, "wooden")) return hex(0x9c6a3c);
    if (has(what, "stone")) return hex(0x9e9e9e);
    if (has(what, "bronze")) return hex(0xcd8a4a);
    if (has(what, "flame") || has(what, "phoenix") || has(what, "sun")) return hex(0xff8a50);
    if (has(what, "frost") || has(what, "crystal") || has(what, "moon")) return hex(0x9fe3ff);
    if (has(what, "storm") || has(what, "star")) return hex(0xfff176);
    if (has(what, "shadow") || has(what, "abyss") || has(what, "demon")) return hex(0x9575cd);
    if (has(what, "dragon") || has(what, "griffin")) return hex(0x66bb6a);
    if (has(what, "holy") || has(what, "divine") || has(what, "celestial")) return hex(0xfff8e1);
    if (level >= 27) return pal::gold;
    // Levels up to 26 slide between two greys, so level 13 sits halfway. Dividing by 26.0 keeps
    // the fraction, which integer division would drop.
    return mix(hex(0xb0bec5), hex(0xeceff1), std::min(1.0, level / 26.0));
}

void weapon(cairo_t* cr, E e) {
    int level = param<int>(e.params, "level", 0);
    const std::string& what = e.what;
    // Only the width sets the scale, so the picture is laid out in a 100-unit square. The scale
    // and the later rotation stay on the context after returning, so a caller that goes on drawing
    // needs its own save and restore.
    double s = e.width / 100.0;
    cairo_scale(cr, s, s);
    // Level 0, also the default when the parameter is absent, stands for bare hands: a fist is
    // drawn and the name is not looked at.
    if (level == 0) {
        rounded_rect(cr, 26, 34, 48, 40, 14);
        shade_and_ink(cr, hex(0xf0b98d), 34, 74, 3.5);
        cairo_new_path(cr);
        for (int i = 1; i < 4; ++i) {
            cairo_move_to(cr, 26 + i * 12, 36);
            cairo_line_to(cr, 26 + i * 12, 52);
        }
        outline(cr, 2.5);
        return;
    }
    Rgb metal = metal_of(what, level);
    // The glow is painted before the frame is moved and turned, so it is placed in square
    // coordinates and lies behind the weapon.
    if (level >= 19) glow(cr, 50, 45, 48, metal, 0.35);
    cairo_translate(cr, 50, 50);
    cairo_scale(cr, 1.12, 1.12);  // diagonal items fill the square
    // Everything below is designed upright around (0, 0), with the head at negative y and the grip
    // at positive y. The turn of -45 degrees sends the head to the upper left corner. Ink widths
    // grow by 1.12 as well.
    cairo_rotate(cr, -M_PI / 4);
    double ink = 3;
    // handle
    rounded_rect(cr, -4, 10, 8, 36, 3);
    shade_and_ink(cr, pal::wood, 10, 46, ink);
    // A club returns at once, so this word takes precedence over the other weapon words in the
    // same name.
    if (has(what, "club")) {
        cairo_new_path(cr);
        cairo_move_to(cr, -5, 14);
        cairo_curve_to(cr, -16, -10, -14, -40, 0, -44);
        cairo_curve_to(cr, 14, -40, 16, -10, 5, 14);
        cairo_close_path(cr);
        shade_and_ink(cr, metal, -44, 14, ink);
        return;
    }
    // The three flags may overlap. A halberd is both axe and pole and so gets a spear tip as well
    // as a blade, while a name that sets none of them falls through to the sword branch.
    bool axe = has(what, "axe") || has(what, "cleaver") || has(what, "halberd");
    bool pole =
        has(what, "spear") || has(what, "halberd") || has(what, "trident") || has(what, "glaive");
    bool blunt = has(what, "hammer") || has(what, "morning star");
    if (pole || axe || blunt) {
        // The long shaft runs from -40 to 46 and is laid over the short handle, which ends at the
        // same point.
        rounded_rect(cr, -3.5, -40, 7, 86, 3);
        shade_and_ink(cr, pal::wood, -40, 46, ink);
    }
    if (pole) {
        int tips = has(what, "trident") ? 3 : 1;
        for (int t = 0; t < tips; ++t) {
            // Tips are spaced 10 units apart around the shaft: three of them give x = -10, 0 and
            // 10, and a single one gives x = 0.
            double x = (t - (tips - 1) / 2.0) * 10;
            polygon(cr, {{x, -49}, {x + 6, -34}, {x - 6, -34}});
            shade_and_ink(cr, metal, -49, -34, 2.5);
        }
    }
    if (axe) {
        // Stepping by 2 visits -1 and then 1 for a double axe, or just 1 otherwise. The sign
        // multiplies the x coordinates, so the left blade is a mirror image of the right one.
        for (int side = (has(what, "double") ? -1 : 1); side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, side * 3, -34);
            cairo_curve_to(cr, side * 26, -44, side * 30, -20, side * 28, -10);
            cairo_curve_to(cr, side * 18, -16, side * 10, -18, side * 3, -16);
            cairo_close_path(cr);
            shade_and_ink(cr, metal, -44, -10, ink);
        }
    } else if (blunt) {
        if (has(what, "morning")) {
            cairo_new_path(cr);
            star(cr, 0, -34, 18, 11, 10);
            shade_and_ink(cr, metal, -52, -16, ink);
        } else {
            rounded_rect(cr, -18, -44, 36, 20, 4);
            shade_and_ink(cr, metal, -44, -24, ink);
        }
    } else if (!pole) {
        // The blade grows upwards from a base at y = 8, so the length alone sets the tip: -22 for
        // a dagger, -34 for a short blade and -44 for the rest. The dagger test comes first and
        // wins when both words occur.
        double len = has(what, "dagger") ? 30 : has(what, "short") ? 42 : 52;
        double half = has(what, "broad") || has(what, "claymore") || has(what, "titan") ? 8 : 6;
        bool curved = has(what, "falchion") || has(what, "scimitar");
        cairo_new_path(cr);
        cairo_move_to(cr, -half, 8);
        // The edge stops 8 units below the tip, and the remaining stretch forms either a straight
        // point or the bent tip of a curved blade.
        cairo_line_to(cr, -half, 8 - len + 8);
        if (curved)
            cairo_curve_to(cr, -half, 8 - len, half + 6, 8 - len - 4, half + 4, 8 - len + 2);
        else
            cairo_line_to(cr, 0, 8 - len);
        cairo_line_to(cr, half, 8 - len + 8);
        cairo_line_to(cr, half, 8);
        cairo_close_path(cr);
        fill_vgrad(cr, lighter(metal, 0.5), darker(metal, 0.15), 8 - len, 8);
        outline(cr, ink);
        cairo_move_to(cr, 0, 4);
        cairo_line_to(cr, 0, 8 - len + 10);
        set_rgb(cr, pal::white, 0.6);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        // The guard comes after the blade and the handle because it hides their joint: it covers y
        // from 7 to 14, while the blade ends at 8 and the handle starts at 10.
        rounded_rect(cr, -16, 7, 32, 7, 3);
        shade_and_ink(cr, level >= 10 ? pal::gold : hex(0x8d6e63), 7, 14, 2.5);
        if (level >= 19) {
            cairo_arc(cr, 0, 10.5, 3.5, 0, 2 * M_PI);
            set_rgb(cr, lighter(metal, 0.2));
            cairo_fill_preserve(cr);
            outline(cr, 1.5);
        }
    }
}

void shield(cairo_t* cr, E e) {
    int level = param<int>(e.params, "level", 0);
    const std::string& what = e.what;
    double s = e.width / 100.0;
    cairo_scale(cr, s, s);
    // Level 0 means no shield, so a dashed grey circle marks the place and the rest is skipped.
    if (level == 0) {
        cairo_arc(cr, 50, 50, 34, 0, 2 * M_PI);
        double dash[] = {8, 6};
        cairo_set_dash(cr, dash, 2, 0);
        outline(cr, 4, hex(0x8a8f98));
        return;
    }
    Rgb face = metal_of(what, level);
    Rgb rim = level >= 10 ? pal::gold : hex(0x8d6e63);
    if (level >= 19) glow(cr, 50, 50, 48, face, 0.35);
    cairo_new_path(cr);
    // These word groups are tried in order, and a name that matches none gets the pointed heater
    // outline of the last branch. The branches only build a path; painting happens once, further
    // down.
    if (has(what, "buckler") || has(what, "round") || has(what, "ward")) {
        cairo_arc(cr, 50, 50, 38, 0, 2 * M_PI);
    } else if (has(what, "tower") || has(what, "wall") || has(what, "bulwark")) {
        rounded_rect(cr, 22, 12, 56, 76, 8);
    } else if (has(what, "kite")) {
        cairo_move_to(cr, 50, 92);
        cairo_curve_to(cr, 20, 62, 18, 30, 22, 14);
        cairo_line_to(cr, 78, 14);
        cairo_curve_to(cr, 82, 30, 80, 62, 50, 92);
        cairo_close_path(cr);
    } else {
        cairo_move_to(cr, 18, 14);
        cairo_line_to(cr, 82, 14);
        cairo_line_to(cr, 82, 46);
        cairo_curve_to(cr, 82, 70, 64, 84, 50, 92);
        cairo_curve_to(cr, 36, 84, 18, 70, 18, 46);
        cairo_close_path(cr);
    }
    // The outline is needed twice but painting consumes it, so a copy is taken first. This
    // function owns the copy and must destroy it.
    cairo_path_t* shape = cairo_copy_path(cr);
    fill_vgrad(cr, lighter(rim, 0.3), darker(rim, 0.2), 10, 92);
    outline(cr, 3.5);
    cairo_save(cr);
    cairo_translate(cr, 50, 52);
    cairo_scale(cr, 0.8, 0.8);
    // Moving to (50, 52), scaling and moving back shrinks about that point. The copied coordinates
    // pass through the new matrix: x = 18 becomes 50 - 32 * 0.8 = 24.4 and y = 92 becomes 84,
    // which leaves a border of rim colour all round.
    cairo_translate(cr, -50, -52);
    cairo_append_path(cr, shape);
    fill_vgrad(cr, lighter(face, 0.35), darker(face, 0.2), 10, 92);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_path_destroy(shape);
    // crest by material family
    if (has(what, "flame") || has(what, "phoenix") || has(what, "sun"))
        draw_flame(cr, 50, 70, 30, 38, 1.0);
    else if (has(what, "frost") || has(what, "crystal") || has(what, "moon"))
        draw_emblem(cr, "ice", 50, 50, 36);
    else if (has(what, "storm") || has(what, "star"))
        draw_emblem(cr, "thun", 50, 50, 38);
    else if (level >= 9) {
        // Levels 9 to 19 get a gold star with five points, and from 20 on a pale one with eight.
        // Levels 4 to 8 get a round boss below, and lower ones a plain cross.
        star(cr, 50, 50, 15, 7, level >= 20 ? 8 : 5);
        shade_and_ink(cr, level >= 20 ? hex(0xfff8e1) : pal::gold, 35, 65, 2.5);
    } else if (level >= 4) {
        cairo_arc(cr, 50, 50, 9, 0, 2 * M_PI);
        shade_and_ink(cr, hex(0xbdbdbd), 41, 59, 2.5);
    } else {
        cairo_move_to(cr, 50, 20);
        cairo_line_to(cr, 50, 82);
        cairo_move_to(cr, 26, 50);
        cairo_line_to(cr, 74, 50);
        outline(cr, 3, darker(face, 0.4));
    }
    sheen(cr, 42, 30, 20, 10, 0.4);
}

Rgb kind_colour(int kind) {
    static const Rgb c[] = {hex(0xf7c948), hex(0x66bb6a), hex(0x26c6da), hex(0xef5350),
                            hex(0xffa726), hex(0xf48fb1), hex(0xab47bc), hex(0xe53935),
                            hex(0x42a5f5), hex(0x26a69a)};
    // Clamping keeps the index inside the ten entries, so kind -3 takes the first colour and kind
    // 12 the last.
    return c[std::clamp(kind, 0, 9)];
}

// All amulets are drawn in a 100 x 100 box; ink 3.
void amulet_shape(cairo_t* cr, const std::string& noun, Rgb c) {
    Rgb gold = pal::gold;
    // A diamond reaching r from its centre in four directions. It takes the amulet's own colour
    // from the enclosing scope, whereas ring_band is told its colour.
    auto gem = [&](double x, double y, double r) {
        polygon(cr, {{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}});
        fill_vgrad(cr, lighter(c, 0.5), darker(c, 0.2), y - r, y + r);
        outline(cr, 2.5);
    };
    auto ring_band = [&](double cx, double cy, double r, double t, Rgb col) {
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        // Running the inner circle backwards makes the winding cancel inside it, which leaves a
        // hole. t is the thickness of the band, so r must be larger than t.
        cairo_arc_negative(cr, cx, cy, r - t, 2 * M_PI, 0);
        shade_and_ink(cr, col, cy - r, cy + r, 3);
        cairo_new_path(cr);
    };
    // Nouns are compared whole and with case, and one that is not listed ends in the plain diamond
    // of the last branch instead of an error.
    if (noun == "Ring") {
        ring_band(50, 58, 28, 9, gold);
        // The stone comes second: its lower tip at y = 42 overlaps the band, which spans 30 to 39
        // at the top.
        gem(50, 28, 14);
    } else if (noun == "Medal") {
        polygon(cr, {{36, 8}, {50, 40}, {64, 8}});
        shade_and_ink(cr, c, 8, 40, 3);
        cairo_new_path(cr);
        // The disc begins at y = 36 and so covers the ribbon's point at 40.
        cairo_arc(cr, 50, 62, 26, 0, 2 * M_PI);
        shade_and_ink(cr, gold, 36, 88, 3);
        cairo_new_path(cr);
        star(cr, 50, 62, 14, 6, 5);
        shade_and_ink(cr, c, 48, 76, 2);
    } else if (noun == "Key") {
        ring_band(32, 40, 18, 8, gold);
        rounded_rect(cr, 44, 36, 46, 9, 3);
        shade_and_ink(cr, gold, 36, 45, 3);
        // Both teeth start at y = 44, one unit inside the shaft that ends at 45, so no gap opens
        // between them. Their lengths differ, 16 against 12, to look like a cut key.
        rounded_rect(cr, 76, 44, 7, 16, 2);
        shade_and_ink(cr, gold, 44, 60, 3);
        rounded_rect(cr, 64, 44, 7, 12, 2);
        shade_and_ink(cr, gold, 44, 56, 3);
        gem(32, 40, 7);
    } else if (noun == "Headgear") {
        polygon(cr, {{14, 76}, {12, 30}, {32, 50}, {50, 20}, {68, 50}, {88, 30}, {86, 76}});
        shade_and_ink(cr, gold, 20, 76, 3);
        rounded_rect(cr, 12, 70, 76, 14, 4);
        shade_and_ink(cr, c, 70, 84, 3);
        gem(50, 58, 8);
    } else if (noun == "Pot" || noun == "Bowl" || noun == "Grail") {
        cairo_new_path(cr);
        if (noun == "Grail") {
            cairo_move_to(cr, 24, 18);
            cairo_curve_to(cr, 24, 50, 40, 56, 50, 56);
            cairo_curve_to(cr, 60, 56, 76, 50, 76, 18);
            cairo_close_path(cr);
            shade_and_ink(cr, gold, 18, 56, 3);
            rounded_rect(cr, 45, 54, 10, 20, 3);
            shade_and_ink(cr, gold, 54, 74, 3);
            rounded_rect(cr, 30, 72, 40, 12, 5);
            shade_and_ink(cr, gold, 72, 84, 3);
            gem(50, 34, 9);
        } else {
            // Bowl and pot share one curve, and only the rim height differs: 44 makes it shallow,
            // 26 deep.
            double top = noun == "Bowl" ? 44 : 26;
            cairo_move_to(cr, 16, top);
            cairo_curve_to(cr, 12, 86, 88, 86, 84, top);
            cairo_close_path(cr);
            shade_and_ink(cr, c, top, 86, 3);
            // The opening is 34 units to either side of x = 50, just like the body's top edge from
            // 16 to 84, so it hides the straight line left by closing the path.
            ellipse(cr, 50, top, 34, 8);
            shade_and_ink(cr, darker(c, 0.3), top - 8, top + 8, 3);
            if (noun == "Pot") {
                cairo_new_path(cr);
                star(cr, 50, 60, 10, 4, 5);
                set_rgb(cr, gold);
                cairo_fill(cr);
            }
        }
    } else if (noun == "Earring") {
        cairo_new_path(cr);
        // Three quarters of a circle, from the left over the top and round to the bottom. It ends
        // at y = 36, and with half of its 5-unit stroke it touches the stone's tip at 38.
        cairo_arc(cr, 50, 24, 12, M_PI, 2.5 * M_PI);
        outline(cr, 5, gold);
        gem(50, 60, 22);
        cairo_new_path(cr);
        cairo_arc(cr, 50, 86, 6, 0, 2 * M_PI);
        shade_and_ink(cr, gold, 80, 92, 2);
    } else if (noun == "Charm") {
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 86);
        cairo_curve_to(cr, 10, 60, 14, 20, 36, 22);
        cairo_curve_to(cr, 44, 22, 50, 30, 50, 36);
        cairo_curve_to(cr, 50, 30, 56, 22, 64, 22);
        cairo_curve_to(cr, 86, 20, 90, 60, 50, 86);
        cairo_close_path(cr);
        shade_and_ink(cr, c, 20, 86, 3);
        cairo_new_path(cr);
        cairo_arc(cr, 50, 14, 7, 0, 2 * M_PI);
        outline(cr, 4, gold);
    } else if (noun == "Stone" || noun == "Gem" || noun == "Marble") {
        if (noun == "Marble") {
            cairo_new_path(cr);
            cairo_arc(cr, 50, 52, 32, 0, 2 * M_PI);
            fill_radial(cr, lighter(c, 0.7), darker(c, 0.3), 40, 40, 40);
            outline(cr, 3);
            sheen(cr, 42, 36, 14, 8, 0.7);
        } else if (noun == "Gem") {
            gem(50, 50, 36);
        } else {
            cairo_new_path(cr);
            cairo_move_to(cr, 22, 70);
            cairo_curve_to(cr, 10, 40, 40, 16, 60, 20);
            cairo_curve_to(cr, 88, 26, 92, 66, 70, 80);
            cairo_curve_to(cr, 52, 90, 30, 86, 22, 70);
            cairo_close_path(cr);
            shade_and_ink(cr, c, 20, 86, 3);
            cairo_new_path(cr);
            star(cr, 54, 52, 12, 5, 4);
            set_rgb(cr, pal::white, 0.8);
            cairo_fill(cr);
        }
    } else if (noun == "Leaf") {
        cairo_new_path(cr);
        cairo_move_to(cr, 18, 84);
        cairo_curve_to(cr, 10, 40, 50, 12, 86, 14);
        cairo_curve_to(cr, 86, 50, 60, 90, 18, 84);
        cairo_close_path(cr);
        shade_and_ink(cr, c, 14, 86, 3);
        cairo_move_to(cr, 18, 84);
        cairo_curve_to(cr, 40, 60, 60, 36, 82, 18);
        outline(cr, 2.5, darker(c, 0.5));
    } else if (noun == "Bracelet") {
        ellipse(cr, 50, 54, 36, 24);
        cairo_new_sub_path(cr);
        ellipse(cr, 50, 54, 26, 15);
        // Both ellipses are traced by the same helper and so run the same way; the winding rule
        // would fill the middle, while even-odd leaves it open. The rule belongs to the context,
        // so it is set back before anything else is filled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        shade_and_ink(cr, gold, 30, 78, 3);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // The middle stone sits lower, at 76 against 66, to follow the front curve of the band.
        // Comparing with 50 is exact because the values are whole-number literals.
        for (double x : {24.0, 50.0, 76.0}) gem(x, x == 50 ? 76 : 66, 7);
    } else if (noun == "Book") {
        draw_icon(cr, "book", 50, 50, 90);
        cairo_new_path(cr);
        // At size 90 the icon's star is centred near x = 46.4 with points about 16 long, so this
        // disc of radius 10 colours its heart and leaves the tips showing.
        cairo_arc(cr, 46, 50, 10, 0, 2 * M_PI);
        set_rgb(cr, c);
        cairo_fill(cr);
    } else if (noun == "Mirror") {
        cairo_new_path(cr);
        ellipse(cr, 50, 38, 26, 30);
        shade_and_ink(cr, gold, 8, 68, 3);
        ellipse(cr, 50, 38, 19, 23);
        fill_radial(cr, pal::white, c, 44, 30, 26);
        outline(cr, 2);
        rounded_rect(cr, 45, 66, 10, 26, 4);
        shade_and_ink(cr, gold, 66, 92, 3);
    } else if (noun == "Powder" || noun == "Soil" || noun == "Sand") {
        Rgb pile = noun == "Soil" ? hex(0x795548) : noun == "Sand" ? hex(0xe6c27a) : c;
        if (noun == "Powder") {
            cairo_new_path(cr);
            cairo_move_to(cr, 34, 30);
            cairo_curve_to(cr, 8, 50, 14, 88, 50, 88);
            cairo_curve_to(cr, 86, 88, 92, 50, 66, 30);
            cairo_close_path(cr);
            shade_and_ink(cr, hex(0xd7ccc8), 30, 88, 3);
            rounded_rect(cr, 34, 22, 32, 10, 4);
            shade_and_ink(cr, c, 22, 32, 3);
        } else {
            cairo_new_path(cr);
            cairo_move_to(cr, 10, 84);
            cairo_curve_to(cr, 24, 30, 76, 30, 90, 84);
            cairo_close_path(cr);
            shade_and_ink(cr, pile, 40, 84, 3);
        }
        for (int i = 0; i < 6; ++i) {
            cairo_new_path(cr);
            // Six sparks run from x = 24 to 79 and alternate between y = 20 and 30. They follow
            // the heap or pouch so that they lie on top of it.
            star(cr, 24 + i * 11, 20 + (i % 2) * 10, 5, 2, 4);
            set_rgb(cr, lighter(c, 0.5));
            cairo_fill(cr);
        }
    } else if (noun == "Seed" || noun == "Fruit") {
        cairo_new_path(cr);
        ellipse(cr, 50, 58, 28, noun == "Seed" ? 32 : 28);
        fill_radial(cr, lighter(c, 0.5), darker(c, 0.2), 40, 46, 36);
        outline(cr, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 30);
        cairo_curve_to(cr, 56, 14, 72, 12, 78, 18);
        cairo_curve_to(cr, 70, 28, 58, 30, 50, 30);
        shade_and_ink(cr, hex(0x66bb6a), 12, 30, 2.5);
    } else if (noun == "Gloves") {
        rounded_rect(cr, 24, 24, 46, 50, 14);
        shade_and_ink(cr, c, 24, 74, 3);
        rounded_rect(cr, 62, 40, 20, 14, 7);
        shade_and_ink(cr, c, 40, 54, 3);
        rounded_rect(cr, 22, 68, 50, 18, 5);
        shade_and_ink(cr, gold, 68, 86, 3);
    } else if (noun == "Horn") {
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 30);
        cairo_curve_to(cr, 40, 28, 70, 40, 84, 86);
        cairo_curve_to(cr, 60, 62, 34, 50, 16, 50);
        cairo_close_path(cr);
        shade_and_ink(cr, hex(0xfff3e0), 28, 86, 3);
        ellipse(cr, 16, 40, 6, 11);
        shade_and_ink(cr, c, 29, 51, 3);
    } else if (noun == "Necklace") {
        cairo_new_path(cr);
        cairo_arc(cr, 50, 30, 30, 0.1, M_PI - 0.1);
        outline(cr, 4, gold);
        for (int i = 0; i < 7; ++i) {
            // Seven beads are spread evenly from 0.25 to pi - 0.25 radians on the chain's own
            // circle. The fourth falls at pi / 2, which is (50, 60), and the pendant drawn
            // afterwards covers it.
            double a = 0.25 + i * (M_PI - 0.5) / 6;
            cairo_new_path(cr);
            cairo_arc(cr, 50 + 30 * std::cos(a), 30 + 30 * std::sin(a), 4, 0, 2 * M_PI);
            shade_and_ink(cr, gold, 0, 100, 1.5);
        }
        gem(50, 72, 16);
    } else if (noun == "Boots") {
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 14);
        cairo_line_to(cr, 58, 14);
        cairo_line_to(cr, 58, 60);
        cairo_curve_to(cr, 80, 62, 90, 70, 88, 84);
        cairo_line_to(cr, 28, 84);
        cairo_close_path(cr);
        shade_and_ink(cr, c, 14, 84, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 26);
        cairo_curve_to(cr, 10, 20, 8, 36, 14, 40);
        cairo_curve_to(cr, 20, 34, 26, 34, 30, 36);
        shade_and_ink(cr, pal::white, 20, 40, 2);
    } else if (noun == "Wings") {
        for (double sd : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 50, 60);
            // Multiplying the x offsets by sd mirrors one wing about x = 50. The round piece drawn
            // after the loop hides the place where the two meet.
            cairo_curve_to(cr, 50 + sd * 10, 20, 50 + sd * 40, 10, 50 + sd * 44, 24);
            cairo_curve_to(cr, 50 + sd * 40, 44, 50 + sd * 30, 64, 50, 60);
            shade_and_ink(cr, pal::white, 10, 64, 3);
        }
        cairo_new_path(cr);
        cairo_arc(cr, 50, 62, 8, 0, 2 * M_PI);
        shade_and_ink(cr, c, 54, 70, 2.5);
    } else if (noun == "Cogwheel") {
        cairo_new_path(cr);
        for (int i = 0; i < 40; ++i) {
            double a = i * 2 * M_PI / 40;
            // The same pattern as in cog, two points out and two in, but 40 points give ten teeth
            // here.
            double r = (i % 4 < 2) ? 40 : 31;
            cairo_line_to(cr, 50 + r * std::cos(a), 50 + r * std::sin(a));
        }
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 50, 50, 12, 2 * M_PI, 0);
        shade_and_ink(cr, c, 10, 90, 3);
    } else if (noun == "Potion") {
        cairo_new_path(cr);
        // The arc leaves 54 degrees open at the top. The next two lines continue from its left end
        // up to the neck, and closing the path brings the right side down to where the arc began.
        cairo_arc(cr, 50, 62, 28, -M_PI * 0.35, M_PI * 1.35);
        cairo_line_to(cr, 42, 22);
        cairo_line_to(cr, 58, 22);
        cairo_close_path(cr);
        shade_and_ink(cr, hex(0xe3f2fd), 22, 90, 3);
        cairo_new_path(cr);
        // The lower half circle, closed by a straight line, gives the liquid a level surface at y
        // = 64. Its radius of 22 against the bottle's 28 keeps a rim of glass visible.
        cairo_arc(cr, 50, 64, 22, 0, M_PI);
        cairo_close_path(cr);
        set_rgb(cr, c);
        cairo_fill(cr);
        rounded_rect(cr, 40, 10, 20, 14, 4);
        shade_and_ink(cr, pal::wood, 10, 24, 3);
        sheen(cr, 40, 50, 8, 12, 0.6);
    } else if (noun == "Sandglass") {
        rounded_rect(cr, 24, 10, 52, 10, 3);
        shade_and_ink(cr, pal::wood, 10, 20, 3);
        rounded_rect(cr, 24, 80, 52, 10, 3);
        shade_and_ink(cr, pal::wood, 80, 90, 3);
        // Six points trace both bulbs as one shape, pinched to 4 units at y = 50.
        polygon(cr, {{30, 20}, {70, 20}, {52, 50}, {70, 80}, {30, 80}, {48, 50}});
        shade_and_ink(cr, hex(0xe3f2fd), 20, 80, 3);
        polygon(cr, {{36, 78}, {64, 78}, {50, 62}});
        set_rgb(cr, c);
        cairo_fill(cr);
    } else if (noun == "Torch") {
        polygon(cr, {{42, 40}, {58, 40}, {54, 92}, {46, 92}});
        shade_and_ink(cr, pal::wood, 40, 92, 3);
        // The flame's base is set at 44, four units below the top of the handle, so the fire
        // overlaps the wood instead of floating above it.
        draw_flame(cr, 50, 44, 36, 40, 1.0);
    } else if (noun == "Tunic") {
        polygon(cr, {{34, 14},
                     {66, 14},
                     {90, 32},
                     {80, 46},
                     {70, 40},
                     {70, 88},
                     {30, 88},
                     {30, 40},
                     {20, 46},
                     {10, 32}});
        shade_and_ink(cr, c, 14, 88, 3);
        rounded_rect(cr, 30, 56, 40, 8, 2);
        shade_and_ink(cr, gold, 56, 64, 2);
    } else if (noun == "Chalk" || noun == "Ruler") {
        cairo_save(cr);
        // Both sticks are laid out flat around (0, 0) and then tilted by about 40 degrees. The
        // save and restore around them confine the rotation to this branch.
        cairo_translate(cr, 50, 50);
        cairo_rotate(cr, -0.7);
        if (noun == "Chalk") {
            rounded_rect(cr, -36, -10, 72, 20, 6);
            shade_and_ink(cr, pal::white, -10, 10, 3);
            rounded_rect(cr, 10, -10, 26, 20, 6);
            shade_and_ink(cr, c, -10, 10, 3);
        } else {
            rounded_rect(cr, -42, -12, 84, 24, 3);
            shade_and_ink(cr, hex(0xf0d9a8), -12, 12, 3);
            for (int i = -36; i <= 36; i += 8) {
                cairo_move_to(cr, i, -12);
                cairo_line_to(cr, i, i % 16 == 0 ? 2 : -4);
            }
            outline(cr, 2, darker(c, 0.3));
        }
        cairo_restore(cr);
    } else if (noun == "Glasses") {
        for (double x : {30.0, 70.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, x, 52, 17, 0, 2 * M_PI);
            fill_radial(cr, pal::white, lighter(c, 0.4), x - 5, 46, 20);
            outline(cr, 4.5, gold);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, 46, 50);
        cairo_curve_to(cr, 48, 44, 52, 44, 54, 50);
        outline(cr, 4, gold);
    } else {
        gem(50, 50, 34);
    }
}

void amulet(cairo_t* cr, E e) {
    int kind = param<int>(e.params, "kind", 0);
    // A missing noun gives the gem shape and a missing kind the first colour, so an entry without
    // parameters still yields a picture.
    std::string noun = param<std::string>(e.params, "noun", "Gem");
    double s = e.width / 100.0;
    cairo_scale(cr, s, s);
    Rgb c = kind_colour(kind);
    // every amulet sits on a disc of its kind's colour, so a row of the grid reads as one set
    cairo_arc(cr, 50, 50, 46, 0, 2 * M_PI);
    fill_radial(cr, lighter(c, 0.55), darker(c, 0.25), 40, 36, 56);
    outline(cr, 3);
    cairo_save(cr);
    cairo_translate(cr, 50, 50);
    // The shape is shrunk about the centre of the box so that it fits on the disc: an edge at 10
    // moves to 18 and one at 90 to 82.
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -50, -50);
    // The shape gets a lighter tone of the same colour so that it stands out from the disc behind
    // it.
    amulet_shape(cr, noun, lighter(c, 0.15));
    cairo_restore(cr);
}

}  // namespace

void add_item_painters(Painters& p) {
    // The keys are the names by which these painters are looked up, so renaming one here means
    // renaming it wherever pictures ask for it.
    p.pictures["weapon"] = weapon;
    p.pictures["shield"] = shield;
    p.pictures["amulet"] = amulet;
}

}  // namespace assetgen
