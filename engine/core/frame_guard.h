#pragma once

#include <memory>

namespace eng {

class Node;

// While a guard is alive (a frame step, an input event, an action pass), nodes taken out of the
// tree are parked instead of destroyed, so callbacks that remove their own node, or the node whose
// callback is running, never pull the object out from under the caller. The last guard to close
// releases them.
class FrameGuard {
  public:
    FrameGuard();
    ~FrameGuard();
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

    static bool active();
    // Keeps `node` alive until the outermost guard closes (released at once when none is open).
    static void park(std::shared_ptr<Node> node);
};

}  // namespace eng
