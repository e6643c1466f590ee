// What the dump learns of sound: music position and starts, effects still sounding, preloads.
#include "engine/audio/observed_audio.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio/ogg_length.h"
#include "engine/ports/null/recording_audio.h"

namespace eng {
namespace {

// Music is 10 s long, effects 0.5 s; "missing.ogg" has no known length.
ObservedAudio make_audio() {
    const std::map<std::string, double> lengths = {
        {"song.ogg", 10.0}, {"other.ogg", 10.0}, {"hit.ogg", 0.5}, {"boom.ogg", 0.5}};
    // The map is captured by value because the callback lives on inside the returned object after
    // this function's own map is gone.
    return ObservedAudio(std::make_unique<RecordingAudio>(), [lengths](const std::string& f) {
        auto it = lengths.find(f);
        return it == lengths.end() ? 0.0 : it->second;
    });
}

TEST(ObservedAudio, MusicPositionWrapsWhenLoopingAndStopsAtTheEndOtherwise) {
    struct Case {
        bool loop;
        double after;
        double position;
        bool playing;
    };
    // The track lasts 10 s: after 13 s a loop stands at 13 - 10 = 3 and goes on, while a single
    // play stays at 10 and is reported as no longer playing.
    const Case cases[] = {
        {true, 4, 4, true}, {true, 13, 3, true}, {false, 4, 4, true}, {false, 13, 10, false}};
    for (const Case& c : cases) {
        ObservedAudio audio = make_audio();
        // Starting at 100 instead of 0 shows that the position is counted from the start of the
        // track, not from the clock's zero.
        audio.set_time(100);
        audio.play_music("song.ogg", c.loop);
        audio.set_time(100 + c.after);
        const AudioSnapshot s = audio.take_snapshot();
        EXPECT_NEAR(s.music_position, c.position, 1e-9) << c.loop << " " << c.after;
        EXPECT_EQ(s.music_playing, c.playing) << c.loop << " " << c.after;
        EXPECT_EQ(s.music_starts, 1);
    }
}

// The count of starts belongs to the current track: playing the same file again adds one, while
// another file or a stop in between begins again at 1.
TEST(ObservedAudio, StartingTheSameTrackAgainCountsAndRestartsIt) {
    ObservedAudio audio = make_audio();
    audio.play_music("song.ogg", true);
    audio.set_time(3);
    audio.play_music("song.ogg", true);
    audio.set_time(4);
    AudioSnapshot s = audio.take_snapshot();
    EXPECT_EQ(s.music_starts, 2);
    EXPECT_NEAR(s.music_position, 1, 1e-9) << "from the beginning at the second start";

    audio.play_music("other.ogg", true);
    EXPECT_EQ(audio.take_snapshot().music_starts, 1) << "another track counts afresh";

    // Without this stop the next call would raise the count to 2, as it did for song.ogg above.
    // The clock still stands at 4, so the position is 0.
    audio.stop_music();
    audio.play_music("other.ogg", true);
    s = audio.take_snapshot();
    EXPECT_EQ(s.music_starts, 1) << "a stopped track starts anew";
    EXPECT_NEAR(s.music_position, 0, 1e-9);
}

// Two effects start at time 1, one thing is done to them and the clock moves on. The snapshot then
// reports them in two ways: effects logs what was started, even if it was stopped or has no known
// length, and sounding lists what can still be heard.
TEST(ObservedAudio, EffectsSoundForTheirLengthOfUnpausedTimeUnlessStopped) {
    enum class Then { Nothing, StopIt, StopAll, Pause };
    struct Case {
        const char* name;
        Then then;
        double after;
        bool sounding;
    };
    // hit.ogg lasts 0.5 s, so 0.4 and 0.6 fall on either side of its end. The pause comes at the
    // moment of the start, so the 0.6 s that follow add nothing to the time sounded.
    const Case cases[] = {
        {"within its length", Then::Nothing, 0.4, true},
        {"past its length", Then::Nothing, 0.6, false},
        {"stopped by id", Then::StopIt, 0.1, false},
        {"all stopped", Then::StopAll, 0.1, false},
        {"paused time does not count", Then::Pause, 0.6, true},
    };
    for (const Case& c : cases) {
        ObservedAudio audio = make_audio();
        audio.set_time(1);
        const int id = audio.play_effect("hit.ogg");
        audio.play_effect("missing.ogg");
        if (c.then == Then::StopIt) audio.stop_effect(id);
        if (c.then == Then::StopAll) audio.stop_all_effects();
        if (c.then == Then::Pause) audio.pause_all_effects();
        audio.set_time(1 + c.after);
        const AudioSnapshot s = audio.take_snapshot();
        ASSERT_EQ(s.effects.size(), 2u) << c.name;
        EXPECT_EQ(s.effects[0].id, id) << c.name;
        EXPECT_EQ(s.effects[0].sounding, c.sounding) << c.name;
        EXPECT_FALSE(s.effects[1].sounding) << "a file of unknown length is never heard";
        EXPECT_EQ(s.sounding.size(), c.sounding ? 1u : 0u) << c.name;
    }
}

TEST(ObservedAudio, StillSoundingOutlivesTheLogOfNewEffects) {
    ObservedAudio audio = make_audio();
    audio.play_effect("hit.ogg");
    audio.set_time(0.1);
    // Taken for its side effect: a snapshot empties the log of new effects, so the next one logs
    // boom.ogg alone although hit.ogg still sounds.
    audio.take_snapshot();
    audio.play_effect("boom.ogg");
    audio.set_time(0.2);
    // The clock runs from 0.2 to 5 during the pause and none of that counts. hit.ogg has 0.2 s
    // before it and 0.25 s after it, boom.ogg 0.1 s and 0.25 s.
    audio.pause_all_effects();
    audio.set_time(5);
    audio.resume_all_effects();
    audio.set_time(5.25);  // hit has sounded 0.45 s, boom 0.35 s
    AudioSnapshot s = audio.take_snapshot();
    ASSERT_EQ(s.effects.size(), 1u);
    EXPECT_EQ(s.effects[0].file, "boom.ogg");
    ASSERT_EQ(s.sounding.size(), 2u);
    EXPECT_EQ(s.sounding[0].file, "hit.ogg");
    EXPECT_EQ(s.sounding[0].pitch, 1.0f);
    EXPECT_EQ(s.sounding[0].pan, 0.0f);
    EXPECT_EQ(s.sounding[0].gain, 1.0f);
    // hit.ogg has now sounded 0.2 + 0.32 = 0.52 s, past its 0.5, and boom.ogg 0.42 s.
    audio.set_time(5.32);
    s = audio.take_snapshot();
    ASSERT_EQ(s.sounding.size(), 1u);
    EXPECT_EQ(s.sounding[0].file, "boom.ogg");
}

TEST(ObservedAudio, PreloadsAreListedInOrderPerKind) {
    ObservedAudio audio = make_audio();
    // The kinds are interleaved and b comes before a, so the test fails if the lists are sorted by
    // name or mix music with effects.
    audio.preload_music("b.ogg");
    audio.preload_effect("x.ogg");
    audio.preload_music("a.ogg");
    audio.preload_effect("y.ogg");
    const AudioSnapshot s = audio.take_snapshot();
    EXPECT_EQ(s.preloaded_music, (std::vector<std::string>{"b.ogg", "a.ogg"}));
    EXPECT_EQ(s.preloaded_effects, (std::vector<std::string>{"x.ogg", "y.ogg"}));
}

TEST(OggLength, ReadsThePacksTracksAndRefusesWhatIsNotOggVorbis) {
    const std::string pack = SKORRATH_ASSET_DIR;
    struct Case {
        std::string file;
        double at_least, at_most;
    };
    // Real tracks are checked against a wide range. Two bounds of 0 demand exactly 0, the answer
    // for a file that is missing or is not Ogg Vorbis.
    const Case cases[] = {
        {"bgm1.ogg", 10, 600},       // a looping track
        {"punch1.ogg", 0.01, 3},     // a short hit
        {"a001.png", 0, 0},          // not Ogg
        {"no_such_file.ogg", 0, 0},  // missing
    };
    for (const Case& c : cases) {
        const double seconds = ogg_vorbis_seconds(pack + "/" + c.file);
        EXPECT_GE(seconds, c.at_least) << c.file;
        EXPECT_LE(seconds, c.at_most) << c.file;
    }
}

}  // namespace
}  // namespace eng
