#pragma once

#include <functional>

namespace skr {

// The stand-in for a rewarded video, shared by the desktop and scripted services: one video at a
// time, playing for a fixed time fed by tick(). A Unity-style video reports its state by polling
// (1 while showing, then its result); an AdColony-style one calls back once, on the tick after
// the one where it ended, never inside the call that started it.
class VideoPlayback {
  public:
    static constexpr int kShowing = 1;

    bool showing() const { return left_ > 0 || callback_due_; }
    double seconds_left() const { return left_; }
    int hide_result() const { return hide_result_; }

    void start_polled(double seconds, int result_when_done);
    // The result a polled video reports when it ends; may change while it plays.
    void set_polled_result(int result) { result_when_done_ = result; }
    void start_with_callback(double seconds, std::function<void()> on_finished);
    // Ends the video now (the player closed it); a polled video then reports `polled_result`.
    void close_early(int polled_result);
    void tick(double dt);

  private:
    void finish(int polled_result);

    double left_ = 0;
    bool polled_ = false;
    int hide_result_ = 0;
    int result_when_done_ = 0;
    bool callback_due_ = false;
    std::function<void()> on_finished_;
};

}  // namespace skr
