#pragma once

#include <functional>

#include "engine/core/geometry.h"

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger (the mouse on the desktop), in world design units.
struct Touch {
    Vec2 location;
    Vec2 start_location;
    int id = 0;  // which finger
};

// Attached to a node with Node::set_touch_listener. The dispatcher offers a new touch to listeners
// topmost-first (reverse drawing order: later siblings and children before their parents), only to
// nodes that are visible along their whole ancestry. The first whose on_began returns true claims
// the touch; it alone gets the moved/ended/cancelled calls, and the touch goes no further.
struct TouchListener {
    std::function<bool(const Touch&)> on_began;
    std::function<void(const Touch&)> on_moved;
    std::function<void(const Touch&)> on_ended;
    std::function<void(const Touch&)> on_cancelled;
    // Offered the touch before anything inside the node, and the dispatcher then offers it to
    // none of the node's descendants: the node forwards it itself (a scroll view does this with
    // InputDispatcher::offer, so it can take a drag over from the buttons inside it).
    bool before_children = false;
};

enum class KeyCode { Back, Other };

}  // namespace eng
