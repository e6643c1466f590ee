/*
 * Records a frame as a list of clip and quad calls, then draws from that list when the frame ends.
 * begin_frame() starts the list, and the clip and draw methods add to it in frame pixels.
 * end_frame() compares it with the list shown before, then either sends it whole with send() or
 * repaints the areas that differ with send_area(). Texture ids come from a cache that holds its
 * pictures weakly, so a recorded quad does not keep its picture alive.
 */
#include "engine/ports/web/canvas_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/ports/web/js_bindings.h"
#include "engine/render/frame_damage.h"

namespace eng {

std::unique_ptr<CanvasRenderer> CanvasRenderer::for_canvas(std::string* error) {
    const int way = skr_draw_init();
    if (way == kNoDrawing) {
        if (error) *error = "this browser cannot draw on the game's canvas";
        return nullptr;
    }
    // Target 0 is the page's canvas, and offscreen() treats 0 from the page as failure, so the two
    // cannot be confused. The constructor is private, which rules out std::make_unique.
    auto renderer = std::unique_ptr<CanvasRenderer>(new CanvasRenderer(0));
    renderer->whole_rows_ = way == kDrawing2d;
    return renderer;
}

std::unique_ptr<CanvasRenderer> CanvasRenderer::offscreen(int width, int height,
                                                          std::string* error) {
    constexpr int kLargestFrame = 8192;
    // The size is checked before the page is asked, so a side of 0 or 8193 fails here while 8192
    // goes through.
    const int target = width > 0 && height > 0 && width <= kLargestFrame && height <= kLargestFrame
                           ? skr_draw_target_create(width, height)
                           : 0;
    if (target == 0) {
        if (error) {
            *error = "an off-screen frame of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels cannot be made";
        }
        return nullptr;
    }
    return std::unique_ptr<CanvasRenderer>(new CanvasRenderer(target));
}

CanvasRenderer::~CanvasRenderer() {
    for (auto& [image, texture] : textures_) skr_draw_drop_texture(texture.id);
    if (target_ != 0) skr_draw_target_drop(target_);
}

int CanvasRenderer::frame_width() const { return skr_draw_frame_width(target_); }
int CanvasRenderer::frame_height() const { return skr_draw_frame_height(target_); }

namespace {

// Full-width bands of a `width` frame over `areas`, those that meet joined.
std::vector<PixelRect> whole_rows_over(std::vector<PixelRect> areas, int width) {
    // Sorting by top edge lets each area be compared with the last band alone. Areas at y 10 with
    // height 5 and y 15 with height 10 meet at 15 and become one band at y 10 with height 15.
    std::sort(areas.begin(), areas.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.y < b.y; });
    std::vector<PixelRect> rows;
    for (const PixelRect& a : areas) {
        if (!rows.empty() && a.y <= rows.back().y + rows.back().h) {
            PixelRect& last = rows.back();
            last.h = std::max(last.h, a.y + a.h - last.y);
        } else {
            rows.push_back({0, a.y, width, a.h});
        }
    }
    return rows;
}

}  // namespace

bool CanvasRenderer::Call::operator==(const Call& o) const {
    if (clip != o.clip || texture != o.texture || picture != o.picture) return false;
    for (int i = 0; i < 16; ++i)
        if (v[i] != o.v[i]) return false;
    return true;
}

// For a quad the four corners may be turned or mirrored, so the smallest and largest of each
// coordinate are taken. Corners from x 10.25 to 20.5 give left 9 and width 13, which covers pixels
// 9 to 21. A clip's rectangle comes back without the extra pixel, since send_area() scissors to it
// exactly.
PixelRect CanvasRenderer::bounds_of(const Call& c) {
    if (c.clip) {
        return {static_cast<int>(c.v[0]), static_cast<int>(c.v[1]), static_cast<int>(c.v[2]),
                static_cast<int>(c.v[3])};
    }
    const float x0 = std::min({c.v[0], c.v[2], c.v[4], c.v[6]});
    const float x1 = std::max({c.v[0], c.v[2], c.v[4], c.v[6]});
    const float y0 = std::min({c.v[1], c.v[3], c.v[5], c.v[7]});
    const float y1 = std::max({c.v[1], c.v[3], c.v[5], c.v[7]});
    // A pixel of room all round for what the rasteriser rounds.
    const int left = static_cast<int>(std::floor(x0)) - 1,
              top = static_cast<int>(std::floor(y0)) - 1;
    return {left, top, static_cast<int>(std::ceil(x1)) + 1 - left,
            static_cast<int>(std::ceil(y1)) + 1 - top};
}

void CanvasRenderer::begin_frame(const View& view, Color3 clear) {
    to_frame_ = design_to_frame_affine(view);
    frame_scale_ = view.scale;
    clear_ = clear;
    calls_.clear();
    // The clip stack needs to_frame_ and the frame size first. Recording its first clip here makes
    // every frame's list open with a clip call.
    clips_.start(to_frame_, view, frame_width(), frame_height());
    apply_clip();
}

// Records the top of the clip stack as a call, so replaying the list needs no stack. Negative
// sizes become 0, which hides the quads that follow.
void CanvasRenderer::apply_clip() {
    const PixelRect& c = clips_.top();
    Call call;
    call.clip = true;
    call.v[0] = static_cast<float>(c.x);
    call.v[1] = static_cast<float>(c.y);
    call.v[2] = static_cast<float>(std::max(c.w, 0));
    call.v[3] = static_cast<float>(std::max(c.h, 0));
    calls_.push_back(std::move(call));
}

void CanvasRenderer::send(const std::vector<Call>& calls) {
    skr_draw_begin(target_, clear_.r, clear_.g, clear_.b);
    for (const Call& c : calls) {
        if (c.clip) {
            skr_draw_clip(static_cast<int>(c.v[0]), static_cast<int>(c.v[1]),
                          static_cast<int>(c.v[2]), static_cast<int>(c.v[3]));
        } else {
            skr_draw_quad(c.texture, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6], c.v[7],
                          c.v[8], c.v[9], c.v[10], c.v[11], c.v[12], c.v[13], c.v[14], c.v[15]);
        }
    }
    skr_draw_end();
}

// True only when the quad hides everything under it in the area. An opaque quad from (10, 20) to
// (110, 70) fills an area at 10, 20 of 100 x 50, but not one that starts at x 9. Taking the
// smaller and larger edge lets a mirrored quad count too. A turned quad is turned down by the
// corner test, even if it would cover the area.
bool CanvasRenderer::fills(const Call& c, const PixelRect& clip, const PixelRect& area) {
    if (c.clip || !c.opaque || !contains(clip, area)) return false;
    // Corners: top-left, top-right, bottom-left, bottom-right.
    const float* v = c.v;
    if (v[1] != v[3] || v[5] != v[7] || v[0] != v[4] || v[2] != v[6]) return false;
    // Whole pixels inside the quad have their centres well inside it.
    return std::min(v[0], v[2]) <= area.x && std::max(v[0], v[2]) >= area.x + area.w &&
           std::min(v[1], v[5]) <= area.y && std::max(v[1], v[5]) >= area.y + area.h;
}

// Works in two passes. The first follows the clips to find the last quad that fills the area, and
// the second draws from that quad on. If calls 3 and 7 both fill the area, drawing starts at 7 and
// the clear is skipped. No target is named here, because end_frame() sends off-screen targets
// whole.
void CanvasRenderer::send_area(const std::vector<Call>& calls, const PixelRect& area) {
    // The clip in force at each call, within the area.
    auto clip_of = [&](const Call& c) { return intersect(bounds_of(c), area); };
    size_t first = 0;
    bool filled = false;
    PixelRect clip = area;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].clip) {
            clip = clip_of(calls[i]);
        } else if (fills(calls[i], clip, area)) {
            first = i;
            filled = true;
        }
    }
    skr_draw_clip(area.x, area.y, area.w, area.h);
    // Holds the scissor last sent, while clip follows the recorded calls. Keeping them apart lets
    // clips with no visible quad pass without a draw call.
    PixelRect scissor = area;
    if (!filled) {
        // The clear is an opaque quad of the clear colour: the same pixels as clearing gives.
        const float x0 = static_cast<float>(area.x), y0 = static_cast<float>(area.y);
        const float x1 = static_cast<float>(area.x + area.w);
        const float y1 = static_cast<float>(area.y + area.h);
        skr_draw_quad(0, x0, y0, x1, y0, x0, y1, x1, y1, 0, 0, 1, 1, clear_.r / 255.0f,
                      clear_.g / 255.0f, clear_.b / 255.0f, 1);
    }
    // A quad that fills the area was drawn within a clip holding all of it.
    clip = area;
    for (size_t i = first; i < calls.size(); ++i) {
        const Call& c = calls[i];
        if (c.clip) {
            clip = clip_of(c);
            continue;
        }
        // The bounds include the spare pixel, so a quad that only just touches the clip is still
        // drawn.
        if (clip.empty() || !overlaps(bounds_of(c), clip)) continue;
        // Each change of scissor ends a batch: only the ones a drawn quad needs are made.
        if (clip.x != scissor.x || clip.y != scissor.y || clip.w != scissor.w ||
            clip.h != scissor.h) {
            scissor = clip;
            skr_draw_clip(clip.x, clip.y, clip.w, clip.h);
        }
        skr_draw_quad(c.texture, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5], c.v[6], c.v[7],
                      c.v[8], c.v[9], c.v[10], c.v[11], c.v[12], c.v[13], c.v[14], c.v[15]);
    }
    skr_draw_end();
}

void CanvasRenderer::push_clip(Rect world_rect) {
    clips_.push(to_frame_, world_rect);
    apply_clip();
}

void CanvasRenderer::push_frame_clip() {
    clips_.push_whole_frame();
    apply_clip();
}

// Records the outer clip again, since the calls after this one must not stay cut to the inner
// rectangle. With the stack empty there is no rectangle to record.
void CanvasRenderer::pop_clip() {
    clips_.pop();
    if (!clips_.empty()) apply_clip();
}

// Gives the cached texture for a picture, uploading it on first use. It returns nullptr when a
// side is not positive, when there are fewer than width x height x 4 bytes, or when the page makes
// no texture; draw_image() then draws nothing.
const CanvasRenderer::Texture* CanvasRenderer::texture_for(const ImageRef& image) {
    const size_t bytes = static_cast<size_t>(std::max(image->width, 0)) * image->height * 4;
    if (image->width <= 0 || image->height <= 0 || image->rgba.size() < bytes) return nullptr;
    auto it = textures_.find(image.get());
    if (it != textures_.end()) {
        // The key is a bare address, so a match counts only if the weak pointer still leads to
        // this same picture.
        if (it->second.image.lock() == image) return &it->second;
        skr_draw_drop_texture(it->second.id);  // a new picture at a freed picture's address
        textures_.erase(it);
    }
    const int id = skr_draw_texture(image->rgba.data(), image->width, image->height);
    if (id <= 0) return nullptr;
    bool opaque = true;
    // Alpha is every fourth byte, at 3, 7, 11 and so on, and one value below 255 settles it. The
    // scan runs once per upload, and fills() relies on the result.
    for (size_t i = 3; i < bytes && opaque; i += 4) opaque = image->rgba[i] == 255;
    return &(textures_[image.get()] = {image, id, opaque});
}

void CanvasRenderer::drop_unused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.image.expired()) {
            skr_draw_drop_texture(it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void CanvasRenderer::quad(int texture, bool opaque, const Affine& to_frame, Vec2 from, Vec2 to,
                          float u0, float v_top, float u1, float v_bottom, Color3 color,
                          float opacity) {
    // Corners in the order top-left, top-right, bottom-left, bottom-right of the local rectangle.
    const Vec2 tl = to_frame.apply({from.x, to.y});
    const Vec2 tr = to_frame.apply({to.x, to.y});
    const Vec2 bl = to_frame.apply({from.x, from.y});
    const Vec2 br = to_frame.apply({to.x, from.y});
    Call call;
    call.texture = texture;
    // Both the picture and the opacity must be full. An opacity of 1.5 counts as opaque here and
    // is sent as 1 after clamping.
    call.opaque = opaque && opacity >= 1;
    call.picture = quad_picture_;
    call.watched = quad_watched_;
    const float v[16] = {tl.x,
                         tl.y,
                         tr.x,
                         tr.y,
                         bl.x,
                         bl.y,
                         br.x,
                         br.y,
                         u0,
                         v_top,
                         u1,
                         v_bottom,
                         color.r / 255.0f,
                         color.g / 255.0f,
                         color.b / 255.0f,
                         std::clamp(opacity, 0.0f, 1.0f)};
    std::copy(std::begin(v), std::end(v), call.v);
    calls_.push_back(std::move(call));
}

void CanvasRenderer::draw_image(const ImageRef& image, Rect src, const Affine& to_world,
                                Size local_size, Color3 tint, float opacity, bool flip_x) {
    if (!image || local_size.width <= 0 || local_size.height <= 0 || opacity <= 0) return;
    if (clips_.hides_all()) return;
    const Texture* texture = texture_for(image);
    if (!texture) return;
    // quad() copies these two members into each call it records, so they are set before the loop
    // and serve every piece of this picture.
    quad_picture_ = image.get();
    quad_watched_ = image;
    const Affine to_frame = to_world.then(to_frame_);
    const float tw = static_cast<float>(image->width), th = static_cast<float>(image->height);
    // A source rectangle reaching past the picture stretches the picture's edge pixels: those
    // pieces sample the middle of the edge pixel so that filtering pulls in no neighbour.
    auto coords = [](const SourcePiece& p, float length, float* lo, float* hi) {
        // In a picture 4 pixels wide, the piece from 3 to 4 samples at 3.5 / 4 = 0.875 across its
        // whole width.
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
            const float x1 =
                flip_x ? local_size.width * (1 - px.dst_from) : local_size.width * px.dst_to;
            const float y0 = local_size.height * (1 - py.dst_to);
            const float y1 = local_size.height * (1 - py.dst_from);
            float u0, u1, v_top, v_bottom;
            coords(px, tw, &u0, &u1);
            coords(py, th, &v_top, &v_bottom);
            if (flip_x) std::swap(u0, u1);
            quad(texture->id, texture->opaque, to_frame, {x0, y0}, {x1, y1}, u0, v_top, u1,
                 v_bottom, tint, opacity);
        }
    }
}

void CanvasRenderer::fill_rect(const Affine& to_world, Size local_size, Color3 color,
                               float opacity) {
    if (local_size.width <= 0 || local_size.height <= 0 || opacity <= 0) return;
    if (clips_.hides_all()) return;
    // Cleared so that a plain rectangle does not carry the picture of the last image drawn.
    quad_picture_ = nullptr;
    quad_watched_.reset();
    quad(0, true, to_world.then(to_frame_), {0, 0}, {local_size.width, local_size.height}, 0, 0, 1,
         1, color, opacity);
}

void CanvasRenderer::end_frame() {
    const int w = frame_width(), h = frame_height();
    const PixelRect frame{0, 0, w, h};
    // Comparing lists works only if the pixels of the last frame are still there and were made
    // with the same size and clear colour. The first frame, an off-screen target, a resize or a
    // new clear colour therefore draws everything.
    const bool whole = !sent_ || target_ != 0 || w != shown_width_ || h != shown_height_ ||
                       !(clear_ == shown_clear_);
    std::vector<PixelRect> areas;
    if (!whole) {
        // A clip that moved changes what the quads after it show within it. Each area costs a
        // pass over the frame's quads, and a few draw calls.
        constexpr size_t kMostAreas = 4;
        const auto changed = changed_areas(shown_, calls_, bounds_of);
        // No value from changed_areas() means the whole frame is taken as one area. An empty list
        // means nothing differs.
        areas = changed ? merge_areas(*changed, kMostAreas) : std::vector<PixelRect>{frame};
        if (whole_rows_) areas = whole_rows_over(std::move(areas), w);
        // Bounds may reach past the frame by their spare pixel or more. Cutting them back after
        // the widening drops areas wholly outside, so a change nobody can see leaves changed_
        // false.
        for (PixelRect& a : areas) a = intersect(a, frame);
        areas.erase(std::remove_if(areas.begin(), areas.end(),
                                   [](const PixelRect& r) { return r.empty(); }),
                    areas.end());
    }
    last_drawn_pixels_ = 0;
    if (whole) {
        send(calls_);
        last_drawn_pixels_ = int64_t{w} * h;
    } else {
        for (const PixelRect& a : areas) {
            send_area(calls_, a);
            last_drawn_pixels_ += int64_t{a.w} * a.h;
        }
    }
    changed_ = whole || !areas.empty();
    // The new list becomes the one to compare with, even when nothing was drawn. The old one is
    // swapped in and emptied, which keeps its memory for the next frame.
    shown_.swap(calls_);
    calls_.clear();
    shown_width_ = w;
    shown_height_ = h;
    shown_clear_ = clear_;
    sent_ = true;
    // Runs after sending, because a picture may be released between its draw call and the end of
    // the frame while its quad still needs the texture.
    drop_unused();
}

void CanvasRenderer::redraw_whole() {
    if (!sent_) return;
    std::vector<Call> still;
    // Quads whose picture is gone are left out, as drop_unused() may have freed their textures.
    // Clips and plain rectangles have no picture, and their empty weak pointer reads as expired,
    // so the picture is tested first.
    for (const Call& c : shown_)
        if (!c.picture || !c.watched.expired()) still.push_back(c);
    send(still);
}

// Sets the size of *out even when it returns false. The buffer is sized before the page fills it.
bool CanvasRenderer::read_pixels(Image* out) {
    out->width = frame_width();
    out->height = frame_height();
    if (out->width <= 0 || out->height <= 0) return false;
    out->rgba.assign(static_cast<size_t>(out->width) * out->height * 4, 0);
    return skr_draw_read(target_, out->rgba.data(), out->width, out->height) != 0;
}

bool CanvasRenderer::save_png(const std::string& path, std::string* error) {
    Image frame;
    if (!read_pixels(&frame)) {
        if (error) *error = "the canvas cannot be read back";
        return false;
    }
    // The eng:: is needed, as the bare name would find this class's own save_png().
    return eng::save_png(frame, path, error);
}

}  // namespace eng
