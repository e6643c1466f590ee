#pragma once

#include <optional>

#include "engine/core/geometry.h"

namespace eng {
class Node;
}

namespace skr {

// Design units the content moves per wheel notch: about a shop row.
inline constexpr float kWheelStep = 80;

// A wheel or touchpad scroll of `notches` (above 0: away from the user, so the list moves down
// and its upper part comes into view) at `at` (design units): moves the scroll view a drag
// starting there would move (the topmost one shown under the point that is not paused), by as
// much as a drag of the same length, within its ends. False when there is none under the point.
bool scroll_under(eng::Node& root, eng::Vec2 at, float notches);

// The middle of the topmost list shown that is not paused (design units), where a scroll that
// points nowhere (a controller's stick) goes; none when no list is shown.
std::optional<eng::Vec2> topmost_list_middle(eng::Node& root);

}  // namespace skr
