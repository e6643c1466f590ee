/*
 * Answers the game's platform calls with values set beforehand and logs the actions it asks for;
 * status questions are answered but not logged. Both video services share one playback, so while a
 * video shows, neither reports ready. Time passes for it only through tick().
 */
#include "host/headless/scripted_services.h"

namespace skr {

ScriptedServices::ScriptedServices(ServiceSettings settings, VideoReadiness ready,
                                   double video_seconds)
    : settings_(std::move(settings)), ready_(ready), video_seconds_(video_seconds) {}

void ScriptedServices::set_video_ready(bool adcolony, bool ready) {
    (adcolony ? ready_.adcolony : ready_.unity) = ready;
}

// Kept for videos started later and also handed to the playback itself, so the answer can arrive
// after the start.
void ScriptedServices::set_video_result(int code) {
    video_answer_ = code;
    video_.set_polled_result(code);
}

int ScriptedServices::display_share(const std::string& text, const std::string& image_path) {
    calls_.push_back({"share", text, image_path});
    sharing_ = true;
    return share_result();
}

// Before the first share this is 0 whatever the script has set: after set_share_result(1) it still
// gives 0, and 1 only once display_share has run. sharing_ is not reset afterwards.
int ScriptedServices::share_result() { return sharing_ ? share_answer_ : 0; }

bool ScriptedServices::unity_ads_can_show() { return ready_.unity && !video_showing(); }

void ScriptedServices::unity_ads_show() {
    calls_.push_back({"unity_show", "", ""});
    video_.start_polled(video_seconds_, video_answer_);
}

int ScriptedServices::unity_ads_hide_result() { return video_.hide_result(); }

int ScriptedServices::adcolony_zone_status(const std::string& zone_id) {
    if (zone_id != settings_.adcolony_zone_id) return 0;  // unknown zone
    return ready_.adcolony && !video_showing() ? kAdColonyReady : kAdColonyOff;
}

void ScriptedServices::adcolony_show(const std::string& zone_name,
                                     std::function<void()> on_finished) {
    calls_.push_back({"adcolony_show", zone_name, ""});
    // The status query goes by zone id, this by zone name. With another name the call is logged
    // but no video starts, and on_finished is not kept.
    if (zone_name != settings_.adcolony_zone_name) return;
    video_.start_with_callback(video_seconds_, std::move(on_finished));
}

void ScriptedServices::tick(double dt) { video_.tick(dt); }

void ScriptedServices::review_set_title(const std::string& title) {
    calls_.push_back({"review_title", title, ""});
}
void ScriptedServices::review_init() { calls_.push_back({"review_init", "", ""}); }
void ScriptedServices::review_show() { calls_.push_back({"review_show", "", ""}); }
void ScriptedServices::open_url(const std::string& url) { calls_.push_back({"open_url", url, ""}); }

}  // namespace skr
