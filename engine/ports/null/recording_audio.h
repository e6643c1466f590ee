#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace eng {

// Remembers every call, with the simulated time it came at; plays nothing. For tests and headless.
// A long run keeps only the latest calls: past kMaxKept the oldest half is let go, and
// events_dropped() counts what went, so a reader that walks the list by position can go on.
class RecordingAudio : public Audio {
  public:
    static constexpr size_t kMaxKept = 4096;
    struct Event {
        double time;
        std::string what;  // "music", "stop_music", "effect", "music_volume", "effects_volume",
                           // "pause_effects", "resume_effects", "stop_effects", "stop_effect",
                           // "preload_music", "preload_effect"
        std::string file;
        float value;  // volume, or loop flag (1/0) for "music"
    };
    void preload_music(const std::string& file) override;
    void preload_effect(const std::string& file) override;
    void play_music(const std::string& file, bool loop) override;
    void stop_music() override;
    void set_music_volume(float v) override;
    float music_volume() const override { return music_volume_; }
    int play_effect(const std::string& file) override;
    void stop_effect(int id) override;
    void set_effects_volume(float v) override;
    float effects_volume() const override { return effects_volume_; }
    void pause_all_effects() override;
    void resume_all_effects() override;
    void stop_all_effects() override;
    void set_time(double t) override { time_ = t; }

    const std::vector<Event>& events() const { return events_; }
    // How many of the oldest events were let go; events()[0] is event number events_dropped().
    size_t events_dropped() const { return dropped_; }
    std::vector<std::string> effects_played() const;  // files of every "effect" event, in order
    const std::string& current_music() const { return current_music_; }
    bool effects_paused() const { return effects_paused_; }
    void clear() {
        dropped_ += events_.size();
        events_.clear();
    }

  private:
    void record(const std::string& what, const std::string& file = "", float value = 0);
    std::vector<Event> events_;
    size_t dropped_ = 0;
    double time_ = 0;
    float music_volume_ = 1;
    float effects_volume_ = 1;
    std::string current_music_;
    bool effects_paused_ = false;
    int next_id_ = 1;
};

}  // namespace eng
