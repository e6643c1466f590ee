/*
 * Turns picture and rectangle draws into quads for the page's WebGL functions, each renderer
 * passing its own target id. begin_frame sets the mapping from design units to frame pixels and
 * starts the clip stack, so it has to run before draws and clip changes. A draw that is not
 * clipped away joins its own transform to that mapping and goes out through quad(). Textures are
 * cached by picture address, and end_frame sweeps out those whose picture is gone.
 */
#include "engine/web/webgl_renderer.h"

#include <algorithm>

#include "engine/web/js_bindings.h"

namespace eng {

std::unique_ptr<WebGlRenderer> WebGlRenderer::for_canvas(std::string* error) {
    if (!skr_gl_init()) {
        if (error) *error = "this browser offers no WebGL on the game's canvas";
        return nullptr;
    }
    // Target 0 is the canvas itself, so the destructor has nothing to drop for it and offscreen()
    // can use 0 to mean failure.
    return std::unique_ptr<WebGlRenderer>(new WebGlRenderer(0));
}

std::unique_ptr<WebGlRenderer> WebGlRenderer::offscreen(int width, int height, std::string* error) {
    constexpr int kLargestFrame = 8192;
    // A bad size never reaches the JS side: it gives 0 and shares the error path of a failed
    // creation. 8192 x 8192 is still tried, 8193 x 1 is not.
    const int target = width > 0 && height > 0 && width <= kLargestFrame && height <= kLargestFrame
                           ? skr_gl_target_create(width, height)
                           : 0;
    if (target == 0) {
        if (error) {
            *error = "an off-screen frame of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels cannot be made";
        }
        return nullptr;
    }
    return std::unique_ptr<WebGlRenderer>(new WebGlRenderer(target));
}

WebGlRenderer::~WebGlRenderer() {
    for (auto& [image, texture] : textures_) skr_gl_drop_texture(texture.id);
    if (target_ != 0) skr_gl_target_drop(target_);
}

int WebGlRenderer::frame_width() const { return skr_gl_frame_width(target_); }
int WebGlRenderer::frame_height() const { return skr_gl_frame_height(target_); }

void WebGlRenderer::begin_frame(const View& view, Color3 clear) {
    // The mapping is set first because the clip stack starts from it; apply_clip then sends the
    // starting clip for the new frame.
    to_frame_ = design_to_frame_affine(view);
    frame_scale_ = view.scale;
    skr_gl_begin(target_, clear.r, clear.g, clear.b);
    clips_.start(to_frame_, view, frame_width(), frame_height());
    apply_clip();
}

void WebGlRenderer::apply_clip() {
    const PixelRect& c = clips_.top();
    // A clip with a negative side is sent as an empty one: a width of -5 goes out as 0.
    skr_gl_clip(c.x, c.y, std::max(c.w, 0), std::max(c.h, 0));
}

void WebGlRenderer::push_clip(Rect world_rect) {
    clips_.push(to_frame_, world_rect);
    apply_clip();
}

void WebGlRenderer::push_frame_clip() {
    clips_.push_whole_frame();
    apply_clip();
}

void WebGlRenderer::pop_clip() {
    clips_.pop();
    // After the last pop there is no top clip to send, so the one sent before stays in force.
    if (!clips_.empty()) apply_clip();
}

int WebGlRenderer::texture_for(const ImageRef& image) {
    // The upload gets only a pointer and a size, so a buffer that is too short must be refused
    // here: 10 x 10 pixels need 400 bytes.
    if (image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<size_t>(image->width) * image->height * 4) {
        return 0;
    }
    auto it = textures_.find(image.get());
    if (it != textures_.end()) {
        // An address can be reused after its picture is freed. An expired weak pointer locks to
        // null, which never equals the live picture, so a stale texture is not returned.
        if (it->second.image.lock() == image) return it->second.id;
        skr_gl_drop_texture(it->second.id);  // a new picture at a freed picture's address
        textures_.erase(it);
    }
    const int id = skr_gl_texture(image->rgba.data(), image->width, image->height);
    // A failed upload is not cached, so the next draw of the picture tries again.
    if (id > 0) textures_[image.get()] = {image, id};
    return id;
}

void WebGlRenderer::drop_unused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.image.expired()) {
            skr_gl_drop_texture(it->second.id);
            // erase returns the following entry, so only the other branch steps forward.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebGlRenderer::quad(int texture, const Affine& to_frame, Vec2 from, Vec2 to, float u0,
                         float v_top, float u1, float v_bottom, Color3 color, float opacity) {
    // Corners in the order top-left, top-right, bottom-left, bottom-right of the local rectangle.
    const Vec2 tl = to_frame.apply({from.x, to.y});
    const Vec2 tr = to_frame.apply({to.x, to.y});
    const Vec2 bl = to_frame.apply({from.x, from.y});
    const Vec2 br = to_frame.apply({to.x, from.y});
    skr_gl_quad(texture, tl.x, tl.y, tr.x, tr.y, bl.x, bl.y, br.x, br.y, u0, v_top, u1, v_bottom,
                color.r / 255.0f, color.g / 255.0f, color.b / 255.0f,
                std::clamp(opacity, 0.0f, 1.0f));
}

void WebGlRenderer::draw_image(const ImageRef& image, Rect src, const Affine& to_world,
                               Size local_size, Color3 tint, float opacity, bool flip_x) {
    if (!image || local_size.width <= 0 || local_size.height <= 0 || opacity <= 0) return;
    // Tested before texture_for, so a fully clipped picture is not uploaded.
    if (clips_.hides_all()) return;
    const int texture = texture_for(image);
    // Texture 0 means plain colour in quad(), so going on would paint a solid rectangle in place
    // of the picture.
    if (texture == 0) return;
    const Affine to_frame = to_world.then(to_frame_);
    const float tw = static_cast<float>(image->width), th = static_cast<float>(image->height);
    // A source rectangle reaching past the picture stretches the picture's edge pixels: those
    // pieces sample the middle of the edge pixel so that filtering pulls in no neighbour.
    auto coords = [](const SourcePiece& p, float length, float* lo, float* hi) {
        // For the last column of a picture 64 wide, both ends become 63.5 / 64.
        if (p.src_to - p.src_from == 1 && p.dst_to - p.dst_from > 0) {
            *lo = *hi = (p.src_from + 0.5f) / length;
        } else {
            *lo = p.src_from / length;
            *hi = p.src_to / length;
        }
    };
    for (const SourcePiece& px : split_source(src.x, src.width, image->width)) {
        for (const SourcePiece& py : split_source(src.y, src.height, image->height)) {
            // The piece's place in node-local units; source rows run top-down, local y runs up.
            const float x0 =
                flip_x ? local_size.width * (1 - px.dst_to) : local_size.width * px.dst_from;
            // With a width of 100, a piece covering 0 to 0.25 moves to 75 to 100 when flipped.
            const float x1 =
                flip_x ? local_size.width * (1 - px.dst_from) : local_size.width * px.dst_to;
            const float y0 = local_size.height * (1 - py.dst_to);
            const float y1 = local_size.height * (1 - py.dst_from);
            float u0, u1, v_top, v_bottom;
            coords(px, tw, &u0, &u1);
            coords(py, th, &v_top, &v_bottom);
            // The flip above only moves the piece; swapping the coordinates mirrors the pixels
            // inside it.
            if (flip_x) std::swap(u0, u1);
            quad(texture, to_frame, {x0, y0}, {x1, y1}, u0, v_top, u1, v_bottom, tint, opacity);
        }
    }
}

void WebGlRenderer::fill_rect(const Affine& to_world, Size local_size, Color3 color,
                              float opacity) {
    if (local_size.width <= 0 || local_size.height <= 0 || opacity <= 0) return;
    if (clips_.hides_all()) return;
    quad(0, to_world.then(to_frame_), {0, 0}, {local_size.width, local_size.height}, 0, 0, 1, 1,
         color, opacity);
}

void WebGlRenderer::end_frame() {
    // Batched quads may still use a texture whose picture was released during the frame, so the
    // sweep comes after the end call.
    skr_gl_end();
    drop_unused();
}

bool WebGlRenderer::read_pixels(Image* out) {
    out->width = frame_width();
    out->height = frame_height();
    if (out->width <= 0 || out->height <= 0) return false;
    // The buffer must have its full size before its pointer is handed over: a 2 x 3 frame takes 24
    // bytes.
    out->rgba.assign(static_cast<size_t>(out->width) * out->height * 4, 0);
    return skr_gl_read(target_, out->rgba.data(), out->width, out->height) != 0;
}

bool WebGlRenderer::save_png(const std::string& path, std::string* error) {
    Image frame;
    if (!read_pixels(&frame)) {
        if (error) *error = "the canvas cannot be read back";
        return false;
    }
    // The eng:: prefix is needed, since the bare name would find this member function instead of
    // the free one.
    return eng::save_png(frame, path, error);
}

}  // namespace eng
