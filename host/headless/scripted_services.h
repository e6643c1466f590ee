#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/bridge/platform_services.h"
#include "host/common/options.h"
#include "host/common/video_playback.h"

namespace skr {

// The platform services of a headless or scripted run: every answer is what the script (or a test)
// set. Videos "play" for a fixed stretch of simulated time advanced by tick(). Every call is logged
// so a run can show what the game asked of the platform.
class ScriptedServices : public PlatformServices {
  public:
    static constexpr int kShareUndecided = 2;
    static constexpr int kAdColonyReady = 3;
    static constexpr int kAdColonyOff = 1;

    explicit ScriptedServices(ServiceSettings settings = {}, VideoReadiness ready = {},
                              double video_seconds = 5.0);

    // Script answers.
    void set_share_result(int code) { share_answer_ = code; }
    void set_video_ready(bool adcolony, bool ready);
    void set_video_result(int code);
    // The player closes the video before its end: a Unity video then reports this code, as the
    // desktop stand-in does.
    static constexpr int kVideoClosedEarly = 2;
    void close_video() { video_.close_early(kVideoClosedEarly); }

    // Advances the stand-in video; an AdColony video's end is reported from here.
    void tick(double dt);
    bool video_showing() const { return video_.showing(); }

    struct Call {
        std::string what;  // "share", "unity_show", "adcolony_show", "review_title", "review_init",
                           // "review_show", "open_url"
        std::string arg;
        std::string arg2;
    };
    const std::vector<Call>& calls() const { return calls_; }

    const ServiceSettings& settings() const override { return settings_; }
    int display_share(const std::string& text, const std::string& image_path) override;
    int share_result() override;
    bool unity_ads_can_show() override;
    void unity_ads_show() override;
    int unity_ads_hide_result() override;
    int adcolony_zone_status(const std::string& zone_id) override;
    void adcolony_show(const std::string& zone_name, std::function<void()> on_finished) override;
    void review_set_title(const std::string& title) override;
    void review_init() override;
    void review_show() override;
    void open_url(const std::string& url) override;

  private:
    ServiceSettings settings_;
    VideoReadiness ready_;
    double video_seconds_;
    int share_answer_ = kShareUndecided;
    bool sharing_ = false;
    int video_answer_ = 0;
    VideoPlayback video_;
    std::vector<Call> calls_;
};

}  // namespace skr
