/*
 * Turns an SDL surface into PNG bytes in memory and hands them to an OutputFile. The file is
 * opened first, so a bad path fails before the work of encoding, and commit comes last, after
 * write has taken the whole buffer.
 */
#include "engine/ports/sdl/png_writer.h"

#include <SDL.h>
#include <png.h>

#include <vector>

#include "engine/platform/output_file.h"

namespace eng {

bool write_surface_png(SDL_Surface* surface, const std::string& path, std::string* error) {
    OutputFile file(path);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!file.ok()) return fail(file.error());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return fail("cannot write " + path + ": " + SDL_GetError());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    // Encoded in memory, then written as a whole, so that every failed write is seen.
    png_alloc_size_t size = 0;
    std::vector<uint8_t> encoded;
    // With no buffer the call only works out the size; the second call encodes. The pitch can
    // serve as the row stride, which libpng counts in components, because a component here is one
    // byte.
    bool ok = png_image_write_to_memory(&image, nullptr, &size, 0, rgba->pixels, rgba->pitch,
                                        nullptr) != 0;
    if (ok) {
        encoded.resize(size);
        ok = png_image_write_to_memory(&image, encoded.data(), &size, 0, rgba->pixels, rgba->pitch,
                                       nullptr) != 0;
    }
    const std::string why = image.message;
    png_image_free(&image);
    SDL_FreeSurface(rgba);
    if (!ok) return fail("cannot write " + path + ": " + why);
    if (!file.write(encoded.data(), size) || !file.commit()) return fail(file.error());
    return true;
}

}  // namespace eng
