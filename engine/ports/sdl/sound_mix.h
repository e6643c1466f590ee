#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

// Samples of the device's layout (16-bit, interleaved), pulled a buffer at a time.
class MusicSource {
  public:
    virtual ~MusicSource() = default;
    // Fills up to `count` samples; fewer only at the end of the track.
    virtual size_t read(int16_t* out, size_t count) = 0;
    // Back to the first sample; false when that is not possible.
    virtual bool rewind() = 0;
};

// A track held whole in memory.
class PcmSource : public MusicSource {
  public:
    explicit PcmSource(std::vector<int16_t> samples) : samples_(std::move(samples)) {}
    size_t read(int16_t* out, size_t count) override;
    bool rewind() override;

  private:
    std::vector<int16_t> samples_;
    size_t position_ = 0;
};

// What the device hears: one music track and a fixed number of effect voices, each scaled by its
// volume, summed and clipped to 16 bits. Holds no lock: the owner serialises calls with the
// device's callback. Effect samples are borrowed and must outlive the voice that plays them.
class SoundMix {
  public:
    explicit SoundMix(int voices) : voices_(static_cast<size_t>(voices)) {}

    // Hands back the track it replaces, for the caller to free outside the device's lock.
    std::unique_ptr<MusicSource> set_music(std::unique_ptr<MusicSource> music, bool loop);
    std::unique_ptr<MusicSource> stop_music() { return set_music(nullptr, false); }
    // A track was set and has not run out (a looping one never does).
    bool music_playing() const { return music_ && !music_ended_; }

    // False when every voice is busy. `id` names the voice for the calls below.
    bool start_effect(const std::vector<int16_t>* samples, int id);
    void stop_effect(int id);
    void stop_all_effects();
    bool effect_sounding(int id) const;
    // Paused voices keep their place and resume from it; a voice started after still plays.
    void pause_effects();
    void resume_effects();
    bool any_paused() const;

    void set_music_volume(float v) { music_volume_ = v; }
    void set_effects_volume(float v) { effects_volume_ = v; }

    void mix(int16_t* out, size_t count);

  private:
    struct Voice {
        const std::vector<int16_t>* samples = nullptr;
        size_t position = 0;
        int id = 0;
        bool paused = false;
    };
    void add_music(size_t count);

    std::vector<Voice> voices_;
    std::unique_ptr<MusicSource> music_;
    bool music_loop_ = false;
    bool music_ended_ = false;
    float music_volume_ = 1;
    float effects_volume_ = 1;
    std::vector<float> sum_;
    std::vector<int16_t> music_buffer_;
};

}  // namespace eng
