#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// A texture with the drawing state last set on it, so that a copy changes only what differs.
struct CachedTexture {
    SDL_Texture* handle = nullptr;
    int width = 0;
    int height = 0;
    Color3 tint = kWhite;
    uint8_t alpha = 255;
    int blend = -1;  // SDL_BlendMode last set; -1 before the first copy
};

// Copies of pictures for one renderer, keyed by the picture they came from. A texture lives as
// long as its picture: once nothing holds the picture any more, drop_unused() frees it, and a new
// picture that happens to reuse the old address never gets the stale copy.
//
// Each picture may have two textures: as it is (for nodes that are scaled or turned), and resampled
// once to the frame's scale, so that an ordinary node is a 1:1 copy instead of a scaled blend every
// frame. The resampled one is made again when the frame's scale changes.
class TextureCache {
  public:
    // Textures are made in `format` (an SDL_PixelFormatEnum), the one the renderer draws into, so
    // copies need no conversion.
    TextureCache(SDL_Renderer* renderer, uint32_t format);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // nullptr for an empty or malformed picture, or when the renderer refuses the texture.
    CachedTexture* original(const ImageRef& image);
    // The picture resampled to `scale` frame pixels per picture pixel, with `tint` multiplied into
    // its pixels (SDL's own colour modulation is many times slower than a plain copy). nullptr
    // when it cannot be made, or when the picture already has as many tinted copies as are kept.
    CachedTexture* scaled(const ImageRef& image, float scale, Color3 tint = kWhite);
    // Whether every pixel of the picture is opaque (then copies need no blending).
    bool opaque(const ImageRef& image);
    // Sets tint, alpha and blending (`replace`: none, the copy overwrites what is below) on the
    // texture where they differ from what it has.
    static void prepare_copy(CachedTexture& texture, Color3 tint, uint8_t alpha, bool replace);

    void drop_unused();
    // Frees every texture; needed before the SDL renderer itself goes.
    void clear();
    size_t size() const { return entries_.size(); }

  private:
    struct Scaled {
        float scale = 0;
        Color3 tint = kWhite;
        CachedTexture texture;
    };
    struct Entry {
        std::weak_ptr<const Image> image;
        bool opaque = false;
        CachedTexture original;
        std::vector<Scaled> scaled;  // all at the frame's current scale
    };
    static constexpr size_t kMostTints = 4;  // a tint animation falls back to modulation
    static void destroy_all(Entry& entry);
    Entry* entry_for(const ImageRef& image);
    SDL_Texture* create(const Image& image, int linear);
    void report_failure(const Image& image);

    SDL_Renderer* renderer_;
    uint32_t format_;
    std::unordered_map<const Image*, Entry> entries_;
    bool reported_failure_ = false;
};

}  // namespace eng
