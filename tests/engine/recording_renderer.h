/*
 * Stands in for a real renderer in tests by writing down what it is asked to draw. draw_image and
 * fill_rect both turn their transform into a world rectangle through world_of and append to one
 * list, so the list keeps the order of painting. push_clip and pop_clip keep a stack whose depth
 * is stamped on the calls made under it. begin_frame empties the calls, so they describe the
 * latest frame, while the clip log and the frame counters run on.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace eng::testing {

// Remembers every draw call with the world rectangle it covers and the clip in force.
class RecordingRenderer : public Renderer {
  public:
    // draw_image and fill_rect fill this by position, so a field added or moved here must be
    // matched in both.
    struct Call {
        std::string kind;  // "image" or "fill"
        Rect world;
        Color3 color;
        float opacity;
        ImageRef image;
        Rect src;
        int clip_depth;
        bool flip_x;
    };

    bool draws() const override { return true; }
    float pixel_scale() const override { return scale; }
    void begin_frame(const View&, Color3) override {
        ++frames;
        calls.clear();
    }
    void draw_image(const ImageRef& image, Rect src, const Affine& to_world, Size local_size,
                    Color3 tint, float opacity, bool flip_x) override {
        calls.push_back({"image", world_of(to_world, local_size), tint, opacity, image, src,
                         static_cast<int>(clips.size()), flip_x});
    }
    void fill_rect(const Affine& to_world, Size local_size, Color3 color, float opacity) override {
        calls.push_back({"fill",
                         world_of(to_world, local_size),
                         color,
                         opacity,
                         nullptr,
                         {},
                         static_cast<int>(clips.size()),
                         false});
    }
    void push_clip(Rect world_rect) override {
        clips.push_back(world_rect);
        clip_log.push_back(world_rect);
    }
    // Needs an earlier push_clip still open: popping an empty vector is undefined.
    void pop_clip() override { clips.pop_back(); }
    void end_frame() override { ++ended; }
    // Writes no picture; it notes the path and answers with save_result, which a test can set
    // beforehand.
    bool save_png(const std::string& path, std::string* error) override {
        saved_to = path;
        if (error) *error = "recording only";
        return save_result;
    }

    // Maps two opposite corners and sorts them on either axis, so a mirrored transform still gives
    // a positive size. With x scaled by -1 and a width of 10 the corners land at 0 and -10, and
    // the rectangle starts at -10, 10 wide.
    static Rect world_of(const Affine& t, Size s) {
        const Vec2 a = t.apply({0, 0});
        const Vec2 b = t.apply({s.width, s.height});
        const float x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
        return {x0, y0, (a.x < b.x ? b.x : a.x) - x0, (a.y < b.y ? b.y : a.y) - y0};
    }

    std::vector<Call> calls;
    std::vector<Rect> clips;
    std::vector<Rect> clip_log;
    float scale = 1;  // frame pixels per design unit
    int frames = 0;
    int ended = 0;
    bool save_result = false;
    std::string saved_to;
};

}  // namespace eng::testing
