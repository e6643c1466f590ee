#pragma once
// The registry of painters: each manifest entry names the painter that draws or synthesises it.

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "manifest.hpp"

namespace assetgen {

// Draws one picture onto a cleared ARGB canvas of the entry's size; throws on bad parameters.
using PicturePainter = std::function<void(cairo_t*, const PictureEntry&)>;
// Produces mono samples at the given rate; throws on bad parameters.
using SoundPainter = std::function<std::vector<float>(const SoundEntry&, int rate)>;

struct Painters {
    std::map<std::string, PicturePainter> pictures;
    std::map<std::string, SoundPainter> sounds;
};

// Every painter of the pack, registered by the files that define them.
const Painters& all_painters();

void add_ui_painters(Painters& p);
void add_popup_painters(Painters& p);
void add_bar_painters(Painters& p);
void add_item_painters(Painters& p);
void add_effect_painters(Painters& p);
void add_monster_painters(Painters& p);
void add_scene_painters(Painters& p);
void add_sound_painters(Painters& p);
void add_app_icon_painters(Painters& p);
// The program's icon as an SVG of `size` units square, drawn as the PNG icons are.
void write_app_icon_svg(const std::string& path, int size);

}  // namespace assetgen
