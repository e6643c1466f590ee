#pragma once
// One PNG showing many assets side by side, to judge whether they look like one game.

#include <string>

#include "manifest.hpp"

namespace assetgen {

// Renders every picture whose painter is in `painters_csv` (comma separated; empty = monsters and
// buttons) into a labelled grid and writes it to path.
void write_contact_sheet(const Manifest& manifest, const std::string& path,
                         const std::string& painters_csv);

}  // namespace assetgen
