#include "engine/sdl/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/output_file.h"

namespace eng {
namespace {

// An SDL stream that only writes, into an OutputFile, so every failed write is seen: a stdio
// stream would report a full disk at best when it is closed, which the encoder does not check.
SDL_RWops* stream_into(OutputFile& file) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &file;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* p, size_t size, size_t count) -> size_t {
        auto* out = static_cast<OutputFile*>(ctx->hidden.unknown.data1);
        return out->write(p, size * count) ? count : 0;
    };
    rw->close = [](SDL_RWops* ctx) {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

bool write_surface_png(SDL_Surface* surface, const std::string& path, std::string* error) {
    OutputFile file(path);
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!file.ok()) return fail(file.error());
    SDL_RWops* rw = stream_into(file);
    if (!rw) return fail("cannot write " + path + ": " + SDL_GetError());
    const bool encoded = IMG_SavePNG_RW(surface, rw, 1) == 0;
    if (!file.ok()) return fail(file.error());
    if (!encoded) return fail("cannot write " + path + ": " + IMG_GetError());
    if (!file.commit()) return fail(file.error());
    return true;
}

}  // namespace eng
