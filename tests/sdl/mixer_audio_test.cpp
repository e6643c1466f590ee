#include "engine/ports/sdl/mixer_audio.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "scoped_env.h"
#include "test_pictures.h"

namespace {

using sdltest::ScopedEnv;
using sdltest::TempFolder;

// A mono 8 kHz 8-bit WAV of silence, long enough to still play while a test looks at it.
void write_silent_wav(const std::string& path, int seconds) {
    const uint32_t rate = 8000, samples = rate * seconds;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate);  // bytes per second
    u16(1);     // block align
    u16(8);     // bits per sample
    out.write("data", 4);
    u32(samples);
    std::string silence(samples, static_cast<char>(128));
    out.write(silence.data(), silence.size());
}

int lines_naming(const std::string& said, const std::string& what) {
    int count = 0;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(what) != std::string::npos) ++count;
    }
    return count;
}

class MixerAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        write_silent_wav(folder_.file("hit.wav"), 5);
        write_silent_wav(folder_.file("theme.wav"), 5);
        audio_.emplace(folder_.path().string());
        ASSERT_FALSE(audio_->silent()) << "the dummy audio driver must open";
    }
    void TearDown() override { audio_.reset(); }

    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
    TempFolder folder_{"skorrath-audio"};
    std::optional<eng::MixerAudio> audio_;
};

TEST_F(MixerAudioTest, EffectsPlayAndStopByTheirOwnId) {
    const int first = audio_->play_effect("hit.wav");
    ASSERT_GT(first, 0);
    EXPECT_TRUE(audio_->effect_playing(first));
    const int second = audio_->play_effect("hit.wav");
    ASSERT_GT(second, 0);
    EXPECT_NE(second, first);
    audio_->stop_effect(first);
    EXPECT_FALSE(audio_->effect_playing(first));
    EXPECT_TRUE(audio_->effect_playing(second));
    // The freed channel plays a new sound; the old id must not stop it.
    const int third = audio_->play_effect("hit.wav");
    ASSERT_GT(third, 0);
    audio_->stop_effect(first);
    EXPECT_TRUE(audio_->effect_playing(third));
    audio_->stop_all_effects();
    EXPECT_FALSE(audio_->effect_playing(second));
    EXPECT_FALSE(audio_->effect_playing(third));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioTest, PauseAndResumeEveryEffect) {
    const int id = audio_->play_effect("hit.wav");
    ASSERT_GT(id, 0);
    audio_->pause_all_effects();
    EXPECT_GT(Mix_Paused(-1), 0);
    audio_->resume_all_effects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(audio_->effect_playing(id));
}

TEST_F(MixerAudioTest, MoreEffectsThanChannelsDoNotFail) {
    int started = 0;
    for (int i = 0; i < eng::MixerAudio::kChannels + 8; ++i) {
        if (audio_->play_effect("hit.wav") > 0) ++started;
    }
    EXPECT_EQ(started, eng::MixerAudio::kChannels);
}

TEST_F(MixerAudioTest, MusicLoopsAndStops) {
    audio_->play_music("theme.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio_->stop_music();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(MixerAudioTest, VolumesMapOntoTheMixerScale) {
    struct Case {
        float asked;
        float kept;
        int mixer;
    };
    const Case cases[] = {{1, 1, 128}, {0.3f, 0.3f, 38}, {0, 0, 0}, {1.7f, 1, 128}, {-0.5f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        audio_->set_music_volume(c.asked);
        audio_->set_effects_volume(c.asked);
        EXPECT_FLOAT_EQ(audio_->music_volume(), c.kept);
        EXPECT_FLOAT_EQ(audio_->effects_volume(), c.kept);
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer);
        EXPECT_EQ(Mix_Volume(0, -1), c.mixer);
        EXPECT_EQ(Mix_Volume(eng::MixerAudio::kChannels - 1, -1), c.mixer);
    }
}

TEST_F(MixerAudioTest, MissingFilesPlayNothingAndAreNamedOnce) {
    testing::internal::CaptureStderr();
    audio_->preload_effect("missing.ogg");
    const int id = audio_->play_effect("missing.ogg");
    audio_->play_effect("missing.ogg");
    audio_->preload_music("missing_theme.ogg");
    audio_->play_music("missing_theme.ogg", true);
    audio_->stop_effect(id);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(id, 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(lines_naming(said, "missing.ogg"), 1) << said;
    EXPECT_EQ(lines_naming(said, "missing_theme.ogg"), 1) << said;
    // A broken file is the same as a missing one.
    std::ofstream(folder_.file("broken.ogg")) << "not a sound";
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio_->play_effect("broken.ogg"), 0);
    EXPECT_EQ(lines_naming(testing::internal::GetCapturedStderr(), "broken.ogg"), 1);
}

TEST_F(MixerAudioTest, PreloadingOnlyNotesFilesThatLoadBetweenFramesOrWhenPlayed) {
    write_silent_wav(folder_.file("coin.wav"), 1);
    audio_->preload_music("theme.wav");
    audio_->preload_effect("hit.wav");
    audio_->preload_effect("coin.wav");
    audio_->preload_effect("hit.wav");  // noted twice, loaded once
    EXPECT_EQ(audio_->loaded_count(), 0u);
    EXPECT_EQ(audio_->pending_count(), 4u);
    // Playing before its turn loads it at once; its turn then costs nothing.
    EXPECT_GT(audio_->play_effect("coin.wav"), 0);
    EXPECT_EQ(audio_->loaded_count(), 1u);
    int loads = 0;
    while (audio_->load_pending()) ++loads;
    EXPECT_EQ(loads, 2) << "theme and hit; coin and the second hit were loaded already";
    EXPECT_EQ(audio_->loaded_count(), 3u);
    EXPECT_EQ(audio_->pending_count(), 0u);
    EXPECT_FALSE(audio_->load_pending());
    audio_->play_music("theme.wav", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

// Effects are held decoded in the device's layout: the game's mono sounds through a stereo device
// would take twice the memory. A stereo sound, or one whose layout cannot be read, keeps stereo.
TEST(MixerAudioDevice, OpensMonoOnlyWhenEveryNotedSoundIsMono) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TempFolder folder("skorrath-layout");
    write_silent_wav(folder.file("hit.wav"), 1);
    struct Case {
        std::vector<std::string> effects;
        int channels;
    };
    const Case cases[] = {{{"bgm1.ogg", "hit_001.ogg", "coin.ogg"}, 1},
                          {{"hit_001.ogg", folder.file("hit.wav")}, 2},
                          {{}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effects.size());
        eng::MixerAudio audio(SKORRATH_ASSET_DIR);
        for (const std::string& effect : c.effects) audio.preload_effect(effect);
        ASSERT_FALSE(audio.silent());
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(audio.load_pending(), !c.effects.empty()) << "the noted sounds still load";
    }
}

TEST(MixerAudioWithoutDevice, SaysSoOnceAndPlaysSilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    TempFolder folder("skorrath-silent");
    write_silent_wav(folder.file("hit.wav"), 1);
    testing::internal::CaptureStderr();
    eng::MixerAudio audio(folder.path().string());
    audio.preload_music("theme.ogg");
    audio.play_music("theme.ogg", true);
    const int id = audio.play_effect("hit.wav");
    audio.stop_effect(id);
    audio.pause_all_effects();
    audio.resume_all_effects();
    audio.stop_all_effects();
    audio.stop_music();
    audio.set_music_volume(0.25f);
    audio.set_effects_volume(2);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(audio.silent());
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(audio.effect_playing(id));
    EXPECT_FLOAT_EQ(audio.music_volume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.effects_volume(), 1);
    EXPECT_EQ(lines_naming(said, "sound"), 1) << said;
    EXPECT_FALSE(audio.load_pending()) << "nothing to load without a device";
}

}  // namespace
