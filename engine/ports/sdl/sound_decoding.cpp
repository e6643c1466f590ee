/*
 * Turns Ogg Vorbis or WAV data into 16-bit samples in a requested layout, either whole or as a
 * stream. Both entry points try Vorbis first and fall back to WAV, and both skip conversion when a
 * Vorbis track already has the requested layout. A whole sound goes through read_all and then
 * convert. A streamed Vorbis track is a chain pulled from the outside: ReadAhead asks
 * ConvertedSource, if there is one, which asks the decoder. A rewind passes down the same chain,
 * and each link drops the samples it holds on the way.
 */
#include "engine/ports/sdl/sound_decoding.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/ports/sdl/vorbis_source.h"

namespace eng {

namespace {

constexpr size_t kChunkFrames = 4096;

// A whole sound at once: SDL's one-shot converter keeps every sample (its stream converter
// drops the last few milliseconds when flushed).
std::optional<std::vector<int16_t>> convert(const void* data, size_t bytes, SDL_AudioFormat format,
                                            SampleLayout from, SampleLayout to, std::string* why) {
    if (bytes == 0) return std::vector<int16_t>{};
    SDL_AudioCVT cvt;
    // SDL returns 1 when a conversion is needed, 0 when the layouts already match and a negative
    // number on failure.
    const int built = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(from.channels), from.rate,
                                        AUDIO_S16SYS, static_cast<Uint8>(to.channels), to.rate);
    if (built < 0) {
        if (why) *why = SDL_GetError();
        return std::nullopt;
    }
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer needs room for the largest intermediate stage, which is
    // len_mult times the input.
    std::vector<Uint8> buffer(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    if (built == 1 && SDL_ConvertAudio(&cvt) != 0) {
        if (why) *why = SDL_GetError();
        return std::nullopt;
    }
    // len_cvt only counts once a conversion has run; with nothing to convert, the copied input is
    // already the result.
    const size_t out_bytes = built == 1 ? static_cast<size_t>(cvt.len_cvt) : bytes;
    std::vector<int16_t> out(out_bytes / sizeof(int16_t));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
    return out;
}

// Relies on a source returning a short count only at its end. With one channel a chunk is 4096
// samples, so a track of 10000 is read as 4096, 4096 and 1808, and the last, short read stops the
// loop. A track of exactly 8192 takes a third read that returns 0.
std::vector<int16_t> read_all(MusicSource& source, int channels) {
    std::vector<int16_t> all;
    const size_t chunk = kChunkFrames * static_cast<size_t>(channels);
    for (size_t got = chunk; got == chunk;) {
        const size_t at = all.size();
        all.resize(at + chunk);
        got = source.read(all.data() + at, chunk);
        all.resize(at + got);
    }
    all.shrink_to_fit();  // effects are kept: no room left over from growing
    return all;
}

// A WAV file's samples in `to`'s layout; SDL reads every PCM kind.
std::optional<std::vector<int16_t>> decode_wav(SDL_RWops* in, SampleLayout to, std::string* why) {
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // The 1 makes SDL close `in`, on failure too, so it must not be closed again here. A null `in`
    // means the caller's open failed, and SDL's error text still says why.
    if (!in || !SDL_LoadWAV_RW(in, 1, &wav, &data, &bytes)) {
        if (why) *why = SDL_GetError();
        return std::nullopt;
    }
    auto samples = convert(data, bytes, wav.format, {wav.channels, wav.freq}, to, why);
    // convert has copied what it needs, so SDL's buffer can go whether or not it succeeded.
    SDL_FreeWAV(data);
    return samples;
}

// Decodes a track well ahead of the device: the sound thread wakes every few tens of
// milliseconds with cold caches, and decoding a long run at once costs a fraction of many short
// ones.
class ReadAhead : public MusicSource {
  public:
    ReadAhead(std::unique_ptr<MusicSource> inner, int channels)
        : inner_(std::move(inner)), buffer_(kReadAheadFrames * static_cast<size_t>(channels)) {}

    size_t read(int16_t* out, size_t count) override {
        size_t filled = 0;
        while (filled < count) {
            // Refills only once the whole buffer is used up, so samples between next_ and held_
            // are never overwritten unread.
            if (next_ == held_) {
                held_ = inner_->read(buffer_.data(), buffer_.size());
                next_ = 0;
                if (held_ == 0) break;
            }
            const size_t n = std::min(count - filled, held_ - next_);
            std::copy_n(buffer_.data() + next_, n, out + filled);
            next_ += n;
            filled += n;
        }
        return filled;
    }
    bool rewind() override {
        // Samples decoded ahead belong to the old position and would otherwise play before the
        // start of the track.
        next_ = held_ = 0;
        return inner_->rewind();
    }

  private:
    static constexpr size_t kReadAheadFrames = 16384;  // about 0.4 s at 44.1 kHz
    std::unique_ptr<MusicSource> inner_;
    std::vector<int16_t> buffer_;
    size_t held_ = 0;
    size_t next_ = 0;
};

// Streams a track of another layout through SDL's converter, a chunk at a time.
class ConvertedSource : public MusicSource {
  public:
    // Takes over the stream and frees it in the destructor. chunk_ is sized through inner_, not
    // the moved-from parameter, which works because inner_ is declared before it.
    ConvertedSource(std::unique_ptr<VorbisSource> inner, SDL_AudioStream* stream)
        : inner_(std::move(inner)),
          stream_(stream),
          chunk_(kChunkFrames * static_cast<size_t>(inner_->channels())) {}
    ~ConvertedSource() override { SDL_FreeAudioStream(stream_); }
    ConvertedSource(const ConvertedSource&) = delete;
    ConvertedSource& operator=(const ConvertedSource&) = delete;

    size_t read(int16_t* out, size_t count) override {
        // SDL counts a stream in bytes, while read counts samples.
        const int wanted = static_cast<int>(count * sizeof(int16_t));
        while (!drained_ && SDL_AudioStreamAvailable(stream_) < wanted) {
            const size_t got = inner_->read(chunk_.data(), chunk_.size());
            SDL_AudioStreamPut(stream_, chunk_.data(), static_cast<int>(got * sizeof(int16_t)));
            if (got < chunk_.size()) {
                // The converter holds back some input until it is flushed; without this the end of
                // the track would be missing. drained_ then keeps the loop from waiting for data
                // that will not come.
                SDL_AudioStreamFlush(stream_);
                drained_ = true;
            }
        }
        // SDL_AudioStreamGet returns -1 on failure, which is turned into 0 samples and so looks
        // like the end of the track.
        return static_cast<size_t>(std::max(SDL_AudioStreamGet(stream_, out, wanted), 0)) /
               sizeof(int16_t);
    }
    bool rewind() override {
        // Drops converted samples still waiting and undoes the flush, so that the stream takes
        // input from the start again.
        SDL_AudioStreamClear(stream_);
        drained_ = false;
        return inner_->rewind();
    }

  private:
    std::unique_ptr<VorbisSource> inner_;
    SDL_AudioStream* stream_;
    std::vector<int16_t> chunk_;
    bool drained_ = false;
};

}  // namespace

std::optional<std::vector<int16_t>> decode_sound(const std::string& bytes, SampleLayout to,
                                                 std::string* why) {
    std::unique_ptr<VorbisSource> vorbis = VorbisSource::open_memory(bytes, why);
    if (!vorbis) {
        // Without a RIFF tag the Vorbis attempt's reason stands. Input shorter than four bytes
        // simply compares unequal.
        if (bytes.compare(0, 4, "RIFF") != 0) return std::nullopt;
        // SDL reads straight from `bytes` without copying, which is fine because decoding finishes
        // before this returns.
        return decode_wav(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), to,
                          why);
    }
    std::vector<int16_t> own = read_all(*vorbis, vorbis->channels());
    const SampleLayout from{vorbis->channels(), vorbis->rate()};
    if (from == to) return own;
    return convert(own.data(), own.size() * sizeof(int16_t), AUDIO_S16SYS, from, to, why);
}

std::unique_ptr<MusicSource> open_music(const std::string& path, SampleLayout to,
                                        std::string* why) {
    std::unique_ptr<VorbisSource> vorbis = VorbisSource::open_file(path, why);
    if (!vorbis) {
        std::string wav_why;
        // The file is opened afresh and decoded whole; the samples are already in `to`'s layout,
        // so PcmSource needs neither conversion nor reading ahead.
        auto samples = decode_wav(SDL_RWFromFile(path.c_str(), "rb"), to, &wav_why);
        if (!samples) return nullptr;  // the Vorbis reason says more about an .ogg track
        return std::make_unique<PcmSource>(std::move(*samples));
    }
    const SampleLayout own{vorbis->channels(), vorbis->rate()};
    if (own == to) return std::make_unique<ReadAhead>(std::move(vorbis), to.channels);
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(own.channels), own.rate, AUDIO_S16SYS,
                           static_cast<Uint8>(to.channels), to.rate);
    if (!stream) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    // ReadAhead sits outside the converter, so conversion is done in long runs as well, and its
    // buffer is sized by the output's channels.
    return std::make_unique<ReadAhead>(std::make_unique<ConvertedSource>(std::move(vorbis), stream),
                                       to.channels);
}

}  // namespace eng
