// The strip the game cuts every bar from. Each cut starts at the strip's top-left corner, so a
// frame line drawn on the last row of each cut height edges that bar, and the rows in between
// shade the track like a rounded tube. The game tints the cuts, so the strip stays grey-scale
// and fully opaque (the tutorial overlay stretches its last row).

#include <cairo.h>

#include <algorithm>

#include "painters.hpp"

namespace assetgen {
namespace {

void fill_row(cairo_t* cr, int y, double x0, double x1, double grey) {
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_rectangle(cr, x0, y, x1 - x0, 1);
    cairo_fill(cr);
}

void bar_strip(cairo_t* cr, const PictureEntry& e) {
    const double w = e.width;
    constexpr double kEdge = 0.16, kSeam = 0.4;
    std::vector<int> bottoms;
    for (const auto& cut : e.params.value("cuts", nlohmann::json::array()))
        bottoms.push_back(cut.at(1).get<int>() - 1);
    const int tallest =
        bottoms.empty() ? e.height : *std::max_element(bottoms.begin(), bottoms.end());
    for (int y = 0; y < e.height; ++y) {
        double grey = 1.0;
        if (y <= tallest) {
            // light upper half, a little darker lower half: reads as a tube at any tint
            const double t = double(y) / std::max(1, tallest);
            grey = t < 0.45 ? 1.0 - 0.1 * t : 0.86 - 0.06 * t;
        }
        if (y == 0 || y == tallest)
            grey = kEdge;
        else if (std::find(bottoms.begin(), bottoms.end(), y) != bottoms.end())
            grey = kSeam;
        fill_row(cr, y, 0, w, grey);
    }
    cairo_set_source_rgb(cr, kEdge, kEdge, kEdge);
    cairo_rectangle(cr, 0, 0, 1, tallest + 1);
    cairo_rectangle(cr, w - 1, 0, 1, tallest + 1);
    cairo_fill(cr);
}

}  // namespace

void add_bar_painters(Painters& p) { p.pictures["bar_strip"] = bar_strip; }

}  // namespace assetgen
