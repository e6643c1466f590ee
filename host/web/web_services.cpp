#include "host/web/web_services.h"

#include "host/web/page_bindings.h"

namespace skr {

WebServices::WebServices(ServiceSettings settings, double video_seconds)
    : settings_(std::move(settings)), video_seconds_(video_seconds) {}

int WebServices::display_share(const std::string& text, const std::string& image_path) {
    if (share_pending_) return share_result_;  // one share at a time
    share_pending_ = true;
    share_result_ = kShareUndecided;
    // Called while the tap that asked for it is still being handled, so the browser lets the page
    // open its share sheet; the answer comes back in a later frame.
    skr_page_share(text.c_str(), image_path.c_str());
    return share_result_;
}

void WebServices::share_finished(int result) {
    if (!share_pending_) return;
    share_pending_ = false;
    share_result_ = result == 1 ? 1 : 0;
}

void WebServices::unity_ads_show() { video_.start_polled(video_seconds_, /*result_when_done=*/0); }

int WebServices::adcolony_zone_status(const std::string& zone_id) {
    if (zone_id != settings_.adcolony_zone_id) return 0;
    return video_.showing() ? 1 : 3;
}

void WebServices::adcolony_show(const std::string& zone_name, std::function<void()> on_finished) {
    if (zone_name != settings_.adcolony_zone_name) return;
    video_.start_with_callback(video_seconds_, std::move(on_finished));
}

void WebServices::open_url(const std::string& url) { skr_page_open(url.c_str()); }

}  // namespace skr
