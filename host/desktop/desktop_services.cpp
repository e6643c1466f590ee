/*
 * Meets the game's requests for shares, videos and web pages with desktop means. display_share()
 * only parks a request; the next update() takes it, asks through the confirm hook, saves the files
 * and leaves the outcome in share_result_. Both kinds of video run on the one video_, so one that
 * is showing makes the other unavailable.
 */
#include "host/desktop/desktop_services.h"

#include "host/desktop/share_saver.h"

namespace skr {

DesktopServices::DesktopServices(ServiceSettings settings, VideoReadiness ready,
                                 double video_seconds, Hooks hooks)
    : settings_(std::move(settings)),
      ready_(ready),
      video_seconds_(video_seconds),
      hooks_(std::move(hooks)) {}

int DesktopServices::display_share(const std::string& text, const std::string& image_path) {
    // A request made while another waits is dropped, its text and picture unused, and the caller
    // gets the undecided result of the first.
    if (pending_share_) return share_result_;  // one question at a time
    pending_share_ = PendingShare{text, image_path};
    share_result_ = kShareUndecided;
    return share_result_;
}

void DesktopServices::update(double dt) {
    if (pending_share_) {
        PendingShare share = std::move(*pending_share_);
        pending_share_.reset();
        run_share(share);
    }
    video_.tick(dt);
}

void DesktopServices::run_share(const PendingShare& share) {
    // With no confirm hook the share counts as declined. Declined and failed saves both end as 0;
    // only the failure is reported.
    if (!hooks_.confirm_share || !hooks_.confirm_share(share.text, hooks_.pictures_dir)) {
        share_result_ = 0;
        return;
    }
    SavedShare saved = save_share(share.text, share.picture, hooks_.pictures_dir,
                                  hooks_.stamp ? hooks_.stamp() : local_time_stamp());
    if (!saved.ok) {
        if (hooks_.report) hooks_.report("skorrath: the share was not saved: " + saved.error);
        share_result_ = 0;
        return;
    }
    if (hooks_.report) hooks_.report("skorrath: share saved to " + saved.picture);
    share_result_ = 1;
}

void DesktopServices::unity_ads_show() {
    video_.start_polled(video_seconds_, /*result_when_done=*/0);
}

int DesktopServices::adcolony_zone_status(const std::string& zone_id) {
    if (zone_id != settings_.adcolony_zone_id) return 0;
    // Since video_ is shared, a Unity video also turns 3 into 1 here.
    return ready_.adcolony && !video_.showing() ? 3 : 1;
}

void DesktopServices::adcolony_show(const std::string& zone_name,
                                    std::function<void()> on_finished) {
    // Matched by zone name, whereas adcolony_zone_status() matches by id.
    if (zone_name != settings_.adcolony_zone_name) return;
    video_.start_with_callback(video_seconds_, std::move(on_finished));
}

void DesktopServices::review_show() { open_url(settings_.store_page_url); }

void DesktopServices::open_url(const std::string& url) {
    std::string error;
    if (hooks_.open && !hooks_.open(url, &error) && hooks_.report) {
        hooks_.report("skorrath: " + error);
    }
}

}  // namespace skr
