#pragma once

#include <string>

#include "engine/core/geometry.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

namespace skr {

// A label in the growth panels' font, named, anchored and placed, added to `parent` above its
// background (z 1).
eng::Label* add_panel_label(eng::Node& parent, const std::string& name, const std::string& text,
                            float size, eng::Vec2 anchor, eng::Vec2 at);

// Breathes between two scales, half a second each way, for as long as the node lives.
void pulse_forever(eng::Node& node, float high, float low);

}  // namespace skr
