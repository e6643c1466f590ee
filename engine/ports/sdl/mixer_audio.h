#pragma once

#include <SDL2/SDL_audio.h>

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/ports/sdl/sound_decoding.h"
#include "engine/ports/sdl/sound_mix.h"

namespace eng {

// Audio on an SDL audio device of our own mixing: one music track (Ogg Vorbis, decoded as it
// plays) and effects on a pool of voices. Files are names under the asset folder. Preloading
// only notes a file, so start-up waits for no reading: load_pending() reads the noted files one
// at a time and keeps effects compressed; an effect is decoded when it first plays and then kept,
// so memory holds only the sounds the game has used. The device is only opened at the first of
// those calls (or when silent() is asked), so the first frame waits for none of it. When no
// device can be opened the backend says so once and goes on silently, still remembering volumes.
class MixerAudio : public Audio {
  public:
    static constexpr int kChannels = 32;

    explicit MixerAudio(std::string asset_dir);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool silent();
    // The device's layout; zeros while silent.
    SampleLayout layout() const { return layout_; }
    // Files read so far (missing ones included), effects among them decoded, files noted but
    // not read yet.
    size_t loaded_count() const { return music_.size() + effects_.size(); }
    size_t decoded_count() const;
    size_t pending_count() const { return pending_.size(); }

    void preload_music(const std::string& file) override;
    void preload_effect(const std::string& file) override;
    void play_music(const std::string& file, bool loop) override;
    void stop_music() override;
    void set_music_volume(float v) override;
    float music_volume() const override { return music_volume_; }
    // 0 when nothing was started (silent, missing file, every voice busy).
    int play_effect(const std::string& file) override;
    void stop_effect(int id) override;
    void set_effects_volume(float v) override;
    float effects_volume() const override { return effects_volume_; }
    void pause_all_effects() override;
    void resume_all_effects() override;
    void stop_all_effects() override;
    bool load_pending() override;

    // Whether the effect started under this id is still sounding.
    bool effect_playing(int id) const;
    bool music_playing() const;
    bool effects_paused() const;

  private:
    struct Effect {
        bool usable = false;     // read, and not yet found undecodable
        std::string compressed;  // until the first play
        std::vector<int16_t> samples;
        bool decoded = false;
    };
    // Serialises the mix with the device's callback.
    class Locked;

    // Opens the device the first time; false while silent.
    bool ready();
    SampleLayout layout_of_noted() const;
    // Opens a noted track once to name a missing or broken one early.
    void check_music(const std::string& file);
    Effect& read_effect(const std::string& file);
    const std::vector<int16_t>* samples_of(const std::string& file);
    void report_missing(const std::string& file, const std::string& why);
    std::string path_of(const std::string& file) const;
    static void fill(void* self, Uint8* stream, int bytes);

    std::string asset_dir_;
    bool opened_ = false;  // opening was tried
    bool audio_subsystem_ = false;
    SDL_AudioDeviceID device_ = 0;
    SampleLayout layout_;
    SoundMix mix_{kChannels};
    float music_volume_ = 1;
    float effects_volume_ = 1;
    std::map<std::string, bool> music_;  // whether the track opens
    std::map<std::string, Effect> effects_;
    struct Pending {
        std::string file;
        bool music;
    };
    std::deque<Pending> pending_;
    std::set<std::string> reported_;
    int next_id_ = 1;
};

}  // namespace eng
