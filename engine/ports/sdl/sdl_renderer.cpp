/*
 * Records a frame's draws as strokes and paints them at the frame's end. begin_frame fixes the
 * transform and the target, draw_image and fill_rect store strokes with their clip and pixel
 * bounds, and end_frame compares them with the last frame's and repaints the areas that differ.
 * Painting goes through SDL or, where the software target has a matching pixel layout, writes
 * straight into its surface; both paths share the clip and the list of parts still to be cleared.
 * present then sends the result to the window.
 */
#include "engine/ports/sdl/sdl_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/ports/sdl/png_writer.h"
#include "engine/render/blend_row.h"
#include "engine/render/frame_damage.h"

namespace eng {

namespace {

// Limits each side of an off-screen frame. At the limit, 16384 x 16384 pixels of 4 bytes take 1
// GiB, which still fits a signed 32-bit number.
constexpr int kLargestFrame = 16384;

void set_error(std::string* error, const std::string& what) {
    if (error) *error = what;
}

// Rounds to the nearest step: 0.5 gives 128, and 0.001 gives 0, which the draw calls treat as
// invisible.
uint8_t to_alpha(float opacity) {
    return static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
}

SDL_Vertex vertex(Vec2 p, SDL_Color color, float u, float v) {
    SDL_Vertex out;
    out.position = {p.x, p.y};
    out.color = color;
    out.tex_coord = {u, v};
    return out;
}

// Two triangles over a transformed rectangle, for transforms that turn or skew it.
void draw_quad(SDL_Renderer* renderer, SDL_Texture* texture, const Affine& to_frame, Vec2 from,
               Vec2 to, SDL_Color color, float u0, float v_top, float u1, float v_bottom) {
    // Local y runs up while texture rows run down, so the corners at to.y take v_top.
    const SDL_Vertex corners[4] = {
        vertex(to_frame.apply({from.x, to.y}), color, u0, v_top),
        vertex(to_frame.apply({to.x, to.y}), color, u1, v_top),
        vertex(to_frame.apply({from.x, from.y}), color, u0, v_bottom),
        vertex(to_frame.apply({to.x, from.y}), color, u1, v_bottom),
    };
    // The two triangles share the diagonal between corners 1 and 2.
    const int order[6] = {0, 1, 2, 2, 1, 3};
    SDL_RenderGeometry(renderer, texture, corners, 4, order, 6);
}

// Pixel bounds widened by a pixel all round: what SDL rounds at the edges of a scaled or
// turned copy stays inside.
PixelRect grown(const PixelRect& r) { return {r.x - 1, r.y - 1, r.w + 2, r.h + 2}; }

}  // namespace

// Tries the resolved kind first and falls back to the software renderer, even when an accelerated
// one was asked for and cannot be made. The reason text is rewritten along the way, so choice_
// tells what really happened.
std::unique_ptr<SdlRenderer> SdlRenderer::for_window(SDL_Window* window, RendererKind kind,
                                                     std::string* error) {
    if (!window) {
        set_error(error, "no window to draw into");
        return nullptr;
    }
    const GraphicsProbe probe = probe_graphics();
    const RendererKind use = resolve_renderer(kind, probe);
    std::string why = choice_reason(kind, probe);
    SDL_Renderer* renderer = nullptr;
    if (use == RendererKind::Accelerated) {
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) {
            // SDL's message is read now, before the software attempt can replace it.
            why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
        } else if (kind == RendererKind::Automatic) {
            // A GL driver may still be a rasteriser on the CPU: slower to start and busier per
            // frame than SDL's own software renderer.
            const std::string gl = describe(renderer);
            if (is_software_gl(gl)) {
                // SDL allows a window one renderer at a time, so this one must go before another
                // is made. The name in gl is a copy and outlives it.
                SDL_DestroyRenderer(renderer);
                renderer = nullptr;
                why = "auto: the accelerated renderer is " + gl + ", a software rasteriser";
            }
        }
    }
    if (!renderer) {
        // Otherwise SDL backs the window's surface with a GL texture of its own, paying the very
        // start-up cost the software renderer is chosen to avoid.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        // The result is not looked at: a renderer without vsync is still used.
        if (renderer) SDL_RenderSetVSync(renderer, 1);
    }
    if (!renderer) {
        set_error(error, std::string("cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    // The window's own layout (with alpha), so copies onto it need no conversion.
    auto made =
        std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888));
    made->choice_ = std::move(why);
    // Stays null for an off-screen renderer, which is how find_direct_target and present tell the
    // two apart.
    made->window_ = window;
    return made;
}

std::string SdlRenderer::description() const { return describe(renderer_); }

std::string SdlRenderer::describe(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "unknown";
    std::string out = info.name;
    // The prefix also takes in "opengles2". Other renderers return their bare name.
    if (out.rfind("opengl", 0) == 0) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        // glGetString is fetched through SDL, so nothing here links to GL. With a name the text
        // becomes, say, "opengl (llvmpipe)", which is_software_gl can search.
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            if (const unsigned char* name = get(kGlRenderer)) {
                out += " (" + std::string(reinterpret_cast<const char*>(name)) + ")";
            }
        }
    }
    return out;
}

// Wider than software_target_: a GL driver that rasterises on the CPU counts here too, though its
// frame is not a surface that can be written to.
bool SdlRenderer::software() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0) return false;
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0 || is_software_gl(description());
}

std::unique_ptr<SdlRenderer> SdlRenderer::offscreen(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0 || width > kLargestFrame || height > kLargestFrame) {
        set_error(error, "an off-screen frame of " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels cannot be made");
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        set_error(error, std::string("no memory for an off-screen frame: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        set_error(error, std::string("no software renderer: ") + SDL_GetError());
        // SDL's software renderer does not own the surface it draws into, so it is freed here on
        // failure and otherwise in the destructor.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, SDL_PIXELFORMAT_RGBA32));
}

// Takes over the renderer and the surface, if there is one; the destructor releases both.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, uint32_t texture_format)
    : renderer_(renderer),
      surface_(surface),
      texture_format_(texture_format),
      textures_(renderer, texture_format) {
    SDL_RendererInfo info{};
    // Asked once, as a renderer's kind does not change. It decides how paint clears, whether
    // damage may be partial and how present sends the frame.
    software_target_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Finds the surface whose pixels may be written without SDL, or null when drawing must go through
// SDL. It needs 4 bytes a pixel, the red, green and blue places of the cached textures, and the
// size of the renderer's output.
SDL_Surface* SdlRenderer::find_direct_target() const {
    SDL_Surface* target = surface_;
    if (!target && window_) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) {
            return nullptr;
        }
        // SDL's software renderer draws into the window's surface itself.
        target = SDL_GetWindowSurface(window_);
    }
    if (!target || target->format->BytesPerPixel != 4) return nullptr;
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (!SDL_PixelFormatEnumToMasks(texture_format_, &bpp, &r, &g, &b, &a)) return nullptr;
    const SDL_PixelFormat& f = *target->format;
    // Alpha is not compared, so a window surface without an alpha channel still qualifies.
    if (f.Rmask != r || f.Gmask != g || f.Bmask != b) return nullptr;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (target->w != w || target->h != h) return nullptr;
    return target;
}

// Copies without scaling, so from and to must have the same size. The target is cut to the surface
// and the current clip, and the source start moves along with it.
void SdlRenderer::copy_direct(const CachedTexture& texture, const SDL_Rect& from,
                              const SDL_Rect& to, bool blend, uint8_t opacity) {
    PixelRect area{to.x, to.y, to.w, to.h};
    area = intersect(area, {0, 0, direct_->w, direct_->h});
    area = intersect(area, paint_clip_);
    if (area.empty()) return;
    // What SDL still has queued lands first.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(direct_) && SDL_LockSurface(direct_) != 0) return;
    const uint8_t* source = texture.pixels;
    const auto source_pitch = static_cast<size_t>(texture.pitch);
    for (int y = area.y; y < area.y + area.h; ++y) {
        // With to.x at -5 and from.x at 0, area.x is 0 and sx becomes 5: the five columns off the
        // left edge are skipped.
        const int sy = from.y + (y - to.y), sx = from.x + (area.x - to.x);
        uint8_t* row = static_cast<uint8_t*>(direct_->pixels) +
                       static_cast<size_t>(y) * direct_->pitch + static_cast<size_t>(area.x) * 4;
        const uint8_t* in =
            source + static_cast<size_t>(sy) * source_pitch + static_cast<size_t>(sx) * 4;
        if (blend) {
            blend_row(reinterpret_cast<uint32_t*>(row), reinterpret_cast<const uint32_t*>(in),
                      area.w, opacity);
        } else {
            // Raw bytes will do because find_direct_target accepted only a surface with the
            // textures' colour layout.
            std::memcpy(row, in, static_cast<size_t>(area.w) * 4);
        }
    }
    if (SDL_MUSTLOCK(direct_)) SDL_UnlockSurface(direct_);
}

// The order matters: textures belong to the renderer, and the renderer may draw into the surface,
// so each goes before what it depends on.
SdlRenderer::~SdlRenderer() {
    textures_.clear();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderer::frame_width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::frame_height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Tells whether two strokes paint the same pixels. transient is left out, since it only says where
// the copy comes from. Pictures are compared by address, because painted strokes no longer hold
// the image. Floats must match exactly; a tiny difference costs no more than a repaint.
bool SdlRenderer::Stroke::operator==(const Stroke& o) const {
    auto same_rect = [](const PixelRect& a, const PixelRect& b) {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    };
    auto same_affine = [](const Affine& a, const Affine& b) {
        return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
    };
    return kind == o.kind && picture == o.picture && tw == o.tw && th == o.th &&
           texture_tint == o.texture_tint && modulate == o.modulate && same_rect(from, o.from) &&
           to_x == o.to_x && to_y == o.to_y && src == o.src && same_affine(to_frame, o.to_frame) &&
           local == o.local && tint == o.tint && alpha == o.alpha && flip == o.flip &&
           same_rect(clip, o.clip) && same_rect(bounds, o.bounds);
}

// Must come before the frame's draws: they are turned into frame pixels with to_frame_ as they are
// recorded, and resolve_copy looks at direct_.
void SdlRenderer::begin_frame(const View& view, Color3 clear) {
    to_frame_ = design_to_frame_affine(view);
    frame_scale_ = view.scale;
    clear_color_ = clear;
    // Looked up anew for each frame, because a resized window gets another surface.
    direct_ = prescaling() ? find_direct_target() : nullptr;
    strokes_.clear();
    // Before this frame makes any: the copies of pictures gone are freed first.
    textures_.drop_gone_pictures();
    clips_.start(to_frame_, view, frame_width(), frame_height());
}

// Sends paint_clip_ to SDL. Code that changes SDL's clip by itself must set clip_applied_ to
// false, or the next call may wrongly skip the update.
void SdlRenderer::apply_clip() {
    const PixelRect& c = paint_clip_;
    // Scroll views push the same clip every frame; the renderer is told only of changes.
    if (clip_applied_ && c.x == applied_clip_.x && c.y == applied_clip_.y &&
        c.w == applied_clip_.w && c.h == applied_clip_.h) {
        return;
    }
    SDL_Rect r{c.x, c.y, std::max(c.w, 0), std::max(c.h, 0)};
    SDL_RenderSetClipRect(renderer_, &r);
    applied_clip_ = c;
    clip_applied_ = true;
}
// Must run before the draw it makes room for. Parts left pending are cleared at the end of paint,
// which would wipe out anything drawn on them. An area larger than the draw does no harm, as
// pending parts hold no drawing yet. Without a software target the list is empty and this returns
// at once.
void SdlRenderer::clear_under(const PixelRect& area) {
    if (pending_clear_.empty()) return;
    // Many small draws could split the pending parts without end; past a few, clear them all.
    constexpr size_t kMostParts = 64;
    std::vector<PixelRect> parts = pending_clear_.take_under(area);
    if (parts.size() > kMostParts) {
        clear_now(parts);
        clear_now(pending_clear_.take_all());
        return;
    }
    clear_now(parts);
}

// Fills the parts with the clear colour, straight into the surface when there is a direct target
// and through SDL otherwise.
void SdlRenderer::clear_now(const std::vector<PixelRect>& parts) {
    if (parts.empty()) return;
    std::vector<SDL_Rect> rects;
    rects.reserve(parts.size());
    for (const PixelRect& p : parts) rects.push_back({p.x, p.y, p.w, p.h});
    if (direct_) {
        // Draws SDL still has queued must land before pixels are written behind its back.
        SDL_RenderFlush(renderer_);
        if (SDL_MUSTLOCK(direct_) && SDL_LockSurface(direct_) != 0) return;
        const Uint32 color =
            SDL_MapRGBA(direct_->format, clear_color_.r, clear_color_.g, clear_color_.b, 255);
        const PixelRect frame{0, 0, direct_->w, direct_->h};
        for (const PixelRect& p : parts) {
            // The row writes below check no bounds, so the part is first cut to the surface.
            const PixelRect in = intersect(p, frame);
            for (int y = in.y; y < in.y + in.h; ++y) {
                auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(direct_->pixels) +
                                                      static_cast<size_t>(y) * direct_->pitch);
                std::fill_n(row + in.x, in.w, color);
            }
        }
        if (SDL_MUSTLOCK(direct_)) SDL_UnlockSurface(direct_);
        return;
    }
    // Clearing is not clipped: it stands for the whole frame's clear.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_color_.r, clear_color_.g, clear_color_.b, 255);
    SDL_RenderFillRects(renderer_, rects.data(), static_cast<int>(rects.size()));
    // SDL's clip was lifted above, so the cached one no longer holds. It is set again because the
    // caller may be in the middle of a stroke.
    clip_applied_ = false;
    apply_clip();
}

// A stroke copies the top clip when it is recorded, so pushing and popping affect only the draws
// that follow.
void SdlRenderer::push_clip(Rect world_rect) { clips_.push(to_frame_, world_rect); }

void SdlRenderer::push_frame_clip() { clips_.push_whole_frame(); }

void SdlRenderer::pop_clip() { clips_.pop(); }

// Records the picture rather than drawing it. resolve_copy is tried first, for a ready-made copy
// at the final size; what it refuses becomes a Scaled stroke, which paint_scaled draws from the
// original.
void SdlRenderer::draw_image(const ImageRef& image, Rect src, const Affine& to_world,
                             Size local_size, Color3 tint, float opacity, bool flip_x) {
    if (!image || local_size.width <= 0 || local_size.height <= 0) return;
    if (clips_.hides_all()) return;
    Stroke s;
    s.alpha = to_alpha(opacity);
    if (s.alpha == 0) return;
    // Keeps the picture alive until end_frame has painted it; the bare pointer below stays on for
    // comparing with the next frame.
    s.image = image;
    s.watched = image;
    s.picture = image.get();
    s.clip = clips_.top();
    const Affine to_frame = to_world.then(to_frame_);
    if (!resolve_copy(image, src, to_frame, local_size, flip_x, tint, &s)) {
        if (!textures_.original(image)) return;
        s.kind = Stroke::Kind::Scaled;
        s.src = src;
        s.to_frame = to_frame;
        s.local = local_size;
        s.tint = tint;
        s.flip = flip_x;
        s.bounds = intersect(
            grown(pixel_bounds(to_frame, {0, 0}, {local_size.width, local_size.height})), s.clip);
    }
    // Strokes hidden by the clip are dropped here, which keeps them out of the comparison between
    // frames as well.
    if (!s.bounds.empty()) strokes_.push_back(std::move(s));
}

// Settles a draw as an unscaled copy of a resampled picture. False means the caller must use a
// Scaled stroke; true means the stroke is settled, possibly with nothing to draw.
bool SdlRenderer::resolve_copy(const ImageRef& image, Rect src, const Affine& to_frame, Size local,
                               bool flip_x, Color3 tint, Stroke* stroke) {
    if (!prescaling() || !is_axis_aligned(to_frame)) return false;
    const float iw = static_cast<float>(image->width), ih = static_cast<float>(image->height);
    // A source reaching outside the picture is left to paint_scaled, which stretches the edge
    // pixels.
    if (src.width <= 0 || src.height <= 0 || src.x < 0 || src.y < 0 || src.x + src.width > iw ||
        src.y + src.height > ih) {
        return false;
    }
    const FramePlacement place = place_axis_aligned(to_frame, {0, 0}, {local.width, local.height});
    // Copies can be flipped left to right but not upside down.
    if (place.mirror_y) return false;
    // The picture resampled so that the drawn part has the size SDL gives a float rectangle (it
    // truncates), placed where SDL puts it: nothing moves or grows by a pixel.
    const float sx = place.rect.w / src.width, sy = place.rect.h / src.height;
    const bool whole = src.x == 0 && src.y == 0 && src.width == iw && src.height == ih;
    // A whole picture placed 75.8 pixels wide gets a copy 75 wide. When 50 of 100 columns are
    // drawn 75 wide, sx is 1.5 and the whole picture is resampled to 150, of which a part is
    // copied.
    const int tw = whole ? static_cast<int>(place.rect.w) : static_cast<int>(std::lround(iw * sx));
    const int th = whole ? static_cast<int>(place.rect.h) : static_cast<int>(std::lround(ih * sy));
    // Set before the last refusals; draw_image overwrites it when this returns false.
    stroke->kind = Stroke::Kind::Copy;
    if (tw <= 0 || th <= 0) return true;  // SDL draws nothing there either
    // A picture blown up far past the frame is not worth a copy of its own.
    if (tw > 2 * frame_width() || th > 2 * frame_height()) return false;
    // Two mirrorings cancel out, so a flip remains only when exactly one of them applies.
    const bool flip = flip_x != place.mirror_x;
    // Tinted in its pixels where it can be; else SDL modulates the untinted copy.
    Color3 modulate = kWhite;
    CachedTexture* texture = textures_.sized(image, tw, th, tint);
    // A size not kept is resampled for this frame alone where this renderer copies and blends
    // itself: cheaper than SDL scaling and blending the picture, and the same pixels as the
    // kept size will give.
    const bool transient = !texture && direct_ && !flip;
    if (transient) texture = textures_.transient(image, tw, th, tint);
    if (!texture && !(tint == kWhite)) {
        // Only a copy already there is used, so falling back to colour modulation costs no further
        // resampling.
        texture = textures_.existing(image, tw, th, kWhite);
        modulate = tint;
    }
    if (!texture) return false;
    PixelRect from{0, 0, tw, th};
    if (!whole) {
        // Each edge is rounded by itself, so neighbouring parts meet without a gap. At sx 1.5, the
        // parts 0 to 33 and 33 to 66 both put their shared edge at 50.
        const int x0 = std::clamp(static_cast<int>(std::lround(src.x * sx)), 0, tw);
        const int x1 = std::clamp(static_cast<int>(std::lround((src.x + src.width) * sx)), 0, tw);
        const int y0 = std::clamp(static_cast<int>(std::lround(src.y * sy)), 0, th);
        const int y1 = std::clamp(static_cast<int>(std::lround((src.y + src.height) * sy)), 0, th);
        // The part rounds away to nothing. The bounds stay as they were made, and draw_image
        // records only strokes whose bounds are not empty.
        if (x1 <= x0 || y1 <= y0) return true;
        from = {x0, y0, x1 - x0, y1 - y0};
    }
    stroke->tw = tw;
    stroke->th = th;
    // The tint is applied once, either in the copy's pixels or by modulation. This field names the
    // copy that paint_copy must look up again.
    stroke->texture_tint = modulate == kWhite ? tint : kWhite;
    stroke->modulate = modulate;
    stroke->from = from;
    // floor and not a cast: -0.5 must go to -1, while a cast would give 0.
    stroke->to_x = static_cast<int>(std::floor(place.rect.x));
    stroke->to_y = static_cast<int>(std::floor(place.rect.y));
    stroke->flip = flip;
    // When the tinted one-frame copy failed and the untinted kept one is used instead, the lookup
    // must go to the kept copies.
    stroke->transient = transient && modulate == kWhite;
    // An unflipped copy gives the same pixels however it is clipped, so damage may repaint just a
    // part of it.
    stroke->exact = !stroke->flip;
    stroke->bounds = intersect({stroke->to_x, stroke->to_y, from.w, from.h}, stroke->clip);
    return true;
}

// Paints a Copy stroke as an opaque inside and a blended rim. The texture is looked up again by
// size and tint, since the stroke holds no pointer into the cache.
void SdlRenderer::paint_copy(const Stroke& s) {
    CachedTexture* texture = s.transient ? textures_.transient(s.image, s.tw, s.th, s.texture_tint)
                                         : textures_.existing(s.image, s.tw, s.th, s.texture_tint);
    if (!texture) return;
    const PixelRect& from = s.from;
    const bool flip = s.flip;
    // Copied here from the copy's pixels, else drawn by SDL from a texture.
    const bool own_copy = direct_ && texture->pixels && !flip && s.modulate == kWhite;
    // Drawing through SDL needs a texture handle; copying from the pixels does not.
    if (!own_copy && !textures_.with_handle(*texture)) return;
    // The opaque inside of a picture at full opacity overwrites every pixel it covers: nothing
    // under it needs clearing, and it needs no blending (the same pixels). Only the rim blends.
    const PixelRect core =
        s.modulate == kWhite && s.alpha == 255 && !flip
            ? intersect(from, {texture->core_x, texture->core_y, texture->core_w, texture->core_h})
            : PixelRect{};
    if (texture->handle) TextureCache::prepare_copy(*texture, s.modulate, s.alpha, false);
    // Takes a part in the copy's own pixels, works out where it lands in the frame, clears beneath
    // it and blends it.
    auto blend_part = [&](int x, int y, int w, int h) {
        if (w <= 0 || h <= 0) return;
        const SDL_Rect part{x, y, w, h};
        const SDL_Rect at{s.to_x + x - from.x, s.to_y + y - from.y, w, h};
        clear_under({at.x, at.y, at.w, at.h});
        if (own_copy) {
            copy_direct(*texture, part, at, true, s.alpha);
        } else if (flip) {
            SDL_RenderCopyEx(renderer_, texture->handle, &part, &at, 0, nullptr,
                             SDL_FLIP_HORIZONTAL);
        } else {
            SDL_RenderCopy(renderer_, texture->handle, &part, &at);
        }
    };
    if (core.empty()) {
        blend_part(from.x, from.y, from.w, from.h);
        return;
    }
    // The rim is four strips around the core. For a 100 x 40 copy with its core at {8, 8, 84, 24}
    // they are 100 x 8 above and below and 8 x 24 on either side; strips without width or height
    // are skipped.
    blend_part(from.x, from.y, from.w, core.y - from.y);
    blend_part(from.x, core.y + core.h, from.w, from.y + from.h - core.y - core.h);
    blend_part(from.x, core.y, core.x - from.x, core.h);
    blend_part(core.x + core.w, core.y, from.x + from.w - core.x - core.w, core.h);
    const SDL_Rect inside{core.x, core.y, core.w, core.h};
    const SDL_Rect at{s.to_x + core.x - from.x, s.to_y + core.y - from.y, core.w, core.h};
    // Only what lies within the clip is really overwritten. Taking the full area off the list
    // would leave the pixels outside the clip uncleared.
    pending_clear_.covered(intersect({at.x, at.y, at.w, at.h}, paint_clip_));
    if (own_copy) {
        copy_direct(*texture, inside, at);
        return;
    }
    TextureCache::prepare_copy(*texture, kWhite, 255, true);
    SDL_RenderCopy(renderer_, texture->handle, &inside, &at);
    // The texture is shared through the cache, so it goes back to the setting the rim was drawn
    // with.
    TextureCache::prepare_copy(*texture, kWhite, 255, false);
}

// Paints from the original picture and lets SDL scale or turn it. Horizontal and vertical pieces
// are paired, and together they fill the local rectangle.
void SdlRenderer::paint_scaled(const Stroke& s) {
    CachedTexture* texture = textures_.original(s.image);
    if (!texture) return;
    // A source rectangle reaching past the picture stretches the picture's edge pixels.
    const auto xs = split_source(s.src.x, s.src.width, s.image->width);
    const auto ys = split_source(s.src.y, s.src.height, s.image->height);
    for (const SourcePiece& px : xs) {
        for (const SourcePiece& py : ys) {
            copy_piece(*texture, px, py, s.to_frame, s.local, s.flip, s.tint, s.alpha);
        }
    }
}
void SdlRenderer::copy_piece(CachedTexture& texture, const SourcePiece& px, const SourcePiece& py,
                             const Affine& to_frame, Size local, bool flip_x, Color3 tint,
                             uint8_t alpha) {
    // The piece's place in node-local units; source rows run top-down, local y runs up.
    float x0 = flip_x ? local.width * (1 - px.dst_to) : local.width * px.dst_from;
    // Flipping mirrors the piece's place: in a width of 100, a piece from 0 to 0.25 lands on 75 to
    // 100.
    float x1 = flip_x ? local.width * (1 - px.dst_from) : local.width * px.dst_to;
    // Source rows count from the top, so in a height of 40 the piece from 0 to 0.25 lies between
    // 30 and 40.
    float y0 = local.height * (1 - py.dst_to);
    float y1 = local.height * (1 - py.dst_from);
    clear_under(grown(pixel_bounds(to_frame, {x0, y0}, {x1, y1})));
    if (is_axis_aligned(to_frame)) {
        FramePlacement place = place_axis_aligned(to_frame, {x0, y0}, {x1, y1});
        int flip = SDL_FLIP_NONE;
        // The picture's own flip and a mirroring transform cancel each other.
        if (flip_x != place.mirror_x) flip |= SDL_FLIP_HORIZONTAL;
        if (place.mirror_y) flip |= SDL_FLIP_VERTICAL;
        SDL_Rect from{px.src_from, py.src_from, px.src_to - px.src_from, py.src_to - py.src_from};
        SDL_FRect to{place.rect.x, place.rect.y, place.rect.w, place.rect.h};
        TextureCache::prepare_copy(texture, tint, alpha, false);
        SDL_RenderCopyExF(renderer_, texture.handle, &from, &to, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const int tw = texture.width, th = texture.height;
    float u0 = static_cast<float>(px.src_from) / tw;
    float u1 = static_cast<float>(px.src_to) / tw;
    // x0 and x1 already hold the mirrored place; swapping u turns the piece's content round as
    // well. The axis-aligned branch does this with SDL's flip flag.
    if (flip_x) std::swap(u0, u1);
    const float v_top = static_cast<float>(py.src_from) / th;
    const float v_bottom = static_cast<float>(py.src_to) / th;
    // Geometry carries its colour in the vertices.
    TextureCache::prepare_copy(texture, kWhite, 255, false);
    draw_quad(renderer_, texture.handle, to_frame, {x0, y0}, {x1, y1},
              SDL_Color{tint.r, tint.g, tint.b, alpha}, u0, v_top, u1, v_bottom);
}

// Records a filled rectangle, with the same early exits as draw_image for empty, hidden and
// invisible ones.
void SdlRenderer::fill_rect(const Affine& to_world, Size local_size, Color3 color, float opacity) {
    if (local_size.width <= 0 || local_size.height <= 0) return;
    if (clips_.hides_all()) return;
    Stroke s;
    s.kind = Stroke::Kind::Fill;
    s.alpha = to_alpha(opacity);
    if (s.alpha == 0) return;
    s.to_frame = to_world.then(to_frame_);
    s.local = local_size;
    s.tint = color;
    s.clip = clips_.top();
    // An upright rectangle can be repainted in part; a turned one is drawn as triangles and goes
    // through damage as a whole.
    s.exact = is_axis_aligned(s.to_frame);
    s.bounds = intersect(
        grown(pixel_bounds(s.to_frame, {0, 0}, {local_size.width, local_size.height})), s.clip);
    if (!s.bounds.empty()) strokes_.push_back(std::move(s));
}

void SdlRenderer::paint_fill(const Stroke& s) {
    const Vec2 far{s.local.width, s.local.height};
    // A fill blends, so the clear colour must be beneath it first.
    clear_under(s.bounds);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, s.tint.r, s.tint.g, s.tint.b, s.alpha);
    if (is_axis_aligned(s.to_frame)) {
        FramePlacement place = place_axis_aligned(s.to_frame, {0, 0}, far);
        SDL_FRect r{place.rect.x, place.rect.y, place.rect.w, place.rect.h};
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // There is no texture, so the texture coordinates have no effect.
    draw_quad(renderer_, nullptr, s.to_frame, {0, 0}, far,
              SDL_Color{s.tint.r, s.tint.g, s.tint.b, s.alpha}, 0, 0, 1, 1);
}

// Works out which areas must be painted again by comparing this frame's strokes with the last
// one's. It also stores the state the next comparison needs, so it must run once a frame, before
// the strokes are swapped. An empty result means the frame's pixels can stay as they are.
std::vector<PixelRect> SdlRenderer::damage() {
    const int w = frame_width(), h = frame_height();
    const PixelRect frame{0, 0, w, h};
    // Only SDL's software renderer keeps the frame's pixels for the next one; a new window
    // surface (after a resize) starts from nothing.
    const bool whole = !partial_ || !software_target_ || repaint_all_ || w != painted_width_ ||
                       h != painted_height_ || direct_ != painted_target_ ||
                       !(clear_color_ == painted_clear_);
    repaint_all_ = false;
    painted_width_ = w;
    painted_height_ = h;
    painted_target_ = direct_;
    painted_clear_ = clear_color_;
    if (whole) return {frame};
    const auto changed =
        changed_areas(painted_, strokes_, [](const Stroke& s) { return s.bounds; });
    // Without a usable comparison the whole frame is painted.
    if (!changed) return {frame};
    constexpr size_t kMostAreas = 8;
    std::vector<PixelRect> areas = merge_areas(*changed, kMostAreas);
    // A draw that is not the same clipped (a scaled or turned picture) is painted whole, in one
    // area that holds it all.
    bool grew = true;
    // An area that grows may now touch another inexact stroke, even one already looked at, so the
    // pass repeats until nothing grows. It ends because areas only merge or widen, within the
    // bounds of what is there.
    while (grew) {
        grew = false;
        for (const Stroke& s : strokes_) {
            if (s.exact) continue;
            PixelRect joined{};
            size_t touched = 0;
            for (const PixelRect& a : areas) {
                if (overlaps(a, s.bounds)) {
                    joined = bounding(joined, a);
                    ++touched;
                }
            }
            // Nothing to do for a stroke that touches no area, or that already lies wholly inside
            // the single one it touches.
            if (touched == 0 || (touched == 1 && contains(joined, s.bounds))) continue;
            // Areas {0, 0, 10, 10} and {50, 0, 10, 10} with a stroke at {5, 0, 50, 10} become one
            // area, {0, 0, 60, 10}.
            joined = bounding(joined, s.bounds);
            std::vector<PixelRect> rest{joined};
            for (const PixelRect& a : areas)
                if (!overlaps(a, s.bounds)) rest.push_back(a);
            areas.swap(rest);
            grew = true;
        }
    }
    for (PixelRect& a : areas) a = intersect(a, frame);
    areas.erase(
        std::remove_if(areas.begin(), areas.end(), [](const PixelRect& r) { return r.empty(); }),
        areas.end());
    return areas;
}

// Rebuilds one area from the clear colour up, repainting the strokes that touch it.
void SdlRenderer::paint(const PixelRect& area) {
    clip_applied_ = false;
    if (software_target_) {
        // Clearing costs a GPU next to nothing; SDL's software renderer pays for every pixel,
        // so each draw first clears only what it lands on (see PendingClear).
        pending_clear_.start(area);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, clear_color_.r, clear_color_.g, clear_color_.b, 255);
        // This clears the entire target, whatever the area. That fits because damage returns the
        // whole frame when the target is not a software one.
        SDL_RenderClear(renderer_);
    }
    // Strokes keep the order they were drawn in, since later ones cover or blend over earlier
    // ones.
    for (const Stroke& s : strokes_) {
        if (!overlaps(s.bounds, area)) continue;
        // The stroke's own clip is narrowed to the area, so pixels outside it keep last frame's
        // content.
        paint_clip_ = intersect(s.clip, area);
        apply_clip();
        switch (s.kind) {
            case Stroke::Kind::Copy:
                paint_copy(s);
                break;
            case Stroke::Kind::Scaled:
                paint_scaled(s);
                break;
            case Stroke::Kind::Fill:
                paint_fill(s);
                break;
        }
    }
    // Must follow the strokes: what no stroke cleared or covered still shows the last frame.
    clear_now(pending_clear_.take_all());
}

// Paints what changed, then makes this frame's strokes the basis for the next comparison.
void SdlRenderer::end_frame() {
    last_damage_ = damage();
    for (const PixelRect& area : last_damage_) paint(area);
    if (!last_damage_.empty()) {
        // Several frames may be painted before one is presented, so the areas add up until present
        // sends them. Past 16 they are merged down, which keeps the list short.
        unpresented_.insert(unpresented_.end(), last_damage_.begin(), last_damage_.end());
        if (unpresented_.size() > 16) unpresented_ = merge_areas(std::move(unpresented_), 8);
    }
    painted_.swap(strokes_);
    strokes_.clear();
    // Lets the pictures go, so that remembering the last frame does not keep them in memory.
    for (Stroke& s : painted_) s.image.reset();
    textures_.drop_unused();
    // present may send the window's surface without going through the renderer, so queued draws
    // must have reached it by now.
    SDL_RenderFlush(renderer_);
}

// Shows what end_frame painted. A window with a software target gets just the changed rectangles,
// unless the caller asks for the whole frame or a whole one is still owed; otherwise SDL presents
// everything.
void SdlRenderer::present(bool whole) {
    // SDL's software renderer shows the window's surface: only the parts painted need sending.
    if (window_ && software_target_ && !whole && !whole_unpresented_) {
        std::vector<SDL_Rect> rects;
        for (const PixelRect& r : unpresented_) rects.push_back({r.x, r.y, r.w, r.h});
        unpresented_.clear();
        // When nothing was painted since the last call, nothing is sent.
        if (!rects.empty()) {
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        }
        return;
    }
    unpresented_.clear();
    whole_unpresented_ = false;
    SDL_RenderPresent(renderer_);
}

// Reads the whole frame back as tightly packed RGBA rows. *out is overwritten, and after a failed
// read it has the frame's size but no usable picture.
bool SdlRenderer::read_pixels(Image* out, std::string* error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        set_error(error, std::string("the frame has no size: ") + SDL_GetError());
        return false;
    }
    out->width = w;
    out->height = h;
    out->rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out->rgba.data(), w * 4) !=
        0) {
        set_error(error, std::string("the frame cannot be read back: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderer::save_png(const std::string& path, std::string* error) {
    Image frame;
    if (!read_pixels(&frame, error)) return false;
    // The surface borrows frame's pixels, so frame must live until the surface is freed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        frame.rgba.data(), frame.width, frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        set_error(error, std::string("no memory to write ") + path + ": " + SDL_GetError());
        return false;
    }
    const bool ok = write_surface_png(surface, path, error);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace eng
