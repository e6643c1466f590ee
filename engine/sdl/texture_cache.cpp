#include "engine/sdl/texture_cache.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <iostream>
#include <vector>

namespace eng {
namespace {

bool well_formed(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4;
}

bool all_opaque(const Image& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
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
            const auto* row = static_cast<const uint8_t*>(to->pixels) + y * to->pitch;
            std::copy(row, row + w * 4, out.rgba.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
        }
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return out;
}

void destroy(CachedTexture& texture) {
    if (texture.handle) SDL_DestroyTexture(texture.handle);
    texture = CachedTexture{};
}

// The same arithmetic as SDL's colour modulation.
void multiply(Image& image, Color3 tint) {
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        image.rgba[i] = static_cast<uint8_t>(image.rgba[i] * tint.r / 255);
        image.rgba[i + 1] = static_cast<uint8_t>(image.rgba[i + 1] * tint.g / 255);
        image.rgba[i + 2] = static_cast<uint8_t>(image.rgba[i + 2] * tint.b / 255);
    }
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, uint32_t format)
    : renderer_(renderer), format_(format) {}

TextureCache::~TextureCache() { clear(); }

void TextureCache::destroy_all(Entry& entry) {
    destroy(entry.original);
    for (Scaled& s : entry.scaled) destroy(s.texture);
    entry.scaled.clear();
}

void TextureCache::clear() {
    for (auto& [key, entry] : entries_) destroy_all(entry);
    entries_.clear();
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
    entry.opaque = all_opaque(*image);
    return &entry;
}

bool TextureCache::opaque(const ImageRef& image) {
    Entry* entry = entry_for(image);
    return entry && entry->opaque;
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

CachedTexture* TextureCache::scaled(const ImageRef& image, float scale, Color3 tint) {
    Entry* entry = entry_for(image);
    if (!entry || !(scale > 0)) return nullptr;
    for (Scaled& s : entry->scaled) {
        if (s.scale == scale && s.tint == tint) return &s.texture;
    }
    // The frame's scale changed (a resize): the copies at the old one are of no more use.
    if (!entry->scaled.empty() && entry->scaled.front().scale != scale) {
        for (Scaled& s : entry->scaled) destroy(s.texture);
        entry->scaled.clear();
    }
    if (entry->scaled.size() >= kMostTints) return nullptr;
    const int w = std::max(1, static_cast<int>(std::lround(image->width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(image->height * scale)));
    Image small = resampled(*image, w, h);
    if (small.width == 0) return nullptr;
    if (!(tint == kWhite)) multiply(small, tint);
    Scaled made{scale, tint, {}};
    made.texture.handle = create(small, 0);
    if (!made.texture.handle) return nullptr;
    made.texture.width = w;
    made.texture.height = h;
    entry->scaled.push_back(made);
    return &entry->scaled.back().texture;
}

SDL_Texture* TextureCache::create(const Image& image, int linear) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    bool filled = false;
    if (texture) {
        if (format_ == SDL_PIXELFORMAT_RGBA32) {
            filled = SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) == 0;
        } else {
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
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return texture;
}

void TextureCache::report_failure(const Image& image) {
    if (reported_failure_) return;
    std::cerr << "skorrath: a " << image.width << " x " << image.height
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

void TextureCache::drop_unused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            destroy_all(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
