/*
 * Mixes one music track and a fixed set of effect voices into 16-bit output. Each mix call zeroes
 * a float sum, adds the music and then the unpaused voices, and clips only at the end. A voice is
 * free exactly when its sample pointer is null; starting an effect claims the first free one, and
 * stopping it or reaching its end clears it.
 */
#include "engine/ports/sdl/sound_mix.h"

#include <algorithm>

namespace eng {

size_t PcmSource::read(int16_t* out, size_t count) {
    const size_t n = std::min(count, samples_.size() - position_);
    std::copy_n(samples_.begin() + static_cast<std::ptrdiff_t>(position_), n, out);
    position_ += n;
    return n;
}

bool PcmSource::rewind() {
    position_ = 0;
    return true;
}

std::unique_ptr<MusicSource> SoundMix::set_music(std::unique_ptr<MusicSource> music, bool loop) {
    // After the swap the parameter holds the old track, which is returned rather than destroyed
    // here.
    std::swap(music_, music);
    music_loop_ = loop;
    music_ended_ = false;
    return music;
}

bool SoundMix::start_effect(const std::vector<int16_t>* samples, int id) {
    auto free = std::find_if(voices_.begin(), voices_.end(),
                             [](const Voice& v) { return v.samples == nullptr; });
    if (free == voices_.end()) return false;
    *free = Voice{samples, 0, id, false};
    return true;
}

void SoundMix::stop_effect(int id) {
    // Ids need not be unique: every voice with this id stops.
    for (Voice& v : voices_) {
        if (v.samples && v.id == id) v = Voice{};
    }
}

void SoundMix::stop_all_effects() { std::fill(voices_.begin(), voices_.end(), Voice{}); }

bool SoundMix::effect_sounding(int id) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [id](const Voice& v) { return v.samples && v.id == id; });
}

void SoundMix::pause_effects() {
    // Free voices stay unpaused, so any_paused reports only effects that are really being held.
    for (Voice& v : voices_) v.paused = v.samples != nullptr;
}

void SoundMix::resume_effects() {
    for (Voice& v : voices_) v.paused = false;
}

bool SoundMix::any_paused() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.paused; });
}

// A looping track that ends inside the buffer goes on from its start in the same buffer.
void SoundMix::add_music(size_t count) {
    if (!music_playing()) return;
    music_buffer_.resize(count);
    size_t filled = 0;
    bool rewound = false;
    while (filled < count) {
        const size_t got = music_->read(music_buffer_.data() + filled, count - filled);
        filled += got;
        // A track that ends exactly with the buffer is not noticed yet; the next call reads 0
        // samples and then rewinds or ends it.
        if (filled == count) break;
        // An empty track, or one that cannot go back, would loop here for ever.
        if (!music_loop_ || (rewound && got == 0) || !music_->rewind()) {
            music_ended_ = true;
            break;
        }
        // A short track may go round several times: 300 samples fill a buffer of 1000 as 300, 300,
        // 300 and 100.
        rewound = true;
    }
    for (size_t i = 0; i < filled; ++i) sum_[i] += music_buffer_[i] * music_volume_;
}

void SoundMix::mix(int16_t* out, size_t count) {
    sum_.assign(count, 0.0f);
    add_music(count);
    for (Voice& v : voices_) {
        if (!v.samples || v.paused) continue;
        const size_t n = std::min(count, v.samples->size() - v.position);
        const int16_t* from = v.samples->data() + v.position;
        for (size_t i = 0; i < n; ++i) sum_[i] += from[i] * effects_volume_;
        v.position += n;
        // Freed in the same call that plays its last sample, so the borrowed samples are not
        // touched again.
        if (v.position == v.samples->size()) v = Voice{};
    }
    for (size_t i = 0; i < count; ++i) {
        // Rounded half away from zero, inline: lround is a call per sample.
        const float s = std::clamp(sum_[i], -32768.0f, 32767.0f);
        // The cast cuts towards zero, so adding half first rounds: 2.5 gives 3 and -2.5 gives -3.
        // At the limits 32767.5 still becomes 32767.
        out[i] = static_cast<int16_t>(s < 0 ? s - 0.5f : s + 0.5f);
    }
}

}  // namespace eng
