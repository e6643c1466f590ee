#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/display/view.h"
#include "engine/render/image.h"

namespace eng {

// Draws one frame. Coordinates passed in are world design units plus the node's transform; the
// renderer maps them to frame pixels with the View given to begin_frame. Three kinds exist: a
// window (SDL2 renderer), an off-screen surface (SDL2 software renderer; screenshots without a
// display) and none (NullRenderer: draws() is false and nodes skip all drawing work).
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual bool draws() const = 0;
    virtual void begin_frame(const View& view, Color3 clear = kBlack) = 0;
    // Frame pixels per design unit of the frame being drawn (text is rasterised at that size).
    virtual float pixel_scale() const { return 1; }
    // Draws the src rectangle (image pixels, origin top-left) of the image onto the node-local
    // rectangle (0,0)..local_size mapped to the world by to_world.
    virtual void draw_image(const ImageRef& image, Rect src, const Affine& to_world,
                            Size local_size, Color3 tint, float opacity, bool flip_x = false) = 0;
    virtual void fill_rect(const Affine& to_world, Size local_size, Color3 color,
                           float opacity) = 0;
    // Clips drawing to a world-space rectangle until the matching pop (nesting intersects).
    virtual void push_clip(Rect world_rect) = 0;
    virtual void pop_clip() = 0;
    // Lets drawing reach the whole frame, the letter-box bars too, until the matching pop_clip.
    // A renderer that keeps no bars needs nothing more than an ordinary clip.
    virtual void push_frame_clip() { push_clip({-1e9f, -1e9f, 2e9f, 2e9f}); }
    virtual void end_frame() = 0;
    // Writes the last finished frame as a PNG of the frame's size.
    virtual bool save_png(const std::string& path, std::string* error = nullptr) = 0;
};

class NullRenderer : public Renderer {
  public:
    bool draws() const override { return false; }
    void begin_frame(const View&, Color3) override {}
    void draw_image(const ImageRef&, Rect, const Affine&, Size, Color3, float, bool) override {}
    void fill_rect(const Affine&, Size, Color3, float) override {}
    void push_clip(Rect) override {}
    void pop_clip() override {}
    void end_frame() override {}
    bool save_png(const std::string&, std::string* error) override {
        if (error) *error = "nothing is drawn in this mode";
        return false;
    }
};

}  // namespace eng
