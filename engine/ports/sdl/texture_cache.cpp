#include "engine/ports/sdl/texture_cache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "engine/render/resample.h"
#include "engine/render/swap_red_blue.h"

namespace eng {
namespace {

bool well_formed(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4;
}

// RGBA32 pixels turned into `format` where they lie; false when SDL cannot convert them.
bool convert_in_place(uint8_t* pixels, int w, int h, uint32_t format) {
    if (format == SDL_PIXELFORMAT_RGBA32) return true;
    // The window's layout: the same bytes in another order, swapped far faster than SDL converts.
    if (format == SDL_PIXELFORMAT_BGRA32) {
        swap_red_blue(pixels, static_cast<size_t>(w) * h);
        return true;
    }
    return SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, pixels, w * 4, format, pixels, w * 4) ==
           0;
}

// Resampled pixels, 4 bytes each, rows packed, alpha in the fourth byte.
struct PixelView {
    const uint8_t* px;
    int width, height;
};

bool opaque_at(const PixelView& image, int x, int y) {
    return image.px[(static_cast<size_t>(y) * image.width + x) * 4 + 3] == 255;
}

bool opaque_row(const PixelView& image, int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x) {
        if (!opaque_at(image, x, y)) return false;
    }
    return true;
}

bool opaque_column(const PixelView& image, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        if (!opaque_at(image, x, y)) return false;
    }
    return true;
}

// A large opaque rectangle through the middle: the opaque run of the middle row grown up and
// down over the rows opaque along all of it, or the same turned (middle column, grown sideways),
// whichever is larger. Pictures with a soft or rounded rim and a solid inside (panels, buttons,
// backgrounds) get nearly all of their area.
void find_opaque_core(const PixelView& image, CachedTexture& texture) {
    const int w = image.width, h = image.height, mx = w / 2, my = h / 2;
    if (!opaque_at(image, mx, my)) return;
    int rx0 = mx, rx1 = mx + 1, ry0 = my, ry1 = my + 1;
    while (rx0 > 0 && opaque_at(image, rx0 - 1, my)) --rx0;
    while (rx1 < w && opaque_at(image, rx1, my)) ++rx1;
    while (ry0 > 0 && opaque_row(image, ry0 - 1, rx0, rx1)) --ry0;
    while (ry1 < h && opaque_row(image, ry1, rx0, rx1)) ++ry1;
    int cx0 = mx, cx1 = mx + 1, cy0 = my, cy1 = my + 1;
    while (cy0 > 0 && opaque_at(image, mx, cy0 - 1)) --cy0;
    while (cy1 < h && opaque_at(image, mx, cy1)) ++cy1;
    while (cx0 > 0 && opaque_column(image, cx0 - 1, cy0, cy1)) --cx0;
    while (cx1 < w && opaque_column(image, cx1, cy0, cy1)) ++cx1;
    const bool rows = (rx1 - rx0) * (ry1 - ry0) >= (cx1 - cx0) * (cy1 - cy0);
    texture.core_x = rows ? rx0 : cx0;
    texture.core_y = rows ? ry0 : cy0;
    texture.core_w = rows ? rx1 - rx0 : cx1 - cx0;
    texture.core_h = rows ? ry1 - ry0 : cy1 - cy0;
}

void destroy(CachedTexture& texture) {
    if (texture.handle) SDL_DestroyTexture(texture.handle);
    texture = CachedTexture{};
}

size_t pixel_bytes(const CachedTexture& texture) {
    return static_cast<size_t>(texture.width) * texture.height * 4;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, uint32_t format)
    : renderer_(renderer), format_(format) {
    transients_.reserve(kMostTransients);
    SDL_RendererInfo info{};
    software_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::~TextureCache() { clear(); }

void TextureCache::destroy_sized(Sized& sized) {
    sized_bytes_ -= pixel_bytes(sized.texture);
    destroy(sized.texture);
    give_back(std::move(sized.own));
}

uint8_t* TextureCache::Pixels::hold(size_t n) {
    if (n > capacity) {
        bytes.reset(new uint8_t[n]);  // left as it is: written whole before it is read
        capacity = n;
    }
    return bytes.get();
}

TextureCache::Pixels TextureCache::take_spare() {
    spare_taken_frame_ = frame_;
    if (spare_.empty()) return Pixels{};
    Pixels out = std::move(spare_.back());
    spare_.pop_back();
    spare_bytes_ -= out.capacity;
    return out;
}

void TextureCache::give_back(Pixels&& pixels) {
    if (pixels.capacity > 0 && spare_bytes_ + pixels.capacity <= kSpareBytes) {
        spare_bytes_ += pixels.capacity;
        spare_.push_back(std::move(pixels));
    }
    pixels = Pixels{};
}

void TextureCache::destroy_all(Entry& entry) {
    destroy(entry.original);
    for (Sized& s : entry.sized) destroy_sized(s);
    entry.sized.clear();
}

void TextureCache::keep_within_budget() {
    while (sized_bytes_ > kSizedBudget) {
        Entry* owner = nullptr;
        std::vector<Sized>::iterator oldest;
        for (auto& [key, entry] : entries_) {
            for (auto it = entry.sized.begin(); it != entry.sized.end(); ++it) {
                if (it->last_frame == frame_) continue;
                if (!owner || it->last_frame < oldest->last_frame) {
                    owner = &entry;
                    oldest = it;
                }
            }
        }
        if (!owner) return;
        destroy_sized(*oldest);
        owner->sized.erase(oldest);
    }
}

void TextureCache::clear() {
    for (auto& [key, entry] : entries_) destroy_all(entry);
    entries_.clear();
    sized_bytes_ = 0;
    transients_.clear();
    spare_.clear();
    spare_bytes_ = 0;
}

size_t TextureCache::sized_count() const {
    size_t n = 0;
    for (const auto& [key, entry] : entries_) n += entry.sized.size();
    return n;
}

TextureCache::Entry* TextureCache::entry_for(const ImageRef& image) {
    if (!image || !well_formed(*image)) return nullptr;
    auto it = entries_.find(image.get());
    if (it != entries_.end()) {
        if (!it->second.image.expired()) return &it->second;
        // The address was reused by a new picture.
        destroy_all(it->second);
        entries_.erase(it);
    }
    Entry& entry = entries_[image.get()];
    entry.image = image;
    return &entry;
}

CachedTexture* TextureCache::original(const ImageRef& image) {
    Entry* entry = entry_for(image);
    if (!entry) return nullptr;
    if (!entry->original.handle) {
        entry->original.handle = create(*image, 1);
        if (!entry->original.handle) return nullptr;
        entry->original.width = image->width;
        entry->original.height = image->height;
    }
    return &entry->original;
}

TextureCache::Sized* TextureCache::find(Entry& entry, const Key& key) {
    for (Sized& s : entry.sized) {
        if (s.key == key) {
            s.last_frame = frame_;
            return &s;
        }
    }
    return nullptr;
}

CachedTexture* TextureCache::existing(const ImageRef& image, int w, int h, Color3 tint) {
    Entry* entry = entry_for(image);
    Sized* found = entry ? find(*entry, {w, h, tint}) : nullptr;
    return found ? &found->texture : nullptr;
}

bool TextureCache::asked_again(Entry& entry, const Key& key) {
    std::erase_if(entry.asked, [this](const auto& a) { return a.second + kRecallFrames < frame_; });
    auto it = std::find_if(entry.asked.begin(), entry.asked.end(),
                           [&](const auto& a) { return a.first == key; });
    if (it != entry.asked.end()) {
        // Asked twice within one frame (two coins alike) is not coming back.
        if (it->second == frame_) return false;
        entry.asked.erase(it);
        return true;
    }
    if (entry.asked.size() >= kMostAsked) entry.asked.erase(entry.asked.begin());
    entry.asked.push_back({key, frame_});
    return false;
}

bool TextureCache::room_in(Entry& entry) {
    if (entry.sized.size() < kMostSizes) return true;
    auto oldest = std::min_element(
        entry.sized.begin(), entry.sized.end(),
        [](const Sized& a, const Sized& b) { return a.last_frame < b.last_frame; });
    if (oldest->last_frame + kRecallFrames >= frame_) return false;
    destroy_sized(*oldest);
    entry.sized.erase(oldest);
    return true;
}

bool TextureCache::room_for(size_t bytes) const {
    if (sized_bytes_ + bytes <= kSizedBudget) return true;
    size_t idle = 0;
    for (const auto& [key, entry] : entries_) {
        for (const Sized& s : entry.sized) {
            if (s.last_frame + kBusyFrames < frame_) idle += pixel_bytes(s.texture);
        }
    }
    return sized_bytes_ - idle + bytes <= kSizedBudget;
}

CachedTexture* TextureCache::sized(const ImageRef& image, int w, int h, Color3 tint) {
    Entry* entry = entry_for(image);
    if (!entry || w <= 0 || h <= 0) return nullptr;
    const Key key{w, h, tint};
    if (Sized* found = find(*entry, key)) return &found->texture;
    // A picture drawn for the first time gets its size at once: the alternative, a texture of
    // the picture as it is and a scaled copy, costs as much.
    const bool first = entry->sized.empty() && !entry->original.handle;
    if (!first && !asked_again(*entry, key)) return nullptr;
    // More sizes coming round than fit (a long animation, several at once): those kept stay,
    // rather than each new one pushing out one about to come back, and the rest are resampled
    // as they come (transient()).
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    if (!first && (!room_in(*entry) || !room_for(bytes))) return nullptr;
    Sized fresh{key, {}, frame_, {}};
    Transient* before = find_transient(image.get(), key);
    if (before && before->last_frame != frame_) {
        // Made for an earlier frame: its pixels become this size's, with no second resampling.
        fresh.texture = before->texture;
        fresh.own = std::move(before->pixels);
        before->pixels = Pixels{};
        before->picture = nullptr;
    } else {
        fresh.own = take_spare();
        if (!resample(*image, key, fresh.own, fresh.texture)) return nullptr;
    }
    fresh.texture.width = w;
    fresh.texture.height = h;
    fresh.texture.pixels = fresh.own.bytes.get();
    fresh.texture.pitch = w * 4;
    if (!software_) {
        // Only SDL draws on other renderers: the pixels go into a texture and are not kept.
        fresh.texture.handle = create_texture(fresh.texture.pixels, w, h, w * 4, 0);
        fresh.texture.pixels = nullptr;
        give_back(std::move(fresh.own));
        if (!fresh.texture.handle) return nullptr;
    }
    sized_bytes_ += bytes;
    keep_within_budget();
    entry->sized.push_back(std::move(fresh));
    return &entry->sized.back().texture;
}

TextureCache::Transient* TextureCache::find_transient(const Image* picture, const Key& key) {
    for (Transient& t : transients_) {
        if (t.picture == picture && !t.image.expired() && t.key == key) return &t;
    }
    return nullptr;
}

CachedTexture* TextureCache::transient(const ImageRef& image, int w, int h, Color3 tint) {
    if (!software_ || !image || !well_formed(*image) || w <= 0 || h <= 0) return nullptr;
    const Key key{w, h, tint};
    if (Transient* made = find_transient(image.get(), key)) {
        made->last_frame = frame_;
        return &made->texture;
    }
    // A new slot while there may be more, else the one used least lately: a size made a few
    // frames ago is still there when it comes round again, to be kept (sized()). One used this
    // frame may still be painted from.
    Transient* slot = nullptr;
    if (transients_.size() < kMostTransients) {
        slot = &transients_.emplace_back();
    } else {
        for (Transient& t : transients_) {
            if (t.last_frame != frame_ && (!slot || t.last_frame < slot->last_frame)) slot = &t;
        }
        if (!slot) return nullptr;
    }
    slot->picture = nullptr;
    if (slot->pixels.capacity == 0) slot->pixels = take_spare();
    slot->texture = CachedTexture{};
    if (!resample(*image, key, slot->pixels, slot->texture)) return nullptr;
    slot->texture.width = w;
    slot->texture.height = h;
    slot->texture.pixels = slot->pixels.bytes.get();
    slot->texture.pitch = w * 4;
    slot->picture = image.get();
    slot->image = image;
    slot->key = key;
    slot->last_frame = frame_;
    return &slot->texture;
}

bool TextureCache::resample(const Image& image, const Key& key, Pixels& out,
                            CachedTexture& texture) {
    uint8_t* px = out.hold(static_cast<size_t>(key.w) * key.h * 4);
    const bool window_order = format_ == SDL_PIXELFORMAT_BGRA32;
    resample_bilinear(image.rgba.data(), image.width, image.height, px, key.w, key.h, key.tint,
                      window_order ? ByteOrder::Bgra : ByteOrder::Rgba);
    // The alpha is where it was in either order; in another format it may not be.
    find_opaque_core({px, key.w, key.h}, texture);
    return window_order || convert_in_place(px, key.w, key.h, format_);
}

bool TextureCache::with_handle(CachedTexture& texture) {
    if (texture.handle) return true;
    if (!texture.pixels) return false;
    texture.handle =
        create_texture(texture.pixels, texture.width, texture.height, texture.pitch, 0);
    texture.blend = -1;
    texture.tint = kWhite;
    texture.alpha = 255;
    return texture.handle != nullptr;
}

SDL_Texture* TextureCache::create(const Image& image, int linear) {
    if (format_ == SDL_PIXELFORMAT_RGBA32) {
        return create_texture(image.rgba.data(), image.width, image.height, image.width * 4,
                              linear);
    }
    std::vector<uint8_t> own = image.rgba;
    if (!convert_in_place(own.data(), image.width, image.height, format_)) {
        report_failure(image.width, image.height);
        return nullptr;
    }
    return create_texture(own.data(), image.width, image.height, image.width * 4, linear);
}

SDL_Texture* TextureCache::create_texture(const uint8_t* pixels, int w, int h, int pitch,
                                          int linear) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, w, h);
    const bool filled = texture && SDL_UpdateTexture(texture, nullptr, pixels, pitch) == 0;
    if (!filled) {
        if (texture) SDL_DestroyTexture(texture);
        report_failure(w, h);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

void TextureCache::report_failure(int w, int h) {
    if (reported_failure_) return;
    std::cerr << "skorrath: a " << w << " x " << h
              << " picture cannot be made into a texture: " << SDL_GetError() << "\n";
    reported_failure_ = true;
}

void TextureCache::prepare_copy(CachedTexture& texture, Color3 tint, uint8_t alpha, bool replace) {
    const int blend = replace ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (texture.blend != blend) {
        SDL_SetTextureBlendMode(texture.handle, static_cast<SDL_BlendMode>(blend));
        texture.blend = blend;
    }
    if (!(texture.tint == tint)) {
        SDL_SetTextureColorMod(texture.handle, tint.r, tint.g, tint.b);
        texture.tint = tint;
    }
    if (texture.alpha != alpha) {
        SDL_SetTextureAlphaMod(texture.handle, alpha);
        texture.alpha = alpha;
    }
}

void TextureCache::drop_gone_pictures() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            destroy_all(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::drop_unused() {
    std::erase_if(transients_,
                  [this](const Transient& t) { return t.last_frame + kUnusedFrames < frame_; });
    if (spare_taken_frame_ + kUnusedFrames < frame_) {
        spare_.clear();
        spare_bytes_ = 0;
    }
    // One pass over every picture, each frame: pictures gone and sizes not drawn lately.
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (entry.image.expired()) {
            destroy_all(entry);
            it = entries_.erase(it);
            continue;
        }
        std::erase_if(entry.sized, [this](Sized& s) {
            if (s.last_frame + kUnusedFrames >= frame_) return false;
            destroy_sized(s);
            return true;
        });
        ++it;
    }
    ++frame_;
}

}  // namespace eng
