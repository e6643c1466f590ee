/*
 * Reads PNG files into RGBA images and writes such images back to disk. Loading drives libpng
 * directly: load_png owns the file, the libpng structs and the buffers, while read_rgba does the
 * steps that can jump out on an error. Saving wraps the image's pixels in an SDL surface and
 * leaves the encoding to write_surface_png.
 */
#include <SDL.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/ports/sdl/png_writer.h"
#include "engine/render/image.h"

namespace eng {
namespace {

void set_error(std::string* error, const std::string& why) {
    if (error) *error = why;
}

// libpng reports errors by longjmp: nothing here may need destroying.
bool read_rgba(png_structp png, png_infop info, std::FILE* file, Image& out,
               std::vector<png_bytep>& rows) {
    // An error in the calls below lands here again with a non-zero value. The image and the row
    // table belong to the caller, so the jump skips no destructor.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    const png_byte color = png_get_color_type(png, info);
    // The transforms from here on bring the colour types to 8-bit RGBA. They must be set before
    // png_read_update_info, which works out the row size they lead to.
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);  // nothing where alpha is there already
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    const size_t row = static_cast<size_t>(out.width) * 4;
    // Rows of another size would not fit the buffer: a picture 3 pixels wide must give 12 bytes a
    // row.
    if (out.width <= 0 || out.height <= 0 || png_get_rowbytes(png, info) != row) return false;
    out.rgba.resize(row * out.height);
    rows.resize(out.height);
    // The row pointers reach into out.rgba, so it must not be resized after this.
    for (int y = 0; y < out.height; ++y) rows[y] = out.rgba.data() + row * y;
    png_read_image(png, rows.data());
    return true;
}

}  // namespace

ImageRef load_png(const std::string& path, std::string* error) {
    // Straight into RGBA rows with libpng: decoding through an SDL surface and converting it
    // would touch every pixel twice more (a first frame waits for its loading picture).
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        set_error(error, path + ": " + std::strerror(errno));
        return nullptr;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    auto img = std::make_shared<Image>();
    std::vector<png_bytep> rows;
    const bool ok = png && info && read_rgba(png, info, file, *img, rows);
    // Reached on success and failure alike; either struct may be null if its creation failed.
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::fclose(file);
    if (!ok) {
        set_error(error, path + ": not a PNG picture that can be read");
        return nullptr;
    }
    return img;
}

bool save_png(const Image& image, const std::string& path, std::string* error) {
    if (!is_well_formed(image)) {
        set_error(error, "empty or malformed image");
        return false;
    }
    // The surface borrows the image's pixels and freeing it leaves them alone. The const_cast is
    // there because SDL takes a plain pointer; write_surface_png converts to a surface of its own
    // and encodes that.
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
