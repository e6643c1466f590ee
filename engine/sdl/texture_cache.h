#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// GPU (or software) copies of pictures, keyed by the picture they came from. A texture lives as
// long as its picture: once nothing holds the picture any more, drop_unused() frees the texture,
// and a new picture that happens to reuse the old address never gets the stale copy.
class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // nullptr for an empty or malformed picture, or when the renderer refuses the texture.
    SDL_Texture* texture_for(const ImageRef& image);
    void drop_unused();
    // Frees every texture; needed before the SDL renderer itself goes.
    void clear();
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* create(const Image& image);

    SDL_Renderer* renderer_;
    std::unordered_map<const Image*, Entry> entries_;
    bool reported_failure_ = false;
};

}  // namespace eng
