#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace eng {

// What a listener would hear right now, and the effects started since the last look.
struct AudioSnapshot {
    std::string music_file;  // empty: no track
    bool music_looping = false;
    bool music_playing = false;  // a track was started and not stopped, and sound is not paused
    bool paused = false;         // effects paused (the app went to the background)
    double music_position =
        0;                 // seconds into the track (wrapped when it loops and its length is known)
    int music_starts = 0;  // times the current track was started since another one was
    float music_volume = 1;
    float effects_volume = 1;
    struct Effect {
        int id = 0;  // what play_effect returned
        std::string file;
        double time = 0;  // simulated time it started
        float pitch = Audio::kEffectPitch;
        float pan = Audio::kEffectPan;
        float gain = Audio::kEffectGain;
        bool sounding = false;
    };
    std::deque<Effect> effects;    // started since the previous look
    std::vector<Effect> sounding;  // every effect still sounding, oldest first
    size_t effects_dropped = 0;    // older entries let go when nobody looked for a long time
    std::vector<std::string> preloaded_music;  // in the order they were asked for
    std::vector<std::string> preloaded_effects;
};

// Passes every call on to the audio that really plays (or records) and keeps the snapshot the
// scene dump shows. Holds at most kMaxLogged effects between two looks. An effect sounds for its
// length (from `length_of`, in seconds; 0 or less: unknown, so never heard) of unpaused time
// unless it is stopped.
class ObservedAudio : public Audio {
  public:
    static constexpr size_t kMaxLogged = 4096;
    using LengthOf = std::function<double(const std::string& file)>;

    explicit ObservedAudio(std::unique_ptr<Audio> inner, LengthOf length_of = {});
    Audio& inner() { return *inner_; }

    // The snapshot, with the effects logged since the previous call; the log starts afresh.
    AudioSnapshot take_snapshot();

    void preload_music(const std::string& file) override;
    void preload_effect(const std::string& file) override;
    void play_music(const std::string& file, bool loop) override;
    void stop_music() override;
    void set_music_volume(float v) override { inner_->set_music_volume(v); }
    float music_volume() const override { return inner_->music_volume(); }
    int play_effect(const std::string& file) override;
    void stop_effect(int id) override;
    void set_effects_volume(float v) override { inner_->set_effects_volume(v); }
    float effects_volume() const override { return inner_->effects_volume(); }
    void pause_all_effects() override;
    void resume_all_effects() override;
    void stop_all_effects() override;
    void set_time(double t) override;
    bool load_pending() override { return inner_->load_pending(); }

  private:
    struct Live {
        AudioSnapshot::Effect effect;
        double heard = 0;  // unpaused seconds since it started
        double length = 0;
    };
    double length(const std::string& file);

    std::unique_ptr<Audio> inner_;
    LengthOf length_of_;
    double time_ = 0;
    double music_started_ = 0;
    double music_length_ = 0;
    AudioSnapshot state_;
    std::vector<Live> live_;
};

}  // namespace eng
