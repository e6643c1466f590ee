#pragma once

#include <vector>

#include "engine/display/frame_mapping.h"

namespace eng {

// The parts of a frame not yet cleared. Clearing a whole software frame costs as much as a bare
// window's entire frame, while most of it is then overwritten by opaque pictures anyway: so the
// clear waits, each draw first clears only what it lands on, copies that replace every pixel they
// cover take their area off the list, and the frame's end clears what is left.
class PendingClear {
  public:
    void start(const PixelRect& frame) { left_.assign(1, frame); }
    // An exact copy replaced every pixel of `area`.
    void covered(const PixelRect& area);
    // The pending parts under `area`, which must be cleared now; they leave the list.
    std::vector<PixelRect> take_under(const PixelRect& area);
    // Everything still pending.
    std::vector<PixelRect> take_all();
    bool empty() const { return left_.empty(); }

  private:
    std::vector<PixelRect> left_;
};

}  // namespace eng
