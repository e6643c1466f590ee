/*
 * Counts one video down through tick() and reports its end as a polled result or a callback. Both
 * kinds end in finish(), which for a callback only sets callback_due_; that keeps showing() true
 * until the next tick delivers it.
 */
#include "host/common/video_playback.h"

#include <algorithm>

namespace skr {
namespace {
// Same tolerance as the engine's timers, so a 0.5 s video ends on frame 30 at 60 frames a second.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void VideoPlayback::start_polled(double seconds, int result_when_done) {
    if (showing()) return;
    polled_ = true;
    hide_result_ = kShowing;
    result_when_done_ = result_when_done;
    // A length of 0 becomes 0.000002 s, so the video still counts as showing until a tick ends it.
    left_ = std::max(seconds, 2 * kTimeTolerance);
}

void VideoPlayback::start_with_callback(double seconds, std::function<void()> on_finished) {
    if (showing()) return;
    polled_ = false;
    on_finished_ = std::move(on_finished);
    left_ = std::max(seconds, 2 * kTimeTolerance);
}

void VideoPlayback::close_early(int polled_result) {
    if (left_ > 0) finish(polled_result);
}

void VideoPlayback::finish(int polled_result) {
    left_ = 0;
    if (polled_) {
        hide_result_ = polled_result;
    } else {
        callback_due_ = true;
    }
}

void VideoPlayback::tick(double dt) {
    if (callback_due_) {
        callback_due_ = false;
        // Moved out and cleared before the call, so that `done` may start another video without
        // losing its callback.
        auto done = std::move(on_finished_);
        on_finished_ = nullptr;
        if (done) done();
        return;
    }
    if (left_ <= 0) return;
    left_ -= dt;
    if (left_ > kTimeTolerance) return;
    finish(result_when_done_);
}

}  // namespace skr
