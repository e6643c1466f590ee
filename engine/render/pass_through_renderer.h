#pragma once

#include <string>

#include "engine/render/renderer.h"

namespace eng {

// Passes every call through to an inner renderer, so a wrapper that adds something to the frame
// overrides only the calls it changes. The view of the frame in progress is kept for drawing over
// it before the frame ends.
class PassThroughRenderer : public Renderer {
  public:
    explicit PassThroughRenderer(Renderer& inner) : inner_(inner) {}

    bool draws() const override { return inner_.draws(); }
    void begin_frame(const View& view, Color3 clear) override {
        view_ = view;
        inner_.begin_frame(view, clear);
    }
    float pixel_scale() const override { return inner_.pixel_scale(); }
    void draw_image(const ImageRef& image, Rect src, const Affine& to_world, Size local_size,
                    Color3 tint, float opacity, bool flip_x) override {
        inner_.draw_image(image, src, to_world, local_size, tint, opacity, flip_x);
    }
    void fill_rect(const Affine& to_world, Size local_size, Color3 color, float opacity) override {
        inner_.fill_rect(to_world, local_size, color, opacity);
    }
    void push_clip(Rect world_rect) override { inner_.push_clip(world_rect); }
    void pop_clip() override { inner_.pop_clip(); }
    void push_frame_clip() override { inner_.push_frame_clip(); }
    void end_frame() override { inner_.end_frame(); }
    bool save_png(const std::string& path, std::string* error) override {
        return inner_.save_png(path, error);
    }

  protected:
    Renderer& inner() { return inner_; }
    const View& view() const { return view_; }

  private:
    Renderer& inner_;
    View view_{};
};

}  // namespace eng
