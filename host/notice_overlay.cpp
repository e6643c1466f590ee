/*
 * Draws a translucent band with one centred line of text through the wrapped renderer just before
 * the frame is closed, so it lies over what was drawn earlier. Showing a text restarts a
 * countdown, advancing time runs it down to zero, and the band appears only while some is left.
 * The view kept at the start of the frame places it.
 */
#include "host/notice_overlay.h"

#include <algorithm>

#include "engine/core/label.h"

namespace skr {
namespace {
constexpr const char* kFont = "fonts/brisak_bold.ttf";
constexpr float kFontSize = 24;
constexpr float kBandHeight = 56;
}  // namespace

NoticeOverlayRenderer::NoticeOverlayRenderer(eng::Renderer& inner) : inner_(inner) {}
NoticeOverlayRenderer::~NoticeOverlayRenderer() = default;

void NoticeOverlayRenderer::show(const std::string& text) {
    text_ = text;
    seconds_left_ = kShowSeconds;
}

void NoticeOverlayRenderer::advance(double seconds) {
    seconds_left_ = std::max(0.0, seconds_left_ - seconds);
}

void NoticeOverlayRenderer::begin_frame(const eng::View& view, eng::Color3 clear) {
    view_ = view;
    inner_.begin_frame(view, clear);
}

void NoticeOverlayRenderer::end_frame() {
    if (seconds_left_ > 0) {
        // Built on the first frame that shows a notice, then reused with new text.
        if (!label_) label_ = eng::Label::create("", kFont, kFontSize);
        const eng::Vec2 o = view_.visible_origin;
        const eng::Size s = view_.visible_size;
        // With a visible height of 1000 from 0, the middle is at 720 and the band starts at 692.
        const float middle = o.y + s.height * 0.72f;
        eng::Affine band;
        band.tx = o.x;
        band.ty = middle - kBandHeight * 0.5f;
        inner_.fill_rect(band, {s.width, kBandHeight}, {12, 12, 24}, 0.85f);
        label_->set_text(text_);
        label_->set_position(o.x + s.width * 0.5f, middle);
        label_->visit(inner_, eng::Affine{}, 1.0f);
    }
    inner_.end_frame();
}

}  // namespace skr
