#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/frame_mapping.h"
#include "engine/render/clip_stack.h"
#include "engine/render/renderer.h"

namespace eng {

// Draws into the page's canvas, with WebGL or a 2D canvas (web/lib/draw.js chooses). Pictures
// become textures keyed by the picture they came from, freed once nothing holds the picture, like
// the desktop's texture cache. The frame is the canvas's pixel size.
//
// A canvas frame's quads are recorded and sent when it ends. The canvas keeps its pixels, so only
// what changed is drawn again: the quads both frames share in the same order are matched, and the
// areas the others cover are cleared and drawn over, scissored to them (which changes no pixel a
// quad gives). A frame exactly like the last draws nothing, and the page shows the frame it has.
// Without a GPU the browser pays for every pixel drawn, so an area starts at the last opaque
// quad that fills it: what lies under that (the clear too) cannot show.
class CanvasRenderer : public Renderer {
  public:
    // nullptr with *error when the page cannot draw on its canvas.
    static std::unique_ptr<CanvasRenderer> for_canvas(std::string* error = nullptr);
    // A w x h frame of its own (render targets); nullptr with *error when it cannot be made.
    // Needs for_canvas to have succeeded first.
    static std::unique_ptr<CanvasRenderer> offscreen(int width, int height,
                                                     std::string* error = nullptr);
    ~CanvasRenderer() override;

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
    bool frame_changed() const override { return changed_; }
    // Reads the canvas back (the last finished frame) and writes it as a PNG.
    bool save_png(const std::string& path, std::string* error = nullptr) override;
    bool read_pixels(Image* out);
    // Draws the last frame again, whole, over what partial redraws left (tests compare the two).
    void redraw_whole();
    // Frame pixels the last frame drew again (the frame's size when drawn whole, 0 when unchanged).
    int64_t last_drawn_pixels() const { return last_drawn_pixels_; }

  private:
    explicit CanvasRenderer(int target) : target_(target) {}
    struct Texture {
        std::weak_ptr<const Image> image;
        int id = 0;
        bool opaque = false;  // every pixel's alpha is full
    };
    // One recorded call: a clip, or a quad (8 corner coordinates, 4 texture coordinates and the
    // colour with its opacity).
    struct Call {
        bool clip = false;
        bool opaque = false;  // hides what is under it
        int texture = 0;
        const Image* picture = nullptr;
        std::weak_ptr<const Image> watched;
        float v[16] = {};
        bool operator==(const Call& o) const;
    };
    void send(const std::vector<Call>& calls);
    void send_area(const std::vector<Call>& calls, const PixelRect& area);
    // The frame pixels a call may touch (for a clip, its rectangle).
    static PixelRect bounds_of(const Call& call);
    // An opaque, upright quad over every pixel of `area`, drawn within `clip`.
    static bool fills(const Call& call, const PixelRect& clip, const PixelRect& area);
    const Texture* texture_for(const ImageRef& image);
    void drop_unused();
    void apply_clip();
    void quad(int texture, bool opaque, const Affine& to_frame, Vec2 from, Vec2 to, float u0,
              float v_top, float u1, float v_bottom, Color3 color, float opacity);

    int target_ = 0;
    Affine to_frame_{};
    float frame_scale_ = 1;
    ClipStack clips_;
    std::unordered_map<const Image*, Texture> textures_;
    std::vector<Call> calls_;  // the frame being recorded
    std::vector<Call> shown_;  // the last frame sent
    const Image* quad_picture_ = nullptr;
    std::weak_ptr<const Image> quad_watched_;
    Color3 clear_ = kBlack, shown_clear_ = kBlack;
    int shown_width_ = 0, shown_height_ = 0;
    bool changed_ = true;
    bool sent_ = false;  // a frame was sent at all
    int64_t last_drawn_pixels_ = 0;
    // A 2D canvas's filtering may step its samples along a row from where the clip starts it:
    // a partial redraw gives the pixels a whole one does only over whole rows.
    bool whole_rows_ = false;
};

}  // namespace eng
