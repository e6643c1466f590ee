/*
 * Passes the engine's audio calls on to the page's JavaScript sound functions, with the asset
 * folder put in front of file names.
 */
#include "engine/ports/web/web_audio.h"

#include <algorithm>

#include "engine/ports/web/js_bindings.h"

namespace eng {

WebAudio::WebAudio(std::string asset_dir) : asset_dir_(std::move(asset_dir)) {}

std::string WebAudio::path_of(const std::string& file) const {
    // With no folder set, a leading slash would turn "a.ogg" into the absolute path "/a.ogg".
    return asset_dir_.empty() ? file : asset_dir_ + "/" + file;
}

void WebAudio::preload_music(const std::string& file) { skr_audio_preload(path_of(file).c_str()); }

void WebAudio::preload_effect(const std::string& file) { skr_audio_preload(path_of(file).c_str()); }

void WebAudio::play_music(const std::string& file, bool loop) {
    skr_audio_play_music(path_of(file).c_str(), loop ? 1 : 0);
}

void WebAudio::stop_music() { skr_audio_stop_music(); }

void WebAudio::set_music_volume(float v) {
    // The clamped value is both kept and sent, so music_volume() reports what the page was given:
    // 1.5 becomes 1.
    music_volume_ = std::clamp(v, 0.0f, 1.0f);
    skr_audio_music_volume(music_volume_);
}

int WebAudio::play_effect(const std::string& file) {
    // Ids count up from 1 and are chosen on this side; stop_effect hands the same number back.
    const int id = next_id_++;
    skr_audio_play_effect(id, path_of(file).c_str());
    return id;
}

void WebAudio::stop_effect(int id) { skr_audio_stop_effect(id); }

void WebAudio::set_effects_volume(float v) {
    effects_volume_ = std::clamp(v, 0.0f, 1.0f);
    skr_audio_effects_volume(effects_volume_);
}

void WebAudio::pause_all_effects() { skr_audio_pause_effects(); }
void WebAudio::resume_all_effects() { skr_audio_resume_effects(); }
void WebAudio::stop_all_effects() { skr_audio_stop_effects(); }

}  // namespace eng
