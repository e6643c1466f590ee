#pragma once

#include <string>

#include "host/common/script.h"
#include "host/record/session_recorder.h"

namespace skr {

// A recording read for --replay: how it must be played (frame, seed, video length) and what
// happened in it.
struct ReplayPlan {
    RecordingHeader header;
    Script script;
    double ends_at = 0;  // when a recording that never quits (its game was killed) stops
    std::string error;   // one line; empty when the recording can be replayed
    bool ok() const { return error.empty(); }
};

// Refuses what would replay to a different game without a word: a file with no header, one made
// by another version of the game, one whose times go backwards.
ReplayPlan load_replay(const std::string& path, const std::string& this_version);

}  // namespace skr
