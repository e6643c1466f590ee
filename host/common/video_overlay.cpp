/*
 * Covers the finished scene with a dark fill and two labels while seconds remain, then lets the
 * base class end the frame.
 */
#include "host/common/video_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/label.h"

namespace skr {
namespace {
constexpr const char* kFont = "fonts/brisak_bold.ttf";
}  // namespace

VideoOverlayRenderer::VideoOverlayRenderer(eng::Renderer& inner) : PassThroughRenderer(inner) {}
VideoOverlayRenderer::~VideoOverlayRenderer() = default;

void VideoOverlayRenderer::end_frame() {
    if (seconds_left_ > 0) {
        // Both labels are made on the first frame that shows a video and reused afterwards.
        if (!title_) {
            title_ = eng::Label::create("VIDEO", kFont, 48);
            countdown_ = eng::Label::create("", kFont, 96);
        }
        const eng::Vec2 o = view().visible_origin;
        const eng::Size s = view().visible_size;
        eng::Affine at;
        at.tx = o.x;
        at.ty = o.y;
        inner().fill_rect(at, s, {12, 12, 24}, 1.0f);
        title_->set_position(o.x + s.width * 0.5f, o.y + s.height * 0.6f);
        // Rounding up keeps the count above zero until the time is gone: 4.2 shows 5 and 0.3 shows
        // 1.
        countdown_->set_text(std::to_string(static_cast<int>(std::ceil(seconds_left_))));
        countdown_->set_position(o.x + s.width * 0.5f, o.y + s.height * 0.45f);
        title_->visit(inner(), eng::Affine{}, 1.0f);
        countdown_->visit(inner(), eng::Affine{}, 1.0f);
    }
    PassThroughRenderer::end_frame();
}

}  // namespace skr
