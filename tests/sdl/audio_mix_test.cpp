/*
 * Checks the samples that `eng::SoundMix` writes when music and sound effects are added together,
 * buffer by buffer. A table of cases drives one parameterized test, which sets volumes and
 * sources, asks for buffers of given sizes and compares each sample, then asks what is still
 * playing. Two further tests cover what the table cannot express: a looping track with no samples,
 * and how effect ids, the limited pool of voices, pausing and stopping work together. Everything
 * runs on plain arrays, with no audio device opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ports/sdl/sound_mix.h"

namespace {

using Samples = std::vector<int16_t>;

// One scenario for the mixer. The defaults describe silence at full volume, so a case names only
// the fields it changes.
struct MixCase {
    std::string name;
    Samples music = {};  // empty: no track
    bool loop = false;
    float music_volume = 1;
    Samples effect = {};  // empty: no effect
    float effects_volume = 1;
    bool pause_first = false;    // pause the effect before the first buffer, resume after it
    std::vector<Samples> heard;  // one entry per buffer, of its size
    bool music_after = false;
    bool effect_after = false;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `MixCase`. A failing case is then shown by its name.
void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

class AudioMix : public ::testing::TestWithParam<MixCase> {};

TEST_P(AudioMix, HearsWhatTheSourcesAdd) {
    const MixCase& c = GetParam();
    eng::SoundMix mix(4);
    mix.set_music_volume(c.music_volume);
    mix.set_effects_volume(c.effects_volume);
    if (!c.music.empty()) mix.set_music(std::make_unique<eng::PcmSource>(c.music), c.loop);
    constexpr int kId = 7;
    if (!c.effect.empty()) {
        // The mixer is given a pointer to the samples; they belong to the test parameter, which
        // outlives `mix`.
        ASSERT_TRUE(mix.start_effect(&c.effect, kId));
    }
    if (c.pause_first) mix.pause_effects();
    for (size_t b = 0; b < c.heard.size(); ++b) {
        SCOPED_TRACE("buffer " + std::to_string(b));
        Samples out(c.heard[b].size(), 12345);  // stale bytes the mix must overwrite
        mix.mix(out.data(), out.size());
        EXPECT_EQ(out, c.heard[b]);
        // Resuming after buffer 0 means that buffer must be silent and buffer 1 must start at the
        // effect's first sample, not at the place it would have reached meanwhile.
        if (c.pause_first && b == 0) mix.resume_effects();
    }
    // Asked only after the last buffer. A source whose final sample exactly fills the buffer
    // already counts as finished, as the three-sample effect in the clipping case shows.
    EXPECT_EQ(mix.music_playing(), c.music_after);
    EXPECT_EQ(mix.effect_sounding(kId), c.effect_after);
}

// Sums are clipped to 16 bits, not wrapped: 30000 + 10000 gives 32767 and -30000 - 10000 gives
// -32768. At volume 0.5, 2001 becomes 1000.5 and is heard as 1001. The looping case's first buffer
// of seven ends on sample 1, so the next must begin with 2. The lambda at the end turns each
// `name` into a test name, so names must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioMix,
    ::testing::Values(MixCase{.name = "silence", .heard = {{0, 0, 0}}},
                      MixCase{.name = "music_volume",
                              .music = {1000, -1000, 2001, 5},
                              .loop = true,
                              .music_volume = 0.5f,
                              .heard = {{500, -500, 1001, 3}},  // halves round away from zero
                              .music_after = true},
                      MixCase{.name = "effects_volume",
                              .effect = {1000, -1000, 10},
                              .effects_volume = 0.3f,
                              .heard = {{300, -300, 3, 0}}},
                      MixCase{.name = "sum_clips_high_and_low",
                              .music = {30000, -30000, 100},
                              .loop = true,
                              .effect = {10000, -10000, 100},
                              .heard = {{32767, -32768, 200}},
                              .music_after = true},
                      MixCase{.name = "looping_music_goes_on_across_the_buffer_end",
                              .music = {1, 2, 3},
                              .loop = true,
                              .heard = {{1, 2, 3, 1, 2, 3, 1}, {2, 3, 1}},
                              .music_after = true},
                      MixCase{.name = "a_track_that_does_not_loop_ends_mid_buffer",
                              .music = {1, 2, 3},
                              .heard = {{1, 2}, {3, 0, 0}, {0}},
                              .music_after = false},
                      MixCase{.name = "an_effect_ends_mid_buffer_over_the_music",
                              .music = {10, 10, 10, 10},
                              .loop = true,
                              .effect = {100, 200},
                              .heard = {{110, 210, 10, 10}},
                              .music_after = true,
                              .effect_after = false},
                      MixCase{.name = "an_effect_spans_two_buffers",
                              .effect = {1, 2, 3, 4, 5},
                              .heard = {{1, 2, 3}, {4, 5, 0}}},
                      MixCase{.name = "a_paused_effect_keeps_its_place",
                              .effect = {1, 2, 3},
                              .pause_first = true,
                              .heard = {{0, 0}, {1, 2}},
                              .effect_after = true}),
    [](const auto& info) { return info.param.name; });

// A looping track that cannot give a sample must not hold the device's thread.
TEST(AudioMixMusic, AnEmptyLoopingTrackEndsInsteadOfSpinning) {
    eng::SoundMix mix(1);
    mix.set_music(std::make_unique<eng::PcmSource>(Samples{}), true);
    // Filled with ones so that the zeros expected below prove the buffer was written.
    Samples out(8, 1);
    mix.mix(out.data(), out.size());
    EXPECT_EQ(out, Samples(8, 0));
    EXPECT_FALSE(mix.music_playing());
}

TEST(AudioMixVoices, IdsStopOnlyTheirOwnVoiceAndAFullPoolRefuses) {
    const Samples sound(100, 1);
    // Room for two voices, so the third start below is refused until one of them is stopped.
    eng::SoundMix mix(2);
    ASSERT_TRUE(mix.start_effect(&sound, 1));
    ASSERT_TRUE(mix.start_effect(&sound, 2));
    EXPECT_FALSE(mix.start_effect(&sound, 3));
    mix.stop_effect(1);
    EXPECT_FALSE(mix.effect_sounding(1));
    EXPECT_TRUE(mix.effect_sounding(2));
    // Stopping id 1 freed a voice, so the id refused a moment ago is now accepted.
    ASSERT_TRUE(mix.start_effect(&sound, 3));
    mix.stop_effect(1);  // a stale id: the voice plays 3 now
    EXPECT_TRUE(mix.effect_sounding(3));
    mix.pause_effects();
    ASSERT_TRUE(mix.any_paused());
    // Stopping must clear paused voices as well, or `any_paused` would go on reporting effects
    // that no longer exist.
    mix.stop_all_effects();
    EXPECT_FALSE(mix.effect_sounding(2));
    EXPECT_FALSE(mix.effect_sounding(3));
    EXPECT_FALSE(mix.any_paused());
    // Replacing the track hands the old one back, for freeing outside the device's lock.
    mix.set_music(std::make_unique<eng::PcmSource>(Samples{1}), false);
    // The track comes back to the caller as a non-null pointer, and the mixer no longer counts it
    // as playing.
    EXPECT_NE(mix.stop_music(), nullptr);
    EXPECT_FALSE(mix.music_playing());
}

}  // namespace
