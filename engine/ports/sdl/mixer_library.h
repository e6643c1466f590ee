#pragma once

#include <SDL2/SDL_mixer.h>

#include <string>

namespace eng {

// SDL2_mixer, loaded when the first sound is needed rather than with the program: it brings some
// thirty libraries of its own (decoders, synthesisers, sound servers) that the first frame has no
// use for. Loaded once for the process's life.
struct MixerLibrary {
    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudio) open_audio;
    decltype(&Mix_CloseAudio) close_audio;
    decltype(&Mix_AllocateChannels) allocate_channels;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_VolumeMusic) volume_music;
    decltype(&Mix_LoadMUS) load_music;
    decltype(&Mix_LoadWAV_RW) load_wav_rw;
    decltype(&Mix_FreeMusic) free_music;
    decltype(&Mix_FreeChunk) free_chunk;
    decltype(&Mix_PlayMusic) play_music;
    decltype(&Mix_HaltMusic) halt_music;
    decltype(&Mix_PlayChannelTimed) play_channel_timed;
    decltype(&Mix_HaltChannel) halt_channel;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;

    // nullptr with *why when the library or one of its functions is missing.
    static const MixerLibrary* load(std::string* why);
};

}  // namespace eng
