#pragma once

#include <string>

struct SDL_Surface;

namespace eng {

// Encodes the surface as a PNG file at path through an OutputFile (its rule says what a name may
// be and when an old file is replaced). false with a reason in *error.
bool write_surface_png(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace eng
