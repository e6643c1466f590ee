#pragma once

#include <memory>

#include "engine/render/renderer.h"

namespace eng {
class Label;
}

namespace skr {

// Wraps the window's renderer so the stand-in video is drawn over the finished scene, just before
// the frame ends: a full-screen dark picture with "VIDEO" and the seconds left. While no video
// plays it passes everything through untouched.
class VideoOverlayRenderer : public eng::Renderer {
  public:
    explicit VideoOverlayRenderer(eng::Renderer& inner);
    ~VideoOverlayRenderer() override;

    // Seconds left of the video on screen; 0 or less hides the overlay.
    void set_seconds_left(double s) { seconds_left_ = s; }

    bool draws() const override { return inner_.draws(); }
    void begin_frame(const eng::View& view, eng::Color3 clear) override;
    void draw_image(const eng::ImageRef& image, eng::Rect src, const eng::Affine& to_world,
                    eng::Size local_size, eng::Color3 tint, float opacity, bool flip_x) override {
        inner_.draw_image(image, src, to_world, local_size, tint, opacity, flip_x);
    }
    void fill_rect(const eng::Affine& to_world, eng::Size local_size, eng::Color3 color,
                   float opacity) override {
        inner_.fill_rect(to_world, local_size, color, opacity);
    }
    void push_clip(eng::Rect world_rect) override { inner_.push_clip(world_rect); }
    void pop_clip() override { inner_.pop_clip(); }
    void end_frame() override;
    bool save_png(const std::string& path, std::string* error) override {
        return inner_.save_png(path, error);
    }

  private:
    eng::Renderer& inner_;
    eng::View view_{};
    double seconds_left_ = 0;
    std::shared_ptr<eng::Label> title_;
    std::shared_ptr<eng::Label> countdown_;
};

}  // namespace skr
