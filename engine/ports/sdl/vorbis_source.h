#pragma once

#include <vorbis/vorbisfile.h>

#include <memory>
#include <string>

#include "engine/ports/sdl/sound_mix.h"

namespace eng {

// Bytes read as a file.
struct MemoryBytes {
    const std::string* bytes = nullptr;
    size_t position = 0;
};

// An Ogg Vorbis stream decoded to 16-bit samples in its own layout (channels and rate), read
// from a file as it plays or from bytes held in memory.
class VorbisSource : public MusicSource {
  public:
    // nullptr with *why when the file is missing or no Ogg Vorbis.
    static std::unique_ptr<VorbisSource> open_file(const std::string& path, std::string* why);
    // `bytes` must outlive the source.
    static std::unique_ptr<VorbisSource> open_memory(const std::string& bytes, std::string* why);
    ~VorbisSource() override;
    VorbisSource(const VorbisSource&) = delete;
    VorbisSource& operator=(const VorbisSource&) = delete;

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    size_t read(int16_t* out, size_t count) override;
    bool rewind() override;

  private:
    VorbisSource() = default;
    bool start(int opened, std::string* why);

    OggVorbis_File file_{};
    MemoryBytes memory_;
    bool open_ = false;
    int channels_ = 0;
    int rate_ = 0;
};

}  // namespace eng
