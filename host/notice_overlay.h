#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace eng {
class Label;
}

namespace skr {

// Wraps a renderer to draw a short line of the host's own over the finished frame for a few
// seconds (something the desktop could not do for the player, such as opening a web page).
class NoticeOverlayRenderer : public eng::Renderer {
  public:
    static constexpr double kShowSeconds = 4;

    explicit NoticeOverlayRenderer(eng::Renderer& inner);
    ~NoticeOverlayRenderer() override;

    void show(const std::string& text);
    void advance(double seconds);  // real time passing; the line goes when its time is up
    bool showing() const { return seconds_left_ > 0; }
    const std::string& text() const { return text_; }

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
    std::string text_;
    double seconds_left_ = 0;
    std::shared_ptr<eng::Label> label_;
};

}  // namespace skr
