/*
 * Feeds a window run's input and service answers into a SessionRecorder. Pointer calls convert
 * design units to pixels of the starting frame, then go through note, which stamps them with the
 * frame last given to set_frame. open must come first, since it stores the view the conversion
 * uses, and set_frame must keep pace with the run.
 */
#include "host/record/window_recording.h"

#include <algorithm>
#include <cmath>

namespace skr {

bool WindowRecording::open(const Options& options, const eng::View& frame, uint64_t seed,
                           std::string* error) {
    view_ = frame;
    const RecordingHeader header{frame.frame_width,
                                 frame.frame_height,
                                 seed,
                                 options.video_seconds,
                                 {},
                                 options.tables_dir.value_or("")};
    if (!recorder_.open(*options.record_file, header, error)) return false;
    using S = ev::VideoReady::Service;
    // Noted at frame 0, so these answers stand ahead of the input events in the file.
    recorder_.note(0, ev::VideoReady{S::AdColony, options.videos.adcolony});
    recorder_.note(0, ev::VideoReady{S::Unity, options.videos.unity});
    return true;
}

PlatformServices& WindowRecording::services(PlatformServices& inner) {
    // The wrapper keeps a reference to inner and its sink captures this, so inner must outlive it
    // and this object must not move. Another call replaces the wrapper and ends the reference
    // returned before.
    answers_ = std::make_unique<AnswerRecorder>(inner, [this](const ScriptAction& a) { note(a); });
    return *answers_;
}

eng::Vec2 WindowRecording::to_frame(eng::Vec2 design) const {
    const eng::Vec2 p = view_.design_to_frame(design);
    // A script point must lie inside the frame; a press on the letterbox edge is kept just inside.
    const float max_x = std::nextafter(static_cast<float>(view_.frame_width), 0.0f);
    const float max_y = std::nextafter(static_cast<float>(view_.frame_height), 0.0f);
    return {std::clamp(p.x, 0.0f, max_x), std::clamp(p.y, 0.0f, max_y)};
}

void WindowRecording::down(eng::Vec2 design) {
    last_ = to_frame(design);
    note(ev::Down{last_.x, last_.y, 0});
}

void WindowRecording::move(eng::Vec2 design) {
    last_ = to_frame(design);
    note(ev::Move{last_.x, last_.y, 0});
}

void WindowRecording::up(eng::Vec2 design) {
    // A scripted release happens where the finger last was: move it there first if it is not.
    const eng::Vec2 at = to_frame(design);
    // An "up" line carries no place. After a down at (100, 50), a release at (120, 50) is written
    // as a move to (120, 50) and then an up.
    if (at.x != last_.x || at.y != last_.y) move(design);
    note(ev::Up{0});
}

void WindowRecording::wheel(eng::Vec2 design, float notches) {
    // last_ is left alone, because turning the wheel does not move the finger.
    const eng::Vec2 at = to_frame(design);
    note(ev::Wheel{notches, at.x, at.y});
}

bool WindowRecording::close(std::string* error) { return recorder_.close(error); }

}  // namespace skr
