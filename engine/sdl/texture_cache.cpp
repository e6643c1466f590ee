/*
 * Keeps SDL textures for pictures: one at original size, scaled as it is drawn, and a limited
 * number resampled and tinted for particular sizes. Entries are found by the picture's address and
 * hold it weakly, so the cache does not keep pictures alive. A size is built only when it is asked
 * for in two frames running, which spares the work for sizes that change constantly. drop_unused()
 * ends a frame: it frees what has gone stale and advances the counter that the ageing and the
 * two-frame test rest on.
 */
#include "engine/sdl/texture_cache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

namespace eng {
namespace {

bool well_formed(const Image& image) {
    // Later code indexes pixels without checking, so this is what keeps it within the buffer.
    // Widening to size_t first matters: 30000 x 30000 x 4 does not fit in an int.
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4;
}

// The picture resampled to w x h with SDL's bilinear stretch; empty on failure.
Image resampled(const Image& image, int w, int h) {
    Image out;
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                           image.width, image.height, 32,
                                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0) {
        out.width = w;
        out.height = h;
        out.rgba.resize(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            // SDL may pad its rows, so the pitch can exceed w * 4; copying row by row leaves the
            // padding out.
            const auto* row = static_cast<const uint8_t*>(to->pixels) + y * to->pitch;
            std::copy(row, row + w * 4, out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
        }
    }
    // SDL accepts null here, which covers a surface that was not created. Freeing this one leaves
    // the picture's own pixels alone, as it only borrowed them.
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

bool opaque_at(const Image& image, int x, int y) {
    return image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] == 255;
}

// The opaque run through the middle row and the middle column, kept when every pixel of the
// rectangle they span is opaque. Pictures with a soft or rounded rim and a solid inside (panels,
// buttons, backgrounds) get nearly all of their area.
void find_opaque_core(const Image& image, CachedTexture& texture) {
    // For a 10 x 10 picture with a clear one-pixel rim, the search starts at (5, 5), the ends move
    // to 1 and 9, and the core is 8 x 8 at (1, 1). The ends x1 and y1 are exclusive.
    const int w = image.width, h = image.height, mx = w / 2, my = h / 2;
    if (!opaque_at(image, mx, my)) return;
    int x0 = mx, x1 = mx + 1, y0 = my, y1 = my + 1;
    while (x0 > 0 && opaque_at(image, x0 - 1, my)) --x0;
    while (x1 < w && opaque_at(image, x1, my)) ++x1;
    while (y0 > 0 && opaque_at(image, mx, y0 - 1)) --y0;
    while (y1 < h && opaque_at(image, mx, y1)) ++y1;
    // The runs have tested only a cross. A single pixel that is not opaque elsewhere in the
    // rectangle leaves the core fields as they were.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (!opaque_at(image, x, y)) return;
        }
    }
    texture.core_x = x0;
    texture.core_y = y0;
    texture.core_w = x1 - x0;
    texture.core_h = y1 - y0;
}

void destroy(CachedTexture& texture) {
    if (texture.handle) SDL_DestroyTexture(texture.handle);
    // Resetting drops the handle, so destroying the same record again does nothing.
    texture = CachedTexture{};
}

// The same arithmetic as SDL's colour modulation.
void multiply(Image& image, Color3 tint) {
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        // Truncated, not rounded: 200 * 128 / 255 gives 100. Alpha is left as it is.
        image.rgba[i] = static_cast<uint8_t>(image.rgba[i] * tint.r / 255);
        image.rgba[i + 1] = static_cast<uint8_t>(image.rgba[i + 1] * tint.g / 255);
        image.rgba[i + 2] = static_cast<uint8_t>(image.rgba[i + 2] * tint.b / 255);
    }
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, uint32_t format)
    : renderer_(renderer), format_(format) {}

// SDL frees a renderer's textures along with it, so the cache must be cleared or destroyed before
// the renderer is.
TextureCache::~TextureCache() { clear(); }

void TextureCache::destroy_all(Entry& entry) {
    destroy(entry.original);
    for (Sized& s : entry.sized) destroy(s.texture);
    entry.sized.clear();
}

void TextureCache::clear() {
    for (auto& [key, entry] : entries_) destroy_all(entry);
    entries_.clear();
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
        // A live reference proves that the address still belongs to the same picture. The pixels
        // are not compared, so changing them in place would not refresh the textures.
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
        // Filtered linearly because this texture gets stretched when drawn. A failure leaves the
        // handle null, so the next call tries again.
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
            // Being looked up counts as use and postpones removal by drop_unused().
            s.last_frame = frame_;
            return &s;
        }
    }
    return nullptr;
}

// Never builds a texture and does not count as asking for one, though a hit still renews the
// size's age.
CachedTexture* TextureCache::existing(const ImageRef& image, int w, int h, Color3 tint) {
    Entry* entry = entry_for(image);
    Sized* found = entry ? find(*entry, {w, h, tint}) : nullptr;
    return found ? &found->texture : nullptr;
}

CachedTexture* TextureCache::sized(const ImageRef& image, int w, int h, Color3 tint) {
    Entry* entry = entry_for(image);
    if (!entry || w <= 0 || h <= 0) return nullptr;
    const Key key{w, h, tint};
    if (Sized* found = find(*entry, key)) return &found->texture;
    // On the first request of a frame, the previous list moves to asked_before. Asked for in frame
    // 5, a key is only noted and nullptr returned; asked for again in frame 6, it is found and
    // built. If the last request was in frame 4, the list is too old for frame 6 and is cleared.
    if (entry->asked_frame != frame_) {
        entry->asked_before.swap(entry->asked_now);
        if (entry->asked_frame + 1 != frame_) entry->asked_before.clear();
        entry->asked_now.clear();
        entry->asked_frame = frame_;
    }
    entry->asked_now.push_back(key);
    if (std::find(entry->asked_before.begin(), entry->asked_before.end(), key) ==
        entry->asked_before.end()) {
        return nullptr;
    }
    Image made = resampled(*image, w, h);
    if (made.width == 0) return nullptr;
    // The tint goes into the pixels themselves, which is why it is part of the key.
    if (!(tint == kWhite)) multiply(made, tint);
    Sized fresh{key, {}, frame_};
    // Already at its final size, so it is sampled by nearest pixel and not blurred a second time.
    fresh.texture.handle = create(made, 0);
    if (!fresh.texture.handle) return nullptr;
    fresh.texture.width = w;
    fresh.texture.height = h;
    find_opaque_core(made, fresh.texture);
    // Makes room before adding, so the list does not grow past kMostSizes. Among equally old sizes
    // the first one goes, and a pointer handed out for it earlier is no longer valid.
    if (entry->sized.size() >= kMostSizes) {
        auto oldest = std::min_element(
            entry->sized.begin(), entry->sized.end(),
            [](const Sized& a, const Sized& b) { return a.last_frame < b.last_frame; });
        destroy(oldest->texture);
        entry->sized.erase(oldest);
    }
    entry->sized.push_back(fresh);
    return &entry->sized.back().texture;
}

SDL_Texture* TextureCache::create(const Image& image, int linear) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    bool filled = false;
    if (texture) {
        if (format_ == SDL_PIXELFORMAT_RGBA32) {
            filled = SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) == 0;
        } else {
            // The buffer and pitch are those of the source, so format_ has to be a format of 4
            // bytes a pixel.
            std::vector<uint8_t> converted(image.rgba.size());
            filled = SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32,
                                       image.rgba.data(), image.width * 4, format_,
                                       converted.data(), image.width * 4) == 0 &&
                     SDL_UpdateTexture(texture, nullptr, converted.data(), image.width * 4) == 0;
        }
    }
    if (!filled) {
        if (texture) SDL_DestroyTexture(texture);
        report_failure(image);
        return nullptr;
    }
    // prepare_copy() skips settings its record says are already in place, so a new CachedTexture
    // has to describe the state set up here.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

void TextureCache::report_failure(const Image& image) {
    // A failed texture is retried on later requests, so without this the same message could repeat
    // every frame.
    if (reported_failure_) return;
    std::cerr << "skorrath: a " << image.width << " x " << image.height
              << " picture cannot be made into a texture: " << SDL_GetError() << "\n";
    reported_failure_ = true;
}

// Calls SDL only for settings that differ from those recorded in the texture. Changing a handle's
// blend mode, tint or alpha elsewhere would make the record wrong and a needed call be skipped.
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

void TextureCache::drop_unused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        Entry& entry = it->second;
        if (entry.image.expired()) {
            destroy_all(entry);
            it = entries_.erase(it);
            continue;
        }
        std::erase_if(entry.sized, [this](Sized& s) {
            // A size last used in frame 10 survives while frame_ is at most 10 + kUnusedFrames and
            // goes at the next step.
            if (s.last_frame + kUnusedFrames >= frame_) return false;
            destroy(s.texture);
            return true;
        });
        ++it;
    }
    // Call this once per frame. If the counter stood still, asked_before would not be refilled and
    // no new size would be built; two steps in a frame would break the test for consecutive
    // frames.
    ++frame_;
}

}  // namespace eng
