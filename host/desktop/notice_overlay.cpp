/*
 * Draws a dark band with one centred line of text while a countdown runs. show() starts the
 * countdown, advance() runs it down, and end_frame() draws through the wrapped renderer before it
 * ends the frame, so the line lies over what was drawn earlier.
 */
#include "host/desktop/notice_overlay.h"

#include <algorithm>

#include "engine/core/label.h"

namespace skr {
namespace {
constexpr const char* kFont = "fonts/brisak_bold.ttf";
constexpr float kFontSize = 24;
constexpr float kBandHeight = 56;
}  // namespace

NoticeOverlayRenderer::NoticeOverlayRenderer(eng::Renderer& inner) : PassThroughRenderer(inner) {}
NoticeOverlayRenderer::~NoticeOverlayRenderer() = default;

void NoticeOverlayRenderer::show(const std::string& text) {
    // A new notice replaces the current one and gets the full time again.
    text_ = text;
    seconds_left_ = kShowSeconds;
}

void NoticeOverlayRenderer::advance(double seconds) {
    seconds_left_ = std::max(0.0, seconds_left_ - seconds);
}

void NoticeOverlayRenderer::end_frame() {
    if (seconds_left_ > 0) {
        if (!label_) label_ = eng::Label::create("", kFont, kFontSize);
        const eng::Vec2 o = view().visible_origin;
        const eng::Size s = view().visible_size;
        const float middle = o.y + s.height * 0.72f;
        eng::Affine band;
        band.tx = o.x;
        // With origin 0 and height 960, middle is 691.2 and the band starts at 663.2.
        band.ty = middle - kBandHeight * 0.5f;
        inner().fill_rect(band, {s.width, kBandHeight}, {12, 12, 24}, 0.85f);
        label_->set_text(text_);
        label_->set_position(o.x + s.width * 0.5f, middle);
        label_->visit(inner(), eng::Affine{}, 1.0f);
    }
    PassThroughRenderer::end_frame();
}

}  // namespace skr
