#pragma once
// Rendering one manifest picture to a PNG file.

#include <cairo.h>

#include <string>

#include "manifest.hpp"
#include "painters.hpp"

namespace assetgen {

// Draws the entry with its painter, cut to its crop when it has one; the caller owns the returned
// surface. Throws naming the asset
// when the painter is unknown, throws, or leaves cairo in an error state.
cairo_surface_t* render_picture(const PictureEntry& entry, const Painters& painters);

// The painter's whole canvas before any crop: the entry's "canvas" size when it has one.
cairo_surface_t* render_canvas(const PictureEntry& entry, const Painters& painters);

// Writes a surface as PNG, atomically. Throws naming the path on failure.
void save_png(cairo_surface_t* surface, const std::string& path);

}  // namespace assetgen
