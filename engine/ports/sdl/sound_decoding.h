#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ports/sdl/sound_mix.h"

namespace eng {

// The device's layout: 16-bit native-endian samples, interleaved.
struct SampleLayout {
    int channels = 0;
    int rate = 0;
    bool operator==(const SampleLayout&) const = default;
};

// A whole sound (Ogg Vorbis or WAV) from its file's bytes, in `to`'s layout. Nothing, with *why,
// when it cannot be decoded.
std::optional<std::vector<int16_t>> decode_sound(const std::string& bytes, SampleLayout to,
                                                 std::string* why);

// A track to stream from its file: Ogg Vorbis is decoded as it plays, WAV is held whole.
std::unique_ptr<MusicSource> open_music(const std::string& path, SampleLayout to, std::string* why);

}  // namespace eng
