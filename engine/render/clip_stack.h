#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/display/frame_mapping.h"
#include "engine/display/view.h"

namespace eng {

// A renderer's nested clips in frame pixels. The frame's drawn area is the bottom clip, so the
// letter-box bars stay untouched, and each pushed clip lies inside the one before it. Empty until
// the first frame starts.
class ClipStack {
  public:
    // Begins a frame: the part of the frame_width x frame_height frame the view shows.
    void start(const Affine& to_frame, const View& view, int frame_width, int frame_height);
    void push(const Affine& to_frame, Rect world_rect);
    // The whole frame, bars and all, whatever the clip in force; pop() ends it.
    void push_whole_frame() { clips_.push_back(frame_); }
    // The frame's own clip stays; an unmatched pop is ignored.
    void pop();

    bool empty() const { return clips_.empty(); }
    const PixelRect& top() const { return clips_.back(); }
    // True when the clip in force lets nothing through.
    bool hides_all() const { return !clips_.empty() && clips_.back().empty(); }
    // The part of `area` the clip in force lets through.
    PixelRect limit(const PixelRect& area) const {
        return clips_.empty() ? area : intersect(area, clips_.back());
    }

  private:
    std::vector<PixelRect> clips_;
    PixelRect frame_;
};

}  // namespace eng
