/*
 * Decodes Ogg Vorbis through libvorbisfile into 16-bit samples, from a file on disk or from bytes
 * held in memory. Both open functions pass the result of ov_open_callbacks to start(), which
 * either records the stream's layout or gives the reason for failure, and read() and rewind() then
 * work on the same OggVorbis_File. For the memory path, three callbacks make a MemoryBytes behave
 * like a file with a position.
 */
#include "engine/ports/sdl/vorbis_source.h"

#include <SDL2/SDL_endian.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace eng {

namespace {

size_t memory_read(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<MemoryBytes*>(source);
    if (size == 0) return 0;
    // Whole items only, as fread does: with 10 bytes left and a size of 4, n is at most 2 and the
    // position moves by 8. At the end n is 0, which the library takes as end of file.
    const size_t n = std::min(count, (m->bytes->size() - m->position) / size);
    std::memcpy(out, m->bytes->data() + m->position, n * size);
    m->position += n * size;
    return n;
}

int memory_seek(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemoryBytes*>(source);
    const auto size = static_cast<ogg_int64_t>(m->bytes->size());
    const ogg_int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->position)
                                                  : size;
    const ogg_int64_t to = base + offset;
    // Exactly the end is a valid target. Anything outside leaves the position as it was, so the
    // subtraction in memory_read() cannot wrap.
    if (to < 0 || to > size) return -1;
    m->position = static_cast<size_t>(to);
    return 0;
}

long memory_tell(void* source) {
    return static_cast<long>(static_cast<MemoryBytes*>(source)->position);
}

std::string vorbis_error(int code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "not Ogg Vorbis";
        case OV_EREAD:
            return "cannot be read";
        case OV_EBADHEADER:
        case OV_EVERSION:
            return "broken Vorbis header";
        default:
            return "not a playable Ogg Vorbis stream";
    }
}

}  // namespace

std::unique_ptr<VorbisSource> VorbisSource::open_file(const std::string& path, std::string* why) {
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        if (why) *why = std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<VorbisSource> source(new VorbisSource);
    const int opened = ov_open_callbacks(in, &source->file_, nullptr, 0, OV_CALLBACKS_DEFAULT);
    if (opened != 0) std::fclose(in);  // ov_clear closes it only once it opened
    if (!source->start(opened, why)) return nullptr;
    return source;
}

std::unique_ptr<VorbisSource> VorbisSource::open_memory(const std::string& bytes,
                                                        std::string* why) {
    std::unique_ptr<VorbisSource> source(new VorbisSource);
    // The library keeps the address of memory_ and reads through it during the open call, so it is
    // filled in first and lives in the heap object, which does not move.
    source->memory_ = {&bytes, 0};
    // No close callback: the bytes belong to the caller, so ov_clear has nothing to release here.
    const ov_callbacks callbacks = {memory_read, memory_seek, nullptr, memory_tell};
    const int opened = ov_open_callbacks(&source->memory_, &source->file_, nullptr, 0, callbacks);
    if (!source->start(opened, why)) return nullptr;
    return source;
}

bool VorbisSource::start(int opened, std::string* why) {
    if (opened != 0) {
        if (why) *why = vorbis_error(opened);
        return false;
    }
    // Set before the layout is checked, so that a stream refused below is still cleared by the
    // destructor.
    open_ = true;
    const vorbis_info* info = ov_info(&file_, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        if (why) *why = vorbis_error(OV_EBADHEADER);
        return false;
    }
    channels_ = info->channels;
    rate_ = static_cast<int>(info->rate);
    return true;
}

VorbisSource::~VorbisSource() {
    if (open_) ov_clear(&file_);
}

size_t VorbisSource::read(int16_t* out, size_t count) {
    constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
    size_t filled = 0;
    while (filled < count) {
        const size_t room = (count - filled) * sizeof(int16_t);
        int section = 0;
        // ov_read counts bytes and may return far less than asked, hence the loop. The cap of 1 <<
        // 20 keeps the size within an int; the 2 and the 1 ask for 16-bit signed samples.
        const long got =
            ov_read(&file_, reinterpret_cast<char*>(out + filled),
                    static_cast<int>(std::min<size_t>(room, 1 << 20)), kBigEndian, 2, 1, &section);
        if (got == OV_HOLE) continue;  // a gap in the stream; the samples after it still play
        // 0 is the end of the stream and a negative value an error; either way the caller gets a
        // short count.
        if (got <= 0) break;
        filled += static_cast<size_t>(got) / sizeof(int16_t);
    }
    return filled;
}

// Goes by byte offset, so it lands on the very start of the stream; false when the seek fails.
bool VorbisSource::rewind() { return ov_raw_seek(&file_, 0) == 0; }

}  // namespace eng
