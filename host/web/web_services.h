#pragma once

#include <string>

#include "game/bridge/platform_services.h"
#include "host/common/video_playback.h"

namespace skr {

// The platform services of the browser game. The share sheet is the Web Share API where the
// browser has one, else the picture and text are downloaded; the page reports the outcome later
// (share_finished). Rewarded videos are the same local stand-in as on the desktop, and the review
// prompt and web addresses open in a new tab.
class WebServices : public PlatformServices {
  public:
    static constexpr int kShareUndecided = 2;
    static constexpr int kVideoClosedEarly = 2;  // Unity result when the player closes the video

    WebServices(ServiceSettings settings, double video_seconds);

    // Between frames: advances the stand-in video by real time.
    void update(double dt) { video_.tick(dt); }
    const VideoPlayback& video() const { return video_; }
    void close_video() { video_.close_early(kVideoClosedEarly); }
    // The page's answer to the last share: 1 shared (or downloaded), 0 cancelled.
    void share_finished(int result);

    const ServiceSettings& settings() const override { return settings_; }
    int display_share(const std::string& text, const std::string& image_path) override;
    int share_result() override { return share_result_; }
    bool unity_ads_can_show() override { return !video_.showing(); }
    void unity_ads_show() override;
    int unity_ads_hide_result() override { return video_.hide_result(); }
    int adcolony_zone_status(const std::string& zone_id) override;
    void adcolony_show(const std::string& zone_name, std::function<void()> on_finished) override;
    void review_set_title(const std::string&) override {}
    void review_init() override {}
    void review_show() override { open_url(settings_.store_page_url); }
    void open_url(const std::string& url) override;

  private:
    ServiceSettings settings_;
    double video_seconds_;
    bool share_pending_ = false;
    int share_result_ = 0;
    VideoPlayback video_;
};

}  // namespace skr
