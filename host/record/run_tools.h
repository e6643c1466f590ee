#pragma once

#include <cstdint>
#include <vector>

#include "host/common/script.h"

namespace skr {

class HeadlessGame;
class SessionRecorder;

// Something that plays instead of (or beside) a script: asked before every frame, it answers with
// the events a player would make now, in frame pixels, and says when it has nothing left to do.
class Player {
  public:
    virtual ~Player() = default;
    virtual void before_frame(HeadlessGame& game, uint64_t frame,
                              std::vector<ScriptAction>* actions) = 0;
    virtual bool finished() const = 0;
};

// Watches a run frame by frame (the balance report).
class RunObserver {
  public:
    virtual ~RunObserver() = default;
    virtual void applied(HeadlessGame& game, const ScriptAction& action) = 0;
    virtual void after_frame(HeadlessGame& game) = 0;
};

// The optional tools of a headless run; any may be missing.
struct RunTools {
    SessionRecorder* recorder = nullptr;
    Player* player = nullptr;
    RunObserver* observer = nullptr;
};

}  // namespace skr
