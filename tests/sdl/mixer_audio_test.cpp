/*
 * Runs the sound player and the decoding beneath it against real files, using SDL's dummy audio
 * driver so that no sound hardware is needed. The tests write short silent WAV files to a
 * temporary folder or read the game's own Ogg files, then check ids, volumes, load counts and what
 * lands on standard error. The driver is chosen through an environment variable, so it has to be
 * set before a player is made. The last tests skip the player and inspect decoded samples
 * directly.
 */
#include "engine/ports/sdl/mixer_audio.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/ogg_length.h"
#include "engine/ports/sdl/sound_decoding.h"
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
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
    // data header, then the samples. Five seconds give 40000 samples and a size of 40036.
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
    // 8-bit WAV samples are unsigned, so silence is the midpoint 128; zeros would be the lowest
    // level.
    std::string silence(samples, static_cast<char>(128));
    out.write(silence.data(), silence.size());
}

// Counts lines, not occurrences: a line holding the text twice adds one. The match is a plain
// substring, and "missing.ogg" does not match inside "missing_theme.ogg", so the two are counted
// apart.
int lines_naming(const std::string& said, const std::string& what) {
    int count = 0;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(what) != std::string::npos) ++count;
    }
    return count;
}

// Gives each test a player of its own over a fresh folder with two five-second sounds. The player
// is an optional because it must be built in SetUp, once the files are written, and not along with
// the other members.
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
    // Ids are above 0 when a sound starts; 0 means nothing plays, as the tests of missing files
    // show.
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
}

TEST_F(MixerAudioTest, PauseAndResumeEveryEffect) {
    const int id = audio_->play_effect("hit.wav");
    ASSERT_GT(id, 0);
    audio_->pause_all_effects();
    EXPECT_TRUE(audio_->effects_paused());
    audio_->resume_all_effects();
    EXPECT_FALSE(audio_->effects_paused());
    // Pausing must hold the sound and not end it, so the same id still counts as playing.
    EXPECT_TRUE(audio_->effect_playing(id));
}

TEST_F(MixerAudioTest, MoreEffectsThanChannelsDoNotFail) {
    int started = 0;
    // Every sound lasts five seconds, so none should end during the loop and free a channel. The 8
    // extra calls find all channels taken and must not return an id above 0.
    for (int i = 0; i < eng::MixerAudio::kChannels + 8; ++i) {
        if (audio_->play_effect("hit.wav") > 0) ++started;
    }
    EXPECT_EQ(started, eng::MixerAudio::kChannels);
}

TEST_F(MixerAudioTest, MusicLoopsAndStops) {
    audio_->play_music("theme.wav", true);
    EXPECT_TRUE(audio_->music_playing());
    audio_->stop_music();
    EXPECT_FALSE(audio_->music_playing());
}

TEST_F(MixerAudioTest, VolumesAreKeptWithinZeroAndOne) {
    struct Case {
        float asked;
        float kept;
    };
    const Case cases[] = {{1, 1}, {0.3f, 0.3f}, {0, 0}, {1.7f, 1}, {-0.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        audio_->set_music_volume(c.asked);
        audio_->set_effects_volume(c.asked);
        EXPECT_FLOAT_EQ(audio_->music_volume(), c.kept);
        EXPECT_FLOAT_EQ(audio_->effects_volume(), c.kept);
    }
}

// The device's thread plays the sounds out: an effect stops sounding by itself once heard.
TEST(MixerAudioPack, AnEffectEndsOnItsOwnWhenTheDeviceHasPlayedIt) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    eng::MixerAudio pack(SKORRATH_ASSET_DIR);
    const int id = pack.play_effect("punch1.ogg");  // a quarter of a second
    ASSERT_GT(id, 0);
    EXPECT_TRUE(pack.effect_playing(id));
    // The wait is bounded so that a sound that never ends fails the test and does not hang it.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (pack.effect_playing(id) && std::chrono::steady_clock::now() < give_up) SDL_Delay(20);
    EXPECT_FALSE(pack.effect_playing(id));
}

TEST_F(MixerAudioTest, MissingFilesPlayNothingAndAreNamedOnce) {
    // Capture starts before the preload, because the one allowed message may come from either the
    // preload or a play.
    testing::internal::CaptureStderr();
    audio_->preload_effect("missing.ogg");
    const int id = audio_->play_effect("missing.ogg");
    audio_->play_effect("missing.ogg");
    audio_->preload_music("missing_theme.ogg");
    audio_->play_music("missing_theme.ogg", true);
    audio_->stop_effect(id);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(id, 0);
    EXPECT_FALSE(audio_->music_playing());
    EXPECT_EQ(lines_naming(said, "missing.ogg"), 1) << said;
    EXPECT_EQ(lines_naming(said, "missing_theme.ogg"), 1) << said;
    // A broken file is the same as a missing one.
    std::ofstream(folder_.file("broken.ogg")) << "not a sound";
    // The temporary stream above is closed at the end of its statement, so the text is in the file
    // before it is played.
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio_->play_effect("broken.ogg"), 0);
    EXPECT_EQ(lines_naming(testing::internal::GetCapturedStderr(), "broken.ogg"), 1);
}

// Effects stay compressed until they first play, so memory holds only the sounds in use.
TEST_F(MixerAudioTest, PreloadingOnlyNotesFilesThatLoadBetweenFramesOrWhenPlayed) {
    write_silent_wav(folder_.file("coin.wav"), 1);
    audio_->preload_music("theme.wav");
    audio_->preload_effect("hit.wav");
    audio_->preload_effect("coin.wav");
    audio_->preload_effect("hit.wav");  // noted twice, loaded once
    EXPECT_EQ(audio_->loaded_count(), 0u);
    // Pending counts notes, not files: theme, hit, coin and hit again make 4.
    EXPECT_EQ(audio_->pending_count(), 4u);
    // Playing before its turn loads it at once; its turn then costs nothing.
    EXPECT_GT(audio_->play_effect("coin.wav"), 0);
    EXPECT_EQ(audio_->loaded_count(), 1u);
    EXPECT_EQ(audio_->decoded_count(), 1u);
    // Counts the calls that really loaded a file. Notes for files already loaded are passed over
    // without a true result, so the 4 notes give 2.
    int loads = 0;
    while (audio_->load_pending()) ++loads;
    EXPECT_EQ(loads, 2) << "theme and hit; coin and the second hit were loaded already";
    EXPECT_EQ(audio_->loaded_count(), 3u);
    EXPECT_EQ(audio_->decoded_count(), 1u) << "hit has not played yet";
    EXPECT_EQ(audio_->pending_count(), 0u);
    EXPECT_FALSE(audio_->load_pending());
    EXPECT_GT(audio_->play_effect("hit.wav"), 0);
    EXPECT_EQ(audio_->decoded_count(), 2u);
    audio_->play_music("theme.wav", true);
    EXPECT_TRUE(audio_->music_playing());
}

// Effects are held decoded in the device's layout: the game's mono sounds through a stereo device
// would take twice the memory. A stereo sound, or one whose layout cannot be read, keeps stereo.
// The rate is the files' own, so nothing is resampled.
TEST(MixerAudioDevice, OpensMonoOnlyWhenEveryNotedSoundIsMono) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TempFolder folder("skorrath-layout");
    write_silent_wav(folder.file("hit.wav"), 1);
    struct Case {
        std::vector<std::string> effects;
        eng::SampleLayout layout;
    };
    // The WAV is mono too, yet one WAV among the notes is enough for stereo, because its layout
    // counts as one that cannot be read. With nothing noted the choice is also stereo.
    const Case cases[] = {{{"bgm1.ogg", "hit_001.ogg", "coin.ogg"}, {1, 44100}},
                          {{"hit_001.ogg", folder.file("hit.wav")}, {2, 44100}},
                          {{folder.file("hit.wav")}, {2, 44100}},
                          {{}, {2, 44100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effects.size());
        eng::MixerAudio audio(SKORRATH_ASSET_DIR);
        // The sounds are noted before the device is asked about, since the layout is chosen from
        // the notes.
        for (const std::string& effect : c.effects) audio.preload_effect(effect);
        ASSERT_FALSE(audio.silent());
        EXPECT_EQ(audio.layout(), c.layout);
        EXPECT_EQ(audio.load_pending(), !c.effects.empty()) << "the noted sounds still load";
        if (!c.effects.empty()) {
            EXPECT_GT(audio.play_effect(c.effects.back()), 0);
        }
    }
}

TEST(MixerAudioWithoutDevice, SaysSoOnceAndPlaysSilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    TempFolder folder("skorrath-silent");
    write_silent_wav(folder.file("hit.wav"), 1);
    // Covers the constructor as well as the calls, because exactly one line about sound is allowed
    // for all of them together.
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
    // Volumes are stored and clamped even without a device: 2 is kept as 1.
    EXPECT_FLOAT_EQ(audio.music_volume(), 0.25f);
    EXPECT_FLOAT_EQ(audio.effects_volume(), 1);
    EXPECT_EQ(lines_naming(said, "sound"), 1) << said;
    EXPECT_FALSE(audio.load_pending()) << "nothing to load without a device";
    EXPECT_EQ(audio.layout(), eng::SampleLayout{});
}

// Loudest sample as a share of full scale, 0 to 1, and 0 for no samples. Widening to int first
// lets -32768 become 32768, which int16_t cannot hold.
double peak_of(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / 32768.0;
}

// Reads as binary so that no byte is translated. A file that cannot be opened gives an empty
// string.
std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A sound comes out whole in any device layout: the pack's own (no conversion), and others that
// SDL's converter reaches (a rate the pack does not use, a second channel, 8-bit WAV).
TEST(SoundDecoding, WholeSoundsInTheDevicesLayout) {
    TempFolder folder("skorrath-decode");
    write_silent_wav(folder.file("quiet.wav"), 1);
    const std::string pack = SKORRATH_ASSET_DIR;
    struct Case {
        std::string path;
        eng::SampleLayout to;
        double seconds;
        bool audible;
    };
    const Case cases[] = {
        {pack + "/hit_001.ogg", {1, 44100}, eng::ogg_vorbis_seconds(pack + "/hit_001.ogg"), true},
        {pack + "/death.ogg", {2, 48000}, eng::ogg_vorbis_seconds(pack + "/death.ogg"), true},
        {folder.file("quiet.wav"), {1, 44100}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ASSERT_GT(c.seconds, 0);
        std::string why;
        const auto samples = eng::decode_sound(bytes_of(c.path), c.to, &why);
        ASSERT_TRUE(samples) << why;
        const double frames = c.seconds * c.to.rate;
        EXPECT_EQ(samples->size() % c.to.channels, 0u);
        // Sizes count samples, so stereo is divided by 2 to get frames. The one-second WAV goes
        // from 8000 frames to 44100, give or take 441 + 64 = 505.
        EXPECT_NEAR(samples->size() / c.to.channels, frames, frames * 0.01 + 64);
        // Compared both ways: real sounds must pass a tenth of full scale, and the silent WAV must
        // not, which would fail if its 128s were read as signed values.
        EXPECT_EQ(peak_of(*samples) > 0.1, c.audible) << peak_of(*samples);
        if (c.to.channels == 2) {
            for (size_t i = 0; i + 1 < samples->size(); i += 2) {
                ASSERT_EQ((*samples)[i], (*samples)[i + 1]) << "a mono sound on both sides";
            }
        }
    }
    std::string why;
    EXPECT_FALSE(eng::decode_sound("not a sound", {1, 44100}, &why));
    EXPECT_FALSE(why.empty());
}

// Music streams in the device's layout and loops back to the same first samples.
TEST(SoundDecoding, MusicStreamsAndRewindsInAnyLayout) {
    const std::string track = std::string(SKORRATH_ASSET_DIR) + "/bgm1.ogg";
    for (const eng::SampleLayout to : {eng::SampleLayout{1, 44100}, eng::SampleLayout{2, 22050}}) {
        SCOPED_TRACE(to.channels);
        std::string why;
        std::unique_ptr<eng::MusicSource> music = eng::open_music(track, to, &why);
        ASSERT_TRUE(music) << why;
        // One second of sound: 44100 samples in both cases, as 22050 stereo frames hold two each.
        // The copy gives the second buffer the same size.
        std::vector<int16_t> first(static_cast<size_t>(to.rate * to.channels)), again = first;
        ASSERT_EQ(music->read(first.data(), first.size()), first.size());
        // Without this, two silent reads would compare equal and prove nothing.
        EXPECT_GT(peak_of(first), 0.05);
        ASSERT_TRUE(music->rewind());
        ASSERT_EQ(music->read(again.data(), again.size()), again.size());
        EXPECT_EQ(first, again);
    }
    std::string why;
    EXPECT_FALSE(eng::open_music(track + ".missing", {1, 44100}, &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
