#pragma once
// Pictures painted on a larger canvas and cut to what was drawn: creatures stand where their
// picture's edges are, so the game can place things from the picture's size alone.

#include <cairo.h>

#include <optional>

#include "manifest.hpp"

namespace assetgen {

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;  // top-left corner, y down
};

// The smallest box holding every pixel at least this opaque, or nothing for an empty surface.
std::optional<PixelBox> drawn_bounds(cairo_surface_t* surface, int min_alpha = 8);

// The entry's "canvas" [w, h] and "crop" [x, y] fields, when it has them: the painter draws at
// canvas size and the picture is the entry's width x height cut at crop.
struct CanvasCrop {
    int canvas_width = 0, canvas_height = 0;
    PixelBox cut;
};
std::optional<CanvasCrop> canvas_crop_of(const PictureEntry& entry);

// A new surface holding `cut` of `surface`. Throws when something drawn lies outside the cut,
// which means the manifest's crop no longer matches its painter.
cairo_surface_t* cut_to(cairo_surface_t* surface, const PixelBox& cut, const std::string& name);

}  // namespace assetgen
