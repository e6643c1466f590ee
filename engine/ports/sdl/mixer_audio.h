#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

struct MixerLibrary;

// Audio over SDL2_mixer: one music track (Ogg) and effects on a pool of channels. Files are names
// under the asset folder, loaded once and kept. Preloading only notes a file, so start-up does not
// wait for decoding: load_pending() decodes the noted files one at a time, and playing a file
// that is not loaded yet loads it first. The mixer library and the audio device are only opened
// at the first of those (or when silent() is asked), so the first frame waits for neither. When
// no audio device can be opened the backend says so once and goes on silently, still remembering
// volumes.
class MixerAudio : public Audio {
  public:
    static constexpr int kChannels = 32;

    explicit MixerAudio(std::string asset_dir);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool silent();
    // Files decoded so far (missing ones included), and files noted but not yet decoded.
    size_t loaded_count() const { return music_.size() + effects_.size(); }
    size_t pending_count() const { return pending_.size(); }

    void preload_music(const std::string& file) override;
    void preload_effect(const std::string& file) override;
    void play_music(const std::string& file, bool loop) override;
    void stop_music() override;
    void set_music_volume(float v) override;
    float music_volume() const override { return music_volume_; }
    // 0 when nothing was started (silent, missing file, every channel busy).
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

  private:
    // Opens the library and the device the first time; false while silent.
    bool ready();
    int device_channels() const;
    Mix_Music* music(const std::string& file);
    Mix_Chunk* effect(const std::string& file);
    void report_missing(const std::string& file, const std::string& why);
    std::string path_of(const std::string& file) const;

    std::string asset_dir_;
    const MixerLibrary* mix_ = nullptr;
    bool opened_ = false;  // opening was tried
    bool silent_ = true;
    bool audio_subsystem_ = false;
    float music_volume_ = 1;
    float effects_volume_ = 1;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> effects_;
    struct Pending {
        std::string file;
        bool music;
    };
    std::deque<Pending> pending_;
    std::set<std::string> reported_;
    // Which effect id each channel plays, so a stale id never stops a newer sound there.
    std::vector<int> channel_ids_;
    int next_id_ = 1;
};

}  // namespace eng
