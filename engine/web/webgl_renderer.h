#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/clip_stack.h"
#include "engine/render/renderer.h"
#include "engine/sdl/frame_mapping.h"

namespace eng {

// Draws into the page's canvas with WebGL (the JS side batches the quads). Pictures become
// textures keyed by the picture they came from, freed once nothing holds the picture, like the
// desktop's texture cache. The frame is the canvas's pixel size.
class WebGlRenderer : public Renderer {
  public:
    // nullptr with *error when the page offers no WebGL.
    static std::unique_ptr<WebGlRenderer> for_canvas(std::string* error = nullptr);
    // A w x h frame of its own (render targets); nullptr with *error when it cannot be made.
    // Needs for_canvas to have succeeded first.
    static std::unique_ptr<WebGlRenderer> offscreen(int width, int height,
                                                    std::string* error = nullptr);
    ~WebGlRenderer() override;

    int frame_width() const;
    int frame_height() const;

    bool draws() const override { return true; }
    void begin_frame(const View& view, Color3 clear = kBlack) override;
    float pixel_scale() const override { return frame_scale_; }
    void draw_image(const ImageRef& image, Rect src, const Affine& to_world, Size local_size,
                    Color3 tint, float opacity, bool flip_x = false) override;
    void fill_rect(const Affine& to_world, Size local_size, Color3 color, float opacity) override;
    void push_clip(Rect world_rect) override;
    void pop_clip() override;
    void push_frame_clip() override;
    void end_frame() override;
    // Reads the canvas back (the last finished frame) and writes it as a PNG.
    bool save_png(const std::string& path, std::string* error = nullptr) override;
    bool read_pixels(Image* out);

  private:
    explicit WebGlRenderer(int target) : target_(target) {}
    struct Texture {
        std::weak_ptr<const Image> image;
        int id = 0;
    };
    int texture_for(const ImageRef& image);
    void drop_unused();
    void apply_clip();
    void quad(int texture, const Affine& to_frame, Vec2 from, Vec2 to, float u0, float v_top,
              float u1, float v_bottom, Color3 color, float opacity);

    int target_ = 0;
    Affine to_frame_{};
    float frame_scale_ = 1;
    ClipStack clips_;
    std::unordered_map<const Image*, Texture> textures_;
};

}  // namespace eng
