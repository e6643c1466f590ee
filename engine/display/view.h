#pragma once

#include "engine/core/geometry.h"

namespace eng {

inline constexpr Size kDesignSize{640, 1136};

enum class ResolutionPolicy {
    ShowAll,     // the whole design fits the frame; letter-boxed, aspect kept
    FixedWidth,  // the design width fills the frame; the visible height follows the frame's aspect
};

// How design units map onto a frame of pixels.
struct View {
    int frame_width = 640;
    int frame_height = 1136;
    ResolutionPolicy policy = ResolutionPolicy::ShowAll;
    Size design = kDesignSize;
    float scale = 1;         // frame pixels per design unit
    Vec2 viewport_offset{};  // frame pixels from the top-left to the drawn area
    Size visible_size{};     // W, H in design units
    Vec2 visible_origin{};   // design units

    // A point of the frame (pixels from the top-left corner) in design units (y up).
    Vec2 frame_to_design(float px, float py) const;
    // A design point in frame pixels (from the top-left).
    Vec2 design_to_frame(Vec2 p) const;
    // Whether a design point lies in the drawn area rather than on the letterbox bars.
    bool shows(Vec2 p) const;
};

View make_view(int frame_width, int frame_height, ResolutionPolicy policy,
               Size design = kDesignSize);

}  // namespace eng
