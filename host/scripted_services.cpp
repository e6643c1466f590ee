/*
 * Acts out sharing, video ads, reviews and links without any real service, logging the requests in
 * calls_ with their arguments. Both video services share one countdown, video_left_, which only
 * tick moves on; unity_playing_ tells whose video it is. The end of a Unity video is read by
 * polling unity_ads_hide_result, while AdColony calls back.
 */
#include "host/scripted_services.h"

#include <algorithm>

namespace skr {
namespace {
// Same tolerance as the engine's timers, so a 0.5 s video ends on frame 30 at 60 frames a second.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

ScriptedServices::ScriptedServices(ServiceSettings settings, VideoReadiness ready,
                                   double video_seconds)
    : settings_(std::move(settings)), ready_(ready), video_seconds_(video_seconds) {}

void ScriptedServices::set_video_ready(bool adcolony, bool ready) {
    (adcolony ? ready_.adcolony : ready_.unity) = ready;
}

int ScriptedServices::display_share(const std::string& text, const std::string& image_path) {
    calls_.push_back({"share", text, image_path});
    // From here on share_result gives the scripted answer instead of 0.
    sharing_ = true;
    return share_result();
}

int ScriptedServices::share_result() { return sharing_ ? share_answer_ : 0; }

bool ScriptedServices::unity_ads_can_show() { return ready_.unity && !video_showing(); }

void ScriptedServices::unity_ads_show() {
    // Logged before the check, so a request refused because a video is running still appears in
    // calls_.
    calls_.push_back({"unity_show", "", ""});
    if (video_showing()) return;
    unity_playing_ = true;
    // Stays 1 until tick ends the video and puts the scripted answer here.
    hide_result_ = 1;
    // The minimum lies above the tolerance, so even a video of 0 seconds needs a tick to end, and
    // tick does not take it for no video at all.
    video_left_ = std::max(video_seconds_, 2 * kTimeTolerance);
}

int ScriptedServices::unity_ads_hide_result() { return hide_result_; }

int ScriptedServices::adcolony_zone_status(const std::string& zone_id) {
    if (zone_id != settings_.adcolony_zone_id) return 0;  // unknown zone
    return ready_.adcolony && !video_showing() ? kAdColonyReady : kAdColonyOff;
}

// Matches the zone name, whereas adcolony_zone_status matches the zone id. A refused call drops
// on_finished without calling it.
void ScriptedServices::adcolony_show(const std::string& zone_name,
                                     std::function<void()> on_finished) {
    calls_.push_back({"adcolony_show", zone_name, ""});
    if (video_showing() || zone_name != settings_.adcolony_zone_name) return;
    adcolony_done_ = std::move(on_finished);
    video_left_ = std::max(video_seconds_, 2 * kTimeTolerance);
}

void ScriptedServices::tick(double dt) {
    // An AdColony end found on one tick is reported on the next, so the game never hears of the
    // end inside the frame that started the video.
    if (adcolony_end_pending_) {
        adcolony_end_pending_ = false;
        // Moved out before the call, so the callback can start another video without its new
        // callback being cleared.
        auto done = std::move(adcolony_done_);
        adcolony_done_ = nullptr;
        if (done) done();
        // A video started by the callback does not lose this tick's time.
        return;
    }
    if (video_left_ <= 0) return;
    video_left_ -= dt;
    if (video_left_ > kTimeTolerance) return;
    video_left_ = 0;
    if (unity_playing_) {
        unity_playing_ = false;
        hide_result_ = video_answer_;
    } else {
        adcolony_end_pending_ = true;
    }
}

void ScriptedServices::review_set_title(const std::string& title) {
    calls_.push_back({"review_title", title, ""});
}
void ScriptedServices::review_init() { calls_.push_back({"review_init", "", ""}); }
void ScriptedServices::review_show() { calls_.push_back({"review_show", "", ""}); }
void ScriptedServices::open_url(const std::string& url) { calls_.push_back({"open_url", url, ""}); }

}  // namespace skr
