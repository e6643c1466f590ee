#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/audio/audio.h"

namespace eng {

// What a listener would hear right now, and the effects started since the last look.
struct AudioSnapshot {
    std::string music_file;  // empty: no track
    bool music_looping = false;
    bool music_playing = false;  // a track was started and not stopped, and sound is not paused
    bool paused = false;         // effects paused (the app went to the background)
    float music_volume = 1;
    float effects_volume = 1;
    struct Played {
        double time;
        std::string file;
    };
    std::deque<Played> effects;
    size_t effects_dropped = 0;  // older entries let go when nobody looked for a long time
};

// Passes every call on to the audio that really plays (or records) and keeps the snapshot the
// scene dump shows. Holds at most kMaxLogged effects between two looks.
class ObservedAudio : public Audio {
  public:
    static constexpr size_t kMaxLogged = 4096;

    explicit ObservedAudio(std::unique_ptr<Audio> inner);
    Audio& inner() { return *inner_; }

    // The snapshot, with the effects logged since the previous call; the log starts afresh.
    AudioSnapshot take_snapshot();

    void preload_music(const std::string& file) override { inner_->preload_music(file); }
    void preload_effect(const std::string& file) override { inner_->preload_effect(file); }
    void play_music(const std::string& file, bool loop) override;
    void stop_music() override;
    void set_music_volume(float v) override { inner_->set_music_volume(v); }
    float music_volume() const override { return inner_->music_volume(); }
    int play_effect(const std::string& file) override;
    void stop_effect(int id) override { inner_->stop_effect(id); }
    void set_effects_volume(float v) override { inner_->set_effects_volume(v); }
    float effects_volume() const override { return inner_->effects_volume(); }
    void pause_all_effects() override;
    void resume_all_effects() override;
    void stop_all_effects() override { inner_->stop_all_effects(); }
    void set_time(double t) override;
    bool load_pending() override { return inner_->load_pending(); }

  private:
    std::unique_ptr<Audio> inner_;
    double time_ = 0;
    AudioSnapshot state_;
};

}  // namespace eng
