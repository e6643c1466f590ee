/*
 * Moves pictures between PNG files and Image by way of SDL surfaces. Loading decodes, converts to
 * RGBA and copies the rows out; saving lends the image's pixels to a surface for
 * write_surface_png.
 */
#include "engine/render/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/sdl/png_writer.h"

namespace eng {
namespace {

void set_error(std::string* error, const std::string& why) {
    if (error) *error = why;
}

}  // namespace

ImageRef load_png(const std::string& path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        set_error(error, path + ": " + IMG_GetError());
        return nullptr;
    }
    // RGBA32 means the bytes lie in R, G, B, A order on any machine. The conversion makes a new
    // surface, so the decoded one can go at once.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        set_error(error, path + ": " + SDL_GetError());
        return nullptr;
    }
    auto img = std::make_shared<Image>();
    img->width = rgba->w;
    img->height = rgba->h;
    img->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    // Copied by rows because a surface's pitch may be wider than width * 4, while Image has no
    // padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img->rgba.data() + row * y,
                    static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * y, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

bool save_png(const Image& image, const std::string& path, std::string* error) {
    // The surface is given no buffer length, so a short one must be refused here.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        set_error(error, "empty or malformed image");
        return false;
    }
    // The surface borrows the pixels, and freeing it leaves them with the image.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()),
                                                        image.width, image.height, 32,
                                                        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        set_error(error, SDL_GetError());
        return false;
    }
    const bool ok = write_surface_png(s, path, error);
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng
