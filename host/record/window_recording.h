#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/display/view.h"
#include "game/bridge/platform_services.h"
#include "host/common/options.h"
#include "host/record/answer_recorder.h"
#include "host/record/session_recorder.h"

namespace skr {

// The recording of a window run. Points arrive in design units and are written in pixels of the
// frame the run started with, so a window resized on the way still replays in one frame size.
class WindowRecording {
  public:
    // Opens the file; false with a reason. `frame` is the view the window started with.
    bool open(const Options& options, const eng::View& frame, uint64_t seed, std::string* error);
    // Wraps the desktop services so their answers are recorded too.
    PlatformServices& services(PlatformServices& inner);

    // The frame the next event comes before (frames stepped so far, counting paused ones).
    void set_frame(uint64_t frame) { frame_ = frame; }
    void note(const ScriptAction& action) { recorder_.note(frame_, action); }
    void down(eng::Vec2 design);
    void move(eng::Vec2 design);
    void up(eng::Vec2 design);
    void wheel(eng::Vec2 design, float notches);
    bool close(std::string* error);

  private:
    eng::Vec2 to_frame(eng::Vec2 design) const;

    SessionRecorder recorder_;
    std::unique_ptr<AnswerRecorder> answers_;
    eng::View view_{};
    uint64_t frame_ = 0;
    eng::Vec2 last_{};  // the finger's last recorded place, in frame pixels
};

}  // namespace skr
