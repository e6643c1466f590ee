/*
 * Reads the optional "bands" list of a picture entry into PanelBand values, in manifest order, and
 * throws on the first bad one.
 */
#include "panel_bands.hpp"

#include <stdexcept>

namespace assetgen {

std::vector<PanelBand> bands_of(const PictureEntry& entry) {
    std::vector<PanelBand> bands;
    auto list = entry.params.find("bands");
    if (list == entry.params.end()) return bands;
    for (const auto& b : *list) {
        PanelBand band{b.value("name", ""), b.value("style", "field"), b.value("x", 0.0),
                       b.value("y", 0.0),   b.value("width", 0.0),     b.value("height", 0.0)};
        // A missing size defaults to 0 and fails here. Touching the edge passes: x 20 plus width
        // 280 fits a 300 wide picture.
        if (band.width <= 0 || band.height <= 0 || band.x < 0 || band.y < 0 ||
            band.x + band.width > entry.width || band.y + band.height > entry.height)
            throw std::runtime_error("band \"" + band.name + "\" is empty or outside the picture");
        if (band.style != "header" && band.style != "field")
            throw std::runtime_error("band \"" + band.name + "\" has an unknown style");
        bands.push_back(band);
    }
    return bands;
}

}  // namespace assetgen
