#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/frame_mapping.h"
#include "engine/ports/sdl/pending_clear.h"
#include "engine/ports/sdl/renderer_choice.h"
#include "engine/ports/sdl/texture_cache.h"
#include "engine/render/clip_stack.h"
#include "engine/render/renderer.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace eng {

// A Renderer over SDL2's renderer, either drawing into a window or into an off-screen RGBA surface
// with the software renderer (which needs no display and no video initialisation).
//
// A frame's draws are recorded, and painted when it ends. Where the pixels stay from frame to
// frame (SDL's software renderer, in a window or off-screen) only what changed is painted again:
// the draws both frames share in the same order are matched, and the areas the others touch are
// cleared and painted over with the new frame's draws clipped to them. Pixels come out the same
// as painting the whole frame would give. A frame where nothing changed paints nothing.
//
// A window renderer is destroyed before its window. Its frame is shown by present();
// save_png() on it reads the back buffer, so call it after end_frame() and before present().
class SdlRenderer : public Renderer {
  public:
    // The kind asked for (Automatic: as resolve_renderer decides from probe_graphics(), and
    // software after all when the accelerated one turns out to be a software GL rasteriser),
    // falling back to the software renderer when an accelerated one cannot be made; both wait
    // for vsync where the driver can. nullptr with *error on failure.
    static std::unique_ptr<SdlRenderer> for_window(SDL_Window* window,
                                                   RendererKind kind = RendererKind::Automatic,
                                                   std::string* error = nullptr);
    static std::unique_ptr<SdlRenderer> offscreen(int width, int height,
                                                  std::string* error = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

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
    bool frame_changed() const override { return !last_damage_.empty(); }
    bool save_png(const std::string& path, std::string* error = nullptr) override;

    // Shows a window renderer's painted frame: only the parts painted since the last present,
    // or the whole frame with `whole` (after the window was uncovered, say).
    void present(bool whole = false);
    // Paints the whole next frame, as if nothing were on it (pixels changed behind its back).
    void repaint_all() { repaint_all_ = true; }
    // What the last end_frame() painted, in frame pixels (empty: nothing changed).
    const std::vector<PixelRect>& last_damage() const { return last_damage_; }
    // Off, every frame is painted whole: the reference partial painting is compared with.
    void set_partial_painting(bool on) { partial_ = on; }

    // The frame's pixels as they are now (the finished frame between end_frame and the next
    // begin_frame).
    bool read_pixels(Image* out, std::string* error = nullptr);
    int frame_width() const;
    int frame_height() const;
    size_t cached_textures() const { return textures_.size(); }
    // SDL's name for the driver, with the GL renderer behind it where there is one:
    // "software", "opengl (llvmpipe (LLVM 15.0.6, 256 bits))".
    std::string description() const;
    // Why a window renderer is the kind it is ("auto: no GPU device", ...); empty off-screen.
    const std::string& choice() const { return choice_; }
    bool software() const;
    SDL_Renderer* sdl_renderer() const { return renderer_; }
    // Whether pictures drawn upright (not turned) are copied 1:1 from textures resampled to the
    // size they are drawn at (on by default; see TextureCache). Off, every picture is scaled as
    // it is drawn: the same frame but for resampling, which the tests compare.
    void set_prescaled(bool on) { prescaled_ = on; }

  private:
    // One draw of the frame, recorded as it is asked for and painted at the frame's end.
    struct Stroke {
        enum class Kind : uint8_t { Copy, Scaled, Fill };
        Kind kind = Kind::Fill;
        // Held while the frame is recorded; once painted only watched, so a picture lives no
        // longer for having been drawn, and a new one that takes its address is no match.
        ImageRef image;
        std::weak_ptr<const Image> watched;
        const Image* picture = nullptr;
        // Copy: the part `from` of the picture resampled to tw x th and tinted by texture_tint
        // (a TextureCache copy) goes 1:1 to (to_x, to_y), modulated by `modulate`.
        int tw = 0, th = 0;
        Color3 texture_tint = kWhite;
        Color3 modulate = kWhite;
        PixelRect from{};
        int to_x = 0, to_y = 0;
        // Scaled (src of the picture) and Fill: the node-local rectangle under to_frame.
        Rect src{};
        Affine to_frame{};
        Size local{};
        Color3 tint = kWhite;
        uint8_t alpha = 255;
        bool flip = false;
        bool transient = false;  // Copy: from TextureCache::transient, not a kept size
        PixelRect clip{};        // the clip in force
        PixelRect bounds{};      // every pixel it may touch, within the clip
        // Painted exactly the same whether or not a clip cuts through it (1:1 copies, fills):
        // others are only ever painted within a damaged area holding all of them.
        bool exact = false;
        bool operator==(const Stroke& o) const;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, uint32_t texture_format);
    static std::string describe(SDL_Renderer* renderer);
    bool resolve_copy(const ImageRef& image, Rect src, const Affine& to_frame, Size local,
                      bool flip_x, Color3 tint, Stroke* stroke);
    std::vector<PixelRect> damage();
    void paint(const PixelRect& area);
    void paint_copy(const Stroke& s);
    void paint_scaled(const Stroke& s);
    void paint_fill(const Stroke& s);
    void apply_clip();
    // At scale 1 every picture is its own 1:1 copy, and the frame is drawn exactly as without.
    bool prescaling() const {
        return prescaled_ && frame_scale_ > 0 && std::fabs(frame_scale_ - 1.0f) >= 1e-6f;
    }
    void copy_piece(CachedTexture& texture, const SourcePiece& px, const SourcePiece& py,
                    const Affine& to_frame, Size local, bool flip_x, Color3 tint, uint8_t alpha);
    // Clears what of the pending clear lies under a draw about to land on `area`.
    void clear_under(const PixelRect& area);
    void clear_now(const std::vector<PixelRect>& parts);
    SDL_Surface* find_direct_target() const;
    // Copies the texture's own pixels (from) onto the frame at `to`, within the clip; with
    // `blend`, laid over what is there at `opacity`.
    void copy_direct(const CachedTexture& texture, const SDL_Rect& from, const SDL_Rect& to,
                     bool blend = false, uint8_t opacity = 255);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;          // owned; only for off-screen renderers
    SDL_Window* window_ = nullptr;  // only for window renderers
    // The frame's own pixels, where this process writes them (off-screen, or SDL's software
    // renderer into a window) and they are laid out as the textures are; else null.
    SDL_Surface* direct_ = nullptr;
    uint32_t texture_format_;
    bool software_target_ = false;  // SDL's software renderer
    TextureCache textures_;
    Affine to_frame_;
    float frame_scale_ = 1;
    bool prescaled_ = true;
    ClipStack clips_;         // while recording
    PixelRect paint_clip_{};  // while painting
    PendingClear pending_clear_;
    std::vector<Stroke> strokes_;  // the frame being recorded
    std::vector<Stroke> painted_;  // the last frame painted
    std::vector<PixelRect> last_damage_;
    std::vector<PixelRect> unpresented_;
    bool partial_ = true;
    bool repaint_all_ = true;
    bool whole_unpresented_ = true;
    int painted_width_ = 0, painted_height_ = 0;
    SDL_Surface* painted_target_ = nullptr;
    Color3 painted_clear_ = kBlack;
    std::string choice_;
    Color3 clear_color_ = kBlack;
    PixelRect applied_clip_{};
    bool clip_applied_ = false;
};

}  // namespace eng
