#include "engine/ports/sdl/mixer_audio.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "engine/audio/ogg_length.h"
#include "engine/ports/sdl/mixer_library.h"

namespace eng {

namespace {

int to_mixer_volume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

extern "C" void ignore_alsa_message(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card libasound prints a screenful of configuration errors while SDL probes it;
// the one line below says all of it. SDL loads the same library by the same name, so a handler
// set here is the one its probe meets. The library stays loaded for the process's life.
void quiet_alsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(ignore_alsa_message);
    }
}

}  // namespace

MixerAudio::MixerAudio(std::string asset_dir) : asset_dir_(std::move(asset_dir)) {}

bool MixerAudio::ready() {
    if (opened_) return !silent_;
    opened_ = true;
    std::string why;
    mix_ = MixerLibrary::load(&why);
    if (mix_) {
        quiet_alsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            why = SDL_GetError();
        } else {
            audio_subsystem_ = true;
            mix_->init(MIX_INIT_OGG);
            if (mix_->open_audio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, device_channels(),
                                 1024) != 0) {
                why = Mix_GetError();
            } else {
                silent_ = false;
            }
        }
    }
    if (silent_) {
        std::cerr << "skorrath: no sound device, so the game plays silently (" << why << ")\n";
        pending_.clear();
        return false;
    }
    mix_->allocate_channels(kChannels);
    channel_ids_.assign(kChannels, 0);
    mix_->volume_music(to_mixer_volume(music_volume_));
    mix_->volume(-1, to_mixer_volume(effects_volume_));
    return true;
}

// Effects are kept decoded in the device's layout: a pack of mono sounds (the game's own) played
// through a stereo device would hold and mix every sample twice. The noted files decide; a
// stereo one, or one that is not Ogg Vorbis, keeps two channels.
int MixerAudio::device_channels() const {
    if (pending_.empty()) return 2;
    for (const Pending& p : pending_) {
        if (ogg_vorbis_channels(path_of(p.file)) != 1) return 2;
    }
    return 1;
}

bool MixerAudio::silent() { return !ready(); }

MixerAudio::~MixerAudio() {
    if (!silent_) {
        mix_->halt_music();
        mix_->halt_channel(-1);
        for (auto& [file, m] : music_) {
            if (m) mix_->free_music(m);
        }
        for (auto& [file, c] : effects_) {
            if (c) mix_->free_chunk(c);
        }
        mix_->close_audio();
    }
    if (audio_subsystem_) mix_->quit();
    if (audio_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::path_of(const std::string& file) const {
    if (asset_dir_.empty() || file.empty() || file.front() == '/') return file;
    return asset_dir_ + "/" + file;
}

void MixerAudio::report_missing(const std::string& file, const std::string& why) {
    if (!reported_.insert(file).second) return;
    std::cerr << "skorrath: sound \"" << file << "\" cannot be loaded (" << why
              << "); it plays nothing\n";
}

Mix_Music* MixerAudio::music(const std::string& file) {
    if (!ready()) return nullptr;
    auto it = music_.find(file);
    if (it != music_.end()) return it->second;
    Mix_Music* m = mix_->load_music(path_of(file).c_str());
    if (!m) report_missing(file, Mix_GetError());
    music_[file] = m;
    return m;
}

Mix_Chunk* MixerAudio::effect(const std::string& file) {
    if (!ready()) return nullptr;
    auto it = effects_.find(file);
    if (it != effects_.end()) return it->second;
    SDL_RWops* in = SDL_RWFromFile(path_of(file).c_str(), "rb");
    Mix_Chunk* c = in ? mix_->load_wav_rw(in, 1) : nullptr;
    if (!c) report_missing(file, Mix_GetError());
    effects_[file] = c;
    return c;
}

void MixerAudio::preload_music(const std::string& file) {
    if ((!opened_ || !silent_) && !music_.count(file)) pending_.push_back({file, true});
}

void MixerAudio::preload_effect(const std::string& file) {
    if ((!opened_ || !silent_) && !effects_.count(file)) pending_.push_back({file, false});
}

bool MixerAudio::load_pending() {
    if (pending_.empty() || !ready()) return false;
    while (!pending_.empty()) {
        const Pending next = pending_.front();
        pending_.pop_front();
        // Playing it, or a second preload, may have loaded it already.
        if (next.music ? music_.count(next.file) : effects_.count(next.file)) continue;
        if (next.music) {
            music(next.file);
        } else {
            effect(next.file);
        }
        return true;
    }
    return false;
}

void MixerAudio::play_music(const std::string& file, bool loop) {
    Mix_Music* m = music(file);
    if (!m) return;
    // Mixer counts plays: 1 is once, -1 for ever.
    mix_->play_music(m, loop ? -1 : 1);
}

void MixerAudio::stop_music() {
    if (!silent_) mix_->halt_music();
}

void MixerAudio::set_music_volume(float v) {
    music_volume_ = std::clamp(v, 0.0f, 1.0f);
    if (!silent_) mix_->volume_music(to_mixer_volume(music_volume_));
}

void MixerAudio::set_effects_volume(float v) {
    effects_volume_ = std::clamp(v, 0.0f, 1.0f);
    if (!silent_) mix_->volume(-1, to_mixer_volume(effects_volume_));
}

int MixerAudio::play_effect(const std::string& file) {
    Mix_Chunk* c = effect(file);
    if (!c) return 0;
    const int channel = mix_->play_channel_timed(-1, c, 0, -1);
    if (channel < 0 || channel >= static_cast<int>(channel_ids_.size())) return 0;
    const int id = next_id_++;
    if (next_id_ <= 0) next_id_ = 1;
    channel_ids_[channel] = id;
    return id;
}

bool MixerAudio::effect_playing(int id) const {
    if (silent_ || id <= 0) return false;
    auto it = std::find(channel_ids_.begin(), channel_ids_.end(), id);
    if (it == channel_ids_.end()) return false;
    return mix_->playing(static_cast<int>(it - channel_ids_.begin())) != 0;
}

void MixerAudio::stop_effect(int id) {
    if (silent_ || id <= 0) return;
    auto it = std::find(channel_ids_.begin(), channel_ids_.end(), id);
    if (it == channel_ids_.end()) return;
    mix_->halt_channel(static_cast<int>(it - channel_ids_.begin()));
    *it = 0;
}

void MixerAudio::pause_all_effects() {
    if (!silent_) mix_->pause(-1);
}

void MixerAudio::resume_all_effects() {
    if (!silent_) mix_->resume(-1);
}

void MixerAudio::stop_all_effects() {
    if (silent_) return;
    mix_->halt_channel(-1);
    std::fill(channel_ids_.begin(), channel_ids_.end(), 0);
}

}  // namespace eng
