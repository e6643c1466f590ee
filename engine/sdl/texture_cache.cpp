#include "engine/sdl/texture_cache.h"

#include <SDL2/SDL.h>

#include <iostream>

namespace eng {

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() { clear(); }

void TextureCache::clear() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

SDL_Texture* TextureCache::texture_for(const ImageRef& image) {
    if (!image) return nullptr;
    auto it = entries_.find(image.get());
    if (it != entries_.end()) {
        if (!it->second.image.expired()) return it->second.texture;
        // The address was reused by a new picture.
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
    SDL_Texture* texture = create(*image);
    if (texture) entries_[image.get()] = Entry{image, texture};
    return texture;
}

SDL_Texture* TextureCache::create(const Image& image) {
    if (image.width <= 0 || image.height <= 0) return nullptr;
    const size_t needed = static_cast<size_t>(image.width) * image.height * 4;
    if (image.rgba.size() < needed) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (texture && SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (!texture) {
        if (!reported_failure_) {
            std::cerr << "skorrath: a " << image.width << " x " << image.height
                      << " picture cannot be made into a texture: " << SDL_GetError() << "\n";
            reported_failure_ = true;
        }
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void TextureCache::drop_unused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.image.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
