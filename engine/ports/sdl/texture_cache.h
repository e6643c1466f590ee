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
// A resampled copy on SDL's software renderer may be only pixels, with no texture (`handle`)
// until SDL itself has to draw it (TextureCache::with_handle).
struct CachedTexture {
    SDL_Texture* handle = nullptr;
    int width = 0;
    int height = 0;
    Color3 tint = kWhite;
    uint8_t alpha = 255;
    int blend = -1;  // SDL_BlendMode last set; -1 before the first copy
    // A rectangle of the picture where every pixel is opaque (empty when there is none): copied
    // at full opacity, it replaces what is below and needs no blending.
    int core_x = 0, core_y = 0, core_w = 0, core_h = 0;
    // The copy's pixels in the textures' format, `pitch` bytes a row, for resampled copies on
    // SDL's software renderer: a renderer that can reach its frame's pixels copies and blends
    // them itself, skipping the see-through parts, faster than SDL's software blitter. Null
    // elsewhere.
    const uint8_t* pixels = nullptr;
    int pitch = 0;
};

// Copies of pictures for one renderer, keyed by the picture they came from. A texture lives as
// long as its picture: once nothing holds the picture any more, drop_unused() frees it, and a new
// picture that happens to reuse the old address never gets the stale copy.
//
// Besides the picture as it is, a picture may have a few copies resampled to the sizes it is
// drawn at (and tinted in their pixels), so that drawing it is a 1:1 copy instead of a scaled,
// modulated blend every frame. A size is made at a picture's first drawing, and after that once it
// is asked for again in a later frame, not long after: an animation that sweeps once through sizes
// makes no copy per frame, while a sway or a flinch that comes back to its sizes gets them. Sizes
// not drawn for a while (after a resize of the window, say) are freed, and all the sizes kept
// together stay within a byte budget: past it, the size drawn least lately goes first. A size in
// an animation under way is not pushed out for a new one coming round (that would only make
// room for the next miss): the new one is then resampled for the frames it is drawn in alone.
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
    // The picture resampled to w x h with `tint` multiplied into its pixels (SDL's own colour
    // modulation is many times slower than a plain copy); nullptr while not made (see above).
    CachedTexture* sized(const ImageRef& image, int w, int h, Color3 tint);
    // Only one made already.
    CachedTexture* existing(const ImageRef& image, int w, int h, Color3 tint);
    // On SDL's software renderer, the same pixels as sized() would make, for a size it does not
    // keep (yet): no texture, only `pixels`, valid through the frame it is asked for in.
    // The memory stays for the next such size, so a flinch through new sizes each frame costs a
    // resampling but no allocation. nullptr elsewhere or when too many are in use this frame.
    CachedTexture* transient(const ImageRef& image, int w, int h, Color3 tint);
    // Gives a copy made from its own pixels (a size on SDL's software renderer) an SDL texture
    // too, for SDL to draw it (turned, flipped, modulated); false when it cannot be made.
    // Not for transient() copies.
    bool with_handle(CachedTexture& texture);
    // Sets tint, alpha and blending (`replace`: none, the copy overwrites what is below) on the
    // texture where they differ from what it has.
    static void prepare_copy(CachedTexture& texture, Color3 tint, uint8_t alpha, bool replace);

    // Once a frame: frees the textures of pictures gone and sizes no longer drawn.
    void drop_unused();
    // Only the textures of pictures gone, at any time (before a frame makes new ones).
    void drop_gone_pictures();
    // Frees every texture; needed before the SDL renderer itself goes.
    void clear();
    size_t size() const { return entries_.size(); }
    size_t sized_count() const;
    // The pixels of all sizes kept.
    size_t sized_bytes() const { return sized_bytes_; }
    // A frame's worth of a 540 x 960 window twice over, and the sways and flinches of a battle:
    // the monster's, the kill's burst, the coins'.
    static constexpr size_t kSizedBudget = 16u << 20;

  private:
    // Pixel memory that grows without being cleared.
    struct Pixels {
        std::unique_ptr<uint8_t[]> bytes;
        size_t capacity = 0;
        uint8_t* hold(size_t n);
    };
    struct Key {
        int w = 0;
        int h = 0;
        Color3 tint = kWhite;
        bool operator==(const Key& o) const { return w == o.w && h == o.h && tint == o.tint; }
    };
    struct Sized {
        Key key;
        CachedTexture texture;
        uint64_t last_frame = 0;
        Pixels own;  // the pixels, on SDL's software renderer (texture.pixels)
    };
    struct Entry {
        std::weak_ptr<const Image> image;
        CachedTexture original;
        std::vector<Sized> sized;
        // Sizes asked for lately and not made, with the frame each was last asked in.
        std::vector<std::pair<Key, uint64_t>> asked;
    };
    static constexpr size_t kMostSizes = 32;        // per picture (a monster's sway and flinch)
    static constexpr uint64_t kUnusedFrames = 120;  // a size not drawn this long is freed
    // A size asked for again within this many frames is made: the frames of an animation that
    // plays again (a monster's flinch at each tap) come back to the same sizes.
    static constexpr uint64_t kRecallFrames = 120;
    static constexpr size_t kMostAsked = 48;  // per picture; the longest unasked is forgotten
    // A size drawn this lately is in an animation under way: no new size pushes it out of the
    // budget (see room_for).
    static constexpr uint64_t kBusyFrames = 30;
    struct Transient {
        const Image* picture = nullptr;
        std::weak_ptr<const Image> image;
        Key key;
        Pixels pixels;
        CachedTexture texture;
        uint64_t last_frame = 0;
    };
    // Frames' copies kept at once, the least lately used made over: also the most in one frame.
    static constexpr size_t kMostTransients = 12;
    // Pixel memory of sizes freed, for the next ones (a new size then costs no allocation),
    // up to this much, and only while new sizes keep coming.
    static constexpr size_t kSpareBytes = 1u << 20;
    Transient* find_transient(const Image* picture, const Key& key);
    void destroy_all(Entry& entry);
    void destroy_sized(Sized& sized);
    // Frees the sizes drawn least lately until those kept fit in the budget; sizes drawn this
    // frame stay, the frame's strokes still paint from them.
    void keep_within_budget();
    // Whether a new size of the picture may be kept: it has fewer than kMostSizes, or one not
    // drawn lately, which is freed.
    bool room_in(Entry& entry);
    // Whether `bytes` more fit the budget once the sizes not drawn in kBusyFrames are freed.
    bool room_for(size_t bytes) const;
    Entry* entry_for(const ImageRef& image);
    Sized* find(Entry& entry, const Key& key);
    // Whether `key` was asked for in an earlier frame lately; notes it when not.
    bool asked_again(Entry& entry, const Key& key);
    // The picture resampled to the key's size and tint into `out` (its memory reused), laid out
    // in the textures' format, with the opaque core noted in `texture`; false on failure.
    bool resample(const Image& image, const Key& key, Pixels& out, CachedTexture& texture);
    // From a picture as it is.
    SDL_Texture* create(const Image& image, int linear);
    // From pixels in the textures' format.
    SDL_Texture* create_texture(const uint8_t* pixels, int w, int h, int pitch, int linear);
    Pixels take_spare();
    void give_back(Pixels&& pixels);
    void report_failure(int w, int h);

    SDL_Renderer* renderer_;
    uint32_t format_;
    bool software_ = false;
    std::unordered_map<const Image*, Entry> entries_;
    std::vector<Transient> transients_;
    std::vector<Pixels> spare_;
    size_t spare_bytes_ = 0;
    uint64_t spare_taken_frame_ = 0;
    uint64_t frame_ = 1;
    size_t sized_bytes_ = 0;
    bool reported_failure_ = false;
};

}  // namespace eng
