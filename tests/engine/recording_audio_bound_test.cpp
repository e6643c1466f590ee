// A long headless run plays sounds without end; the recorder keeps only the latest of them, and
// numbers every call from the start so that a reader walking the list by position loses none.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.h"
#include "engine/ports/null/recording_audio.h"

namespace {

TEST(RecordingAudioBound, KeepsTheLatestCallsAndCountsTheOnesLetGo) {
    eng::RecordingAudio audio;
    const size_t total = eng::RecordingAudio::kMaxKept * 3 + 5;
    size_t seen = 0;  // a reader's position, counted from the first call ever
    auto read_on = [&] {
        for (; seen < audio.events_dropped() + audio.events().size(); ++seen) {
            const auto& e = audio.events()[seen - audio.events_dropped()];
            ASSERT_EQ(e.file, "sounds/effect_" + std::to_string(seen) + ".ogg");
        }
    };
    for (size_t i = 0; i < total; ++i) {
        audio.set_time(static_cast<double>(i));
        audio.play_effect("sounds/effect_" + std::to_string(i) + ".ogg");
        ASSERT_LE(audio.events().size(), eng::RecordingAudio::kMaxKept);
        ASSERT_EQ(audio.events_dropped() + audio.events().size(), i + 1);
        if (i % 1000 == 0) read_on();
    }
    read_on();
    EXPECT_EQ(seen, total);
    EXPECT_EQ(audio.events().back().file, "sounds/effect_" + std::to_string(total - 1) + ".ogg");
    EXPECT_EQ(audio.events().back().time, static_cast<double>(total - 1));
}

}  // namespace
