#include "engine/sdl/png_writer.h"

#include <SDL.h>
#include <png.h>
#include <stdio.h>

#include "engine/platform/replacing_file.h"

namespace eng {

bool write_surface_png(SDL_Surface* surface, const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return fail("cannot write " + path + ": " + SDL_GetError());
    ReplacingFile file(path);
    if (file.fd() < 0) {
        SDL_FreeSurface(rgba);
        return fail(file.error());
    }
    FILE* stream = fdopen(file.fd(), "wb");
    if (!stream) {
        SDL_FreeSurface(rgba);
        return fail("cannot write " + path);
    }
    file.release_fd();  // the stream owns it now
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    const bool written =
        png_image_write_to_stdio(&image, stream, 0, rgba->pixels, rgba->pitch, nullptr) != 0;
    const std::string why = image.message;
    png_image_free(&image);
    SDL_FreeSurface(rgba);
    const bool closed = fclose(stream) == 0;
    if (!written) return fail("cannot write " + path + ": " + why);
    if (!closed) return fail("cannot write " + path);
    if (!file.commit()) return fail(file.error());
    return true;
}

}  // namespace eng
