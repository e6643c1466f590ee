#pragma once

#include <memory>

#include "engine/render/pass_through_renderer.h"

namespace eng {
class Label;
}

namespace skr {

// Wraps the window's renderer so the stand-in video is drawn over the finished scene, just before
// the frame ends: a full-screen dark picture with "VIDEO" and the seconds left. While no video
// plays it passes everything through untouched.
class VideoOverlayRenderer : public eng::PassThroughRenderer {
  public:
    explicit VideoOverlayRenderer(eng::Renderer& inner);
    ~VideoOverlayRenderer() override;

    // Seconds left of the video on screen; 0 or less hides the overlay.
    void set_seconds_left(double s) { seconds_left_ = s; }

    void end_frame() override;

  private:
    double seconds_left_ = 0;
    std::shared_ptr<eng::Label> title_;
    std::shared_ptr<eng::Label> countdown_;
};

}  // namespace skr
