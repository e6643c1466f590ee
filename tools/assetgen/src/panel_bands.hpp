#pragma once
// The bands of a popup panel: the framed fields the game writes its texts onto. The manifest
// gives them in the game's panel coordinates (x from the left, y up from the bottom edge), the
// same coordinates the scene dump uses, so a test can check every text against them.

#include <string>
#include <vector>

#include "manifest.hpp"

namespace assetgen {

struct PanelBand {
    std::string name;
    std::string style;  // "header" (navy, gold trim) or "field" (dark inset)
    double x = 0, y = 0, width = 0, height = 0;
    double top_in(double picture_height) const { return picture_height - y - height; }
};

// Throws when a band is malformed or reaches outside the picture.
std::vector<PanelBand> bands_of(const PictureEntry& entry);

}  // namespace assetgen
