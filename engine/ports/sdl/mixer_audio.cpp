#include "engine/ports/sdl/mixer_audio.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>

#include "engine/audio/ogg_length.h"

namespace eng {

namespace {

constexpr int kDefaultRate = 44100;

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

// About 25 ms of sound per callback, as a power of two: short enough for a tap's sound to follow
// the tap, long enough that the device wakes the mixer only some forty times a second.
Uint16 buffer_frames(int rate) {
    Uint16 frames = 256;
    while (frames < 4096 && frames * 2 <= rate / 40) frames *= 2;
    return frames;
}

bool read_file(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes->resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(bytes->data(), size));
}

}  // namespace

class MixerAudio::Locked {
  public:
    explicit Locked(const MixerAudio& audio) : device_(audio.device_) {
        SDL_LockAudioDevice(device_);
    }
    ~Locked() { SDL_UnlockAudioDevice(device_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

MixerAudio::MixerAudio(std::string asset_dir) : asset_dir_(std::move(asset_dir)) {}

void MixerAudio::fill(void* self, Uint8* stream, int bytes) {
    static_cast<MixerAudio*>(self)->mix_.mix(reinterpret_cast<int16_t*>(stream),
                                             static_cast<size_t>(bytes) / sizeof(int16_t));
}

bool MixerAudio::ready() {
    if (opened_) return device_ != 0;
    opened_ = true;
    quiet_alsa();
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        audio_subsystem_ = true;
        const SampleLayout wanted = layout_of_noted();
        SDL_AudioSpec want{}, have{};
        want.freq = wanted.rate;
        want.format = AUDIO_S16SYS;
        want.channels = static_cast<Uint8>(wanted.channels);
        want.samples = buffer_frames(wanted.rate);
        want.callback = fill;
        want.userdata = this;
        // No changes allowed: SDL converts for the hardware, and the mix stays in our layout.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            why = SDL_GetError();
        } else {
            layout_ = wanted;
        }
    }
    if (device_ == 0) {
        std::cerr << "skorrath: no sound device, so the game plays silently (" << why << ")\n";
        pending_.clear();
        return false;
    }
    mix_.set_music_volume(music_volume_);
    mix_.set_effects_volume(effects_volume_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// Sounds are mixed in the device's layout, so the noted files choose it: a pack of mono sounds
// (the game's own) through a stereo device would hold and mix every sample twice, and a device
// at the files' own rate decodes them without resampling. A stereo file, or one that is not Ogg
// Vorbis, keeps two channels.
SampleLayout MixerAudio::layout_of_noted() const {
    SampleLayout layout{pending_.empty() ? 2 : 1, 0};
    for (const Pending& p : pending_) {
        const OggVorbisLayout file = ogg_vorbis_layout(path_of(p.file));
        if (file.channels != 1) layout.channels = 2;
        layout.rate = std::max(layout.rate, file.rate);
    }
    if (layout.rate == 0) layout.rate = kDefaultRate;
    return layout;
}

bool MixerAudio::silent() { return !ready(); }

MixerAudio::~MixerAudio() {
    // Closing stops the callback, so nothing reads the effects or the track after.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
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

void MixerAudio::check_music(const std::string& file) {
    std::string why;
    const bool opens = open_music(path_of(file), layout_, &why) != nullptr;
    if (!opens) report_missing(file, why);
    music_[file] = opens;
}

MixerAudio::Effect& MixerAudio::read_effect(const std::string& file) {
    auto it = effects_.find(file);
    if (it != effects_.end()) return it->second;
    Effect& effect = effects_[file];
    effect.usable = read_file(path_of(file), &effect.compressed);
    if (!effect.usable) report_missing(file, "no such file, or it cannot be read");
    return effect;
}

// Decoding a short effect takes a fraction of a millisecond, so the first play does it in place.
const std::vector<int16_t>* MixerAudio::samples_of(const std::string& file) {
    Effect& effect = read_effect(file);
    if (!effect.usable) return nullptr;
    if (!effect.decoded) {
        std::string why;
        auto samples = decode_sound(effect.compressed, layout_, &why);
        std::string().swap(effect.compressed);
        if (!samples) {
            effect.usable = false;
            report_missing(file, why);
            return nullptr;
        }
        effect.samples = std::move(*samples);
        effect.decoded = true;
    }
    return &effect.samples;
}

size_t MixerAudio::decoded_count() const {
    return static_cast<size_t>(std::count_if(effects_.begin(), effects_.end(),
                                             [](const auto& e) { return e.second.decoded; }));
}

void MixerAudio::preload_music(const std::string& file) {
    if ((!opened_ || device_ != 0) && !music_.count(file)) pending_.push_back({file, true});
}

void MixerAudio::preload_effect(const std::string& file) {
    if ((!opened_ || device_ != 0) && !effects_.count(file)) pending_.push_back({file, false});
}

bool MixerAudio::load_pending() {
    if (pending_.empty() || !ready()) return false;
    while (!pending_.empty()) {
        const Pending next = pending_.front();
        pending_.pop_front();
        // Playing it, or a second preload, may have read it already.
        if (next.music ? music_.count(next.file) : effects_.count(next.file)) continue;
        if (next.music) {
            check_music(next.file);
        } else {
            read_effect(next.file);
        }
        return true;
    }
    return false;
}

void MixerAudio::play_music(const std::string& file, bool loop) {
    if (!ready()) return;
    auto known = music_.find(file);
    if (known != music_.end() && !known->second) return;
    std::string why;
    std::unique_ptr<MusicSource> track = open_music(path_of(file), layout_, &why);
    music_[file] = track != nullptr;
    if (!track) {
        report_missing(file, why);
        return;
    }
    // Declared after the track, the lock ends first: the replaced track is freed unlocked.
    Locked lock(*this);
    track = mix_.set_music(std::move(track), loop);
}

void MixerAudio::stop_music() {
    if (device_ == 0) return;
    std::unique_ptr<MusicSource> old;
    Locked lock(*this);
    old = mix_.stop_music();
}

void MixerAudio::set_music_volume(float v) {
    music_volume_ = std::clamp(v, 0.0f, 1.0f);
    if (device_ == 0) return;
    Locked lock(*this);
    mix_.set_music_volume(music_volume_);
}

void MixerAudio::set_effects_volume(float v) {
    effects_volume_ = std::clamp(v, 0.0f, 1.0f);
    if (device_ == 0) return;
    Locked lock(*this);
    mix_.set_effects_volume(effects_volume_);
}

int MixerAudio::play_effect(const std::string& file) {
    if (!ready()) return 0;
    const std::vector<int16_t>* samples = samples_of(file);
    if (!samples) return 0;
    Locked lock(*this);
    if (!mix_.start_effect(samples, next_id_)) return 0;
    const int id = next_id_++;
    if (next_id_ <= 0) next_id_ = 1;
    return id;
}

bool MixerAudio::effect_playing(int id) const {
    if (device_ == 0 || id <= 0) return false;
    Locked lock(*this);
    return mix_.effect_sounding(id);
}

bool MixerAudio::music_playing() const {
    if (device_ == 0) return false;
    Locked lock(*this);
    return mix_.music_playing();
}

bool MixerAudio::effects_paused() const {
    if (device_ == 0) return false;
    Locked lock(*this);
    return mix_.any_paused();
}

void MixerAudio::stop_effect(int id) {
    if (device_ == 0 || id <= 0) return;
    Locked lock(*this);
    mix_.stop_effect(id);
}

void MixerAudio::pause_all_effects() {
    if (device_ == 0) return;
    Locked lock(*this);
    mix_.pause_effects();
}

void MixerAudio::resume_all_effects() {
    if (device_ == 0) return;
    Locked lock(*this);
    mix_.resume_effects();
}

void MixerAudio::stop_all_effects() {
    if (device_ == 0) return;
    Locked lock(*this);
    mix_.stop_all_effects();
}

}  // namespace eng
