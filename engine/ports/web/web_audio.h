#pragma once

#include <string>

#include "engine/audio/audio.h"

namespace eng {

// Music and effects through the browser's WebAudio. Files are names under the asset folder in the
// module's file system; the JS side decodes them (Ogg Vorbis) on preload or first play. Browsers
// start audio suspended: the page resumes it at the first tap or key.
class WebAudio : public Audio {
  public:
    explicit WebAudio(std::string asset_dir);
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

  private:
    std::string path_of(const std::string& file) const;

    std::string asset_dir_;
    float music_volume_ = 1;
    float effects_volume_ = 1;
    int next_id_ = 1;
};

}  // namespace eng
