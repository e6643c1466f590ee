/*
 * Fits a design area into a pixel frame and converts points both ways. make_view sets the scale,
 * offset and visible size that both conversions read. The two are inverses, so a change to one
 * needs the same change in the other.
 */
#include "engine/display/view.h"

#include <algorithm>

namespace eng {

View make_view(int frame_width, int frame_height, ResolutionPolicy policy, Size design) {
    View v;
    v.frame_width = frame_width;
    v.frame_height = frame_height;
    v.policy = policy;
    v.design = design;
    const float fw = static_cast<float>(frame_width);
    const float fh = static_cast<float>(frame_height);
    // A degenerate size keeps scale at 1, so frame_to_design never divides by zero here.
    if (design.width <= 0 || design.height <= 0 || fw <= 0 || fh <= 0) {
        v.scale = 1;
        v.visible_size = design;
        return v;
    }
    if (policy == ResolutionPolicy::ShowAll) {
        v.scale = std::min(fw / design.width, fh / design.height);
        v.viewport_offset = {(fw - design.width * v.scale) / 2, (fh - design.height * v.scale) / 2};
        v.visible_size = design;
    } else {
        v.scale = fw / design.width;
        v.viewport_offset = {0, 0};
        // A 1280 x 1920 frame with a 640 x 1136 design gives scale 2 and a visible height of 960.
        v.visible_size = {design.width, fh / v.scale};
    }
    v.visible_origin = {0, 0};
    return v;
}

Vec2 View::frame_to_design(float px, float py) const {
    return {visible_origin.x + (px - viewport_offset.x) / scale,
            visible_origin.y + visible_size.height - (py - viewport_offset.y) / scale};
}

// Turns y over: the visible top edge lands at viewport_offset.y.
Vec2 View::design_to_frame(Vec2 p) const {
    return {viewport_offset.x + (p.x - visible_origin.x) * scale,
            viewport_offset.y + (visible_origin.y + visible_size.height - p.y) * scale};
}

bool View::shows(Vec2 p) const {
    return p.x >= visible_origin.x && p.x <= visible_origin.x + visible_size.width &&
           p.y >= visible_origin.y && p.y <= visible_origin.y + visible_size.height;
}

}  // namespace eng
