#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/bridge/platform_services.h"
#include "host/common/options.h"
#include "host/common/video_playback.h"

namespace skr {

// The platform services of the desktop game. The share sheet becomes a question (asked between
// frames by update(), never inside a game callback) whether to keep the picture and text in the
// pictures folder; rewarded videos are a stand-in the host draws with a countdown; the review
// prompt opens the store page and addresses go to the desktop's opener.
class DesktopServices : public PlatformServices {
  public:
    static constexpr int kShareUndecided = 2;
    static constexpr int kVideoClosedEarly = 2;  // Unity result when the player closes the video

    struct Hooks {
        // Asks the player; true = keep the share. Called from update().
        std::function<bool(const std::string& text, const std::string& folder)> confirm_share;
        // Opens a web address; false with a reason when it could not.
        std::function<bool(const std::string& url, std::string* error)> open;
        std::function<std::string()> stamp;              // file name part for saved shares
        std::function<void(const std::string&)> report;  // one line for the player (stderr)
        std::string pictures_dir;
    };

    DesktopServices(ServiceSettings settings, VideoReadiness ready, double video_seconds,
                    Hooks hooks);

    // Between frames: asks a pending share question and advances the video by real time.
    void update(double dt);
    const VideoPlayback& video() const { return video_; }
    // The player closed the stand-in video before its end.
    void close_video() { video_.close_early(kVideoClosedEarly); }
    const std::string& review_title() const { return review_title_; }

    const ServiceSettings& settings() const override { return settings_; }
    int display_share(const std::string& text, const std::string& image_path) override;
    int share_result() override { return share_result_; }
    bool unity_ads_can_show() override { return ready_.unity && !video_.showing(); }
    void unity_ads_show() override;
    int unity_ads_hide_result() override { return video_.hide_result(); }
    int adcolony_zone_status(const std::string& zone_id) override;
    void adcolony_show(const std::string& zone_name, std::function<void()> on_finished) override;
    void review_set_title(const std::string& title) override { review_title_ = title; }
    void review_init() override {}
    void review_show() override;
    void open_url(const std::string& url) override;

  private:
    struct PendingShare {
        std::string text;
        std::string picture;
    };
    void run_share(const PendingShare& share);

    ServiceSettings settings_;
    VideoReadiness ready_;
    double video_seconds_;
    Hooks hooks_;
    std::optional<PendingShare> pending_share_;
    int share_result_ = 0;
    VideoPlayback video_;
    std::string review_title_;
};

}  // namespace skr
