#pragma once

#include <string>

struct SDL_Surface;

namespace eng {

// Encodes the surface as a PNG file at path through a ReplacingFile, so a link at path is never
// followed. false with a reason in *error.
bool write_surface_png(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace eng
