/*
 * Fills a table of SDL2_mixer function pointers from the shared library at run time, so the
 * program need not link to it. The first load opens the library and looks up the functions by
 * name; the outcome is kept in function statics, and later calls hand back the same table or the
 * same failure text. Callers get a pointer to the table only when all lookups succeeded.
 */
#include "engine/ports/sdl/mixer_library.h"

#include <dlfcn.h>

namespace eng {

const MixerLibrary* MixerLibrary::load(std::string* why) {
    static MixerLibrary library;
    static std::string failure;
    // The initialiser runs once, even with several threads calling, so a failed load is not tried
    // again.
    static const bool loaded = [] {
        void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* e = dlerror();
            failure = e ? e : "libSDL2_mixer-2.0.so.0 cannot be loaded";
            return false;
        }
        bool all = true;
        auto find = [&](auto& slot, const char* name) {
            // The slot's own type gives the cast, so a pointer cannot get a signature other than
            // its field's.
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
            // The first missing name is the one reported; later misses leave the text alone.
            if (!slot && all) {
                failure = std::string("SDL2_mixer has no ") + name;
                all = false;
            }
        };
        find(library.init, "Mix_Init");
        find(library.quit, "Mix_Quit");
        find(library.open_audio, "Mix_OpenAudio");
        find(library.close_audio, "Mix_CloseAudio");
        find(library.allocate_channels, "Mix_AllocateChannels");
        find(library.volume, "Mix_Volume");
        find(library.volume_music, "Mix_VolumeMusic");
        find(library.load_music, "Mix_LoadMUS");
        find(library.load_wav_rw, "Mix_LoadWAV_RW");
        find(library.free_music, "Mix_FreeMusic");
        find(library.free_chunk, "Mix_FreeChunk");
        find(library.play_music, "Mix_PlayMusic");
        find(library.halt_music, "Mix_HaltMusic");
        find(library.play_channel_timed, "Mix_PlayChannelTimed");
        find(library.halt_channel, "Mix_HaltChannel");
        find(library.playing, "Mix_Playing");
        find(library.pause, "Mix_Pause");
        find(library.resume, "Mix_Resume");
        return all;
    }();
    if (!loaded && why) *why = failure;
    return loaded ? &library : nullptr;
}

}  // namespace eng
