/*
 * Draws the pictures of the chosen painters into a ten-column grid and saves it as one PNG. The
 * manifest is filtered first, because the number of matches fixes the height of the sheet before
 * anything is drawn.
 */
#include "contact_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <vector>

#include "canvas.hpp"
#include "primitives.hpp"

namespace assetgen {

void write_contact_sheet(const Manifest& manifest, const std::string& path,
                         const std::string& painters_csv) {
    std::set<std::string> wanted;
    std::stringstream ss(
        painters_csv.empty()
            ? std::string("monster,chest,button,tab,main_button,close,map_node,spell_card")
            : painters_csv);
    // Names are matched whole and spaces are kept, so the list must have none around its commas.
    for (std::string item; std::getline(ss, item, ',');) wanted.insert(item);
    std::vector<const PictureEntry*> picked;
    for (const auto& p : manifest.pictures)
        if (wanted.count(p.painter) && !param<bool>(p.params, "small", false)) picked.push_back(&p);
    const int cell = 220, label = 18, cols = 10;
    // Rounds up and keeps at least one row: 23 pictures give 32 / 10 = 3 rows, and none give 0,
    // raised to 1.
    int rows = std::max<int>(1, (int(picked.size()) + cols - 1) / cols);
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cell, rows * (cell + label));
    cairo_t* cr = cairo_create(sheet);
    set_rgb(cr, hex(0x3b4a63));
    cairo_paint(cr);
    const Painters& painters = all_painters();
    for (size_t i = 0; i < picked.size(); ++i) {
        const PictureEntry& e = *picked[i];
        double x = double(i % cols) * cell, y = double(i / cols) * (cell + label);
        cairo_surface_t* s = render_picture(e, painters);
        // Shrinks but never enlarges. A 424x212 picture gets k = 0.5 and is drawn 212x106, centred
        // with 4 pixels free at the left and right.
        double k = std::min(1.0, std::min(double(cell - 8) / e.width, double(cell - 8) / e.height));
        cairo_save(cr);
        cairo_translate(cr, x + (cell - e.width * k) / 2, y + (cell - e.height * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
        lettering(cr, e.name, x + cell / 2.0, y + cell + label / 2.0, 12, pal::white, pal::ink, 1,
                  pal::white);
    }
    cairo_destroy(cr);
    save_png(sheet, path);
    cairo_surface_destroy(sheet);
}

}  // namespace assetgen
