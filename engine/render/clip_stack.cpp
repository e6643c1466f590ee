/*
 * Cuts each pushed world rectangle by the clip beneath it, so that the top entry alone tells what
 * may be drawn.
 */
#include "engine/render/clip_stack.h"

namespace eng {

void ClipStack::start(const Affine& to_frame, const View& view, int frame_width, int frame_height) {
    frame_ = {0, 0, frame_width, frame_height};
    PixelRect drawn = frame_;
    // A view without a visible size leaves the whole frame drawable.
    if (view.visible_size.width > 0 && view.visible_size.height > 0) {
        Vec2 far{view.visible_origin.x + view.visible_size.width,
                 view.visible_origin.y + view.visible_size.height};
        drawn = intersect(drawn, pixel_bounds(to_frame, view.visible_origin, far));
    }
    clips_.assign(1, drawn);
}

void ClipStack::push(const Affine& to_frame, Rect world_rect) {
    PixelRect r = pixel_bounds(to_frame, {world_rect.x, world_rect.y},
                               {world_rect.x + world_rect.width, world_rect.y + world_rect.height});
    // A rectangle without area becomes an empty clip but is still pushed, so its pop stays
    // matched.
    if (world_rect.width <= 0 || world_rect.height <= 0) r = {r.x, r.y, 0, 0};
    if (!clips_.empty()) r = intersect(clips_.back(), r);
    clips_.push_back(r);
}

void ClipStack::pop() {
    if (clips_.size() > 1) clips_.pop_back();
}

}  // namespace eng
