#pragma once

#include <memory>
#include <string>

#include "engine/render/pass_through_renderer.h"

namespace eng {
class Label;
}

namespace skr {

// Wraps a renderer to draw a short line of the host's own over the finished frame for a few
// seconds (something the desktop could not do for the player, such as opening a web page).
class NoticeOverlayRenderer : public eng::PassThroughRenderer {
  public:
    static constexpr double kShowSeconds = 4;

    explicit NoticeOverlayRenderer(eng::Renderer& inner);
    ~NoticeOverlayRenderer() override;

    void show(const std::string& text);
    void advance(double seconds);  // real time passing; the line goes when its time is up
    bool showing() const { return seconds_left_ > 0; }
    const std::string& text() const { return text_; }

    void end_frame() override;

  private:
    std::string text_;
    double seconds_left_ = 0;
    std::shared_ptr<eng::Label> label_;
};

}  // namespace skr
