// The strip the game cuts every bar from, and the frames it lays over them. Each bar is cut from
// the strip's top-left corner, so a line drawn for one cut would run through the others: the strip
// is only the shaded track, and every bar gets its own frame from the frame sheet. The game tints
// the cuts, so the strip stays grey-scale and fully opaque (the tutorial overlay stretches its
// last row).

#include <cairo.h>

#include <algorithm>

#include "painters.hpp"
#include "primitives.hpp"

namespace assetgen {
namespace {

void fill_row(cairo_t* cr, int y, double x0, double x1, double grey) {
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_rectangle(cr, x0, y, x1 - x0, 1);
    cairo_fill(cr);
}

std::vector<std::pair<int, int>> cuts_of(const PictureEntry& e, const char* key) {
    std::vector<std::pair<int, int>> out;
    for (const auto& cut : e.params.value(key, nlohmann::json::array()))
        out.emplace_back(cut.at(0).get<int>(), cut.at(1).get<int>());
    return out;
}

void bar_strip(cairo_t* cr, const PictureEntry& e) {
    int tallest = 1;
    for (auto [w, h] : cuts_of(e, "cuts")) tallest = std::max(tallest, h);
    for (int y = 0; y < e.height; ++y) {
        // a light upper part and a slightly darker lower part read as a tube at any tint and
        // at any of the cut heights
        const double t = double(std::min(y, tallest - 1)) / std::max(1, tallest - 1);
        const double grey = t < 0.45 ? 1.0 - 0.08 * t : 0.9 - 0.1 * t;
        fill_row(cr, y, 0, e.width, grey);
    }
}

// One frame per bar size, stacked from the top in the order listed: a dark rim with rounded
// corners and a faint inner light along the top, transparent inside.
void bar_frames(cairo_t* cr, const PictureEntry& e) {
    double y = 0;
    for (auto [w, h] : cuts_of(e, "frames")) {
        const double r = std::min(4.0, h / 2.0);
        rounded_rect(cr, 1, y + 1, w - 2, h - 2, r);
        set_rgb(cr, pal::ink);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_rectangle(cr, 3, y + 2.5, w - 6, 1);
        set_rgb(cr, pal::white, 0.35);
        cairo_fill(cr);
        y += h;
    }
}

}  // namespace

void add_bar_painters(Painters& p) {
    p.pictures["bar_strip"] = bar_strip;
    p.pictures["bar_frames"] = bar_frames;
}

}  // namespace assetgen
