#include "engine/sdl/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>

#include "engine/platform/replacing_file.h"

namespace eng {

bool write_surface_png(SDL_Surface* surface, const std::string& path, std::string* error) {
    ReplacingFile file(path);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (file.fd() < 0) return fail(file.error());
    FILE* stream = fdopen(file.fd(), "wb");
    if (!stream) return fail("cannot write " + path);
    file.release_fd();  // the stream owns it now
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (!rw) {
        fclose(stream);
        return fail("cannot write " + path + ": " + SDL_GetError());
    }
    // IMG_SavePNG_RW closes the stream (and so the file) when asked to, even on failure.
    if (IMG_SavePNG_RW(surface, rw, 1) != 0)
        return fail("cannot write " + path + ": " + IMG_GetError());
    if (!file.commit()) return fail(file.error());
    return true;
}

}  // namespace eng
