#pragma once

#include <string>
#include <vector>

namespace eng {

// One looping (or not) music track and one-shot sound effects. Files are names under the asset
// folder. Volumes are 0..1. A missing file is named once on stderr and plays nothing.
class Audio {
  public:
    virtual ~Audio() = default;
    virtual void preload_music(const std::string& file) = 0;
    virtual void preload_effect(const std::string& file) = 0;
    virtual void play_music(const std::string& file, bool loop) = 0;
    virtual void stop_music() = 0;
    virtual void set_music_volume(float v) = 0;
    virtual float music_volume() const = 0;
    // Returns an id for stop_effect. Every backend plays an effect at kEffectPitch, kEffectPan
    // and kEffectGain, which is all the game asks for.
    static constexpr float kEffectPitch = 1.0f;
    static constexpr float kEffectPan = 0.0f;
    static constexpr float kEffectGain = 1.0f;
    virtual int play_effect(const std::string& file) = 0;
    virtual void stop_effect(int id) = 0;
    virtual void set_effects_volume(float v) = 0;
    virtual float effects_volume() const = 0;
    virtual void pause_all_effects() = 0;
    virtual void resume_all_effects() = 0;
    virtual void stop_all_effects() = 0;
    // Called once per frame by the Director with the simulated time, for recorders.
    virtual void set_time(double) {}
    // Preloading may only note the files; this loads one of them, for the host to call in the
    // spare time between frames. False when nothing was left to load.
    virtual bool load_pending() { return false; }
};

}  // namespace eng
