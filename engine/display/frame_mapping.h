#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/display/view.h"

namespace eng {

// The transform from world design units (y up) to frame pixels (y down, from the top-left), the
// same one the View uses for input so that what is drawn is where it is touched.
Affine design_to_frame_affine(const View& view);

// True when a transform only scales and moves (no rotation or skew), so a rectangle stays an
// axis-aligned rectangle on screen.
bool is_axis_aligned(const Affine& m);

// An axis-aligned rectangle in frame pixels.
struct FrameRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// Where the node-local rectangle from..to lands in the frame under an axis-aligned transform, and
// whether the picture has to be mirrored on the way. A picture's top row belongs at the local top
// (largest y), so an ordinary design-to-frame mapping, which turns y over, needs no vertical flip.
struct FramePlacement {
    FrameRect rect;
    bool mirror_x = false;
    bool mirror_y = false;
};
FramePlacement place_axis_aligned(const Affine& to_frame, Vec2 from, Vec2 to);

// The frame pixel rectangle covered by a transformed rectangle, rounded to whole pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};
PixelRect pixel_bounds(const Affine& to_frame, Vec2 from, Vec2 to);
PixelRect intersect(const PixelRect& a, const PixelRect& b);

// One piece of a source interval along one axis. A source interval reaching past the picture is
// cut into up to three pieces: before the picture (its first pixel stretched), inside, and after
// (its last pixel stretched). dst_from/dst_to are the piece's share of the destination, 0..1.
struct SourcePiece {
    int src_from = 0;
    int src_to = 0;  // exclusive
    float dst_from = 0;
    float dst_to = 1;
};
std::vector<SourcePiece> split_source(float start, float length, int picture_length);

}  // namespace eng
