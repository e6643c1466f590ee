#pragma once

#include <map>
#include <string>

#include "engine/core/geometry.h"

namespace eng {
class Node;
}

namespace skr {

// What a player sees of one named thing on screen: where it is (the middle of its box, in design
// units) and whether it is a button that would answer a touch now.
struct SeenNode {
    eng::Vec2 middle{};
    eng::Rect box{};
    bool enabled = true;
    std::string text;
};

// The named nodes visible along their whole ancestry, the way the scene dump lists them. A name
// used more than once keeps the topmost (last drawn).
std::map<std::string, SeenNode> read_scene(eng::Node& root);

}  // namespace skr
