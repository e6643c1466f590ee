#pragma once

#include <functional>
#include <string>

#include "game/format/captions.h"

namespace skr {

// Where to make room when the save cannot be written, on a disk and in a browser.
inline constexpr const char* kDiskFullHint = N_("Check the free disk space.");
inline constexpr const char* kBrowserStorageFullHint =
    N_("The browser's storage for this site is full.");

// Addresses and ids the services use; settings, changeable without rebuilding.
struct ServiceSettings {
    std::string store_page_url = "https://play.example.com/store/apps/details?id=com.skorrath.game";
    std::string developer_page_url = "https://play.example.com/store/apps/developer?id=Skorrath";
    std::string adcolony_zone_id = "vz0123456789abcdef01";  // "vz" + 18 hex digits
    std::string adcolony_zone_name = "v4vc";
    // The save's folder, the one place the game writes a file of its own (the share picture).
    // Empty: no folder is known and nothing is written.
    std::string data_folder;
    // The second line of the banner shown while progress cannot be saved: where to make room
    // (a caption: the banner translates it).
    std::string save_failure_hint = kDiskFullHint;
};

// Everything the game asks of the platform outside the engine: the share sheet, the two rewarded
// video services, the review prompt and opening a web address. The desktop host shows real dialogs;
// scripted runs answer what the script says. Every call and callback happens on the main thread.
class PlatformServices {
  public:
    virtual ~PlatformServices() = default;
    virtual const ServiceSettings& settings() const = 0;

    // Share sheet for (text, picture path). Returns the current result code: 2 while the player has
    // not decided, then 1 shared, 3 another completed outcome, anything else not shared.
    virtual int display_share(const std::string& text, const std::string& image_path) = 0;
    virtual int share_result() = 0;

    // Unity Ads: whether a video is ready; start one; its state (1 while showing, then 0 completed,
    // anything else not completed).
    virtual bool unity_ads_can_show() = 0;
    virtual void unity_ads_show() = 0;
    virtual int unity_ads_hide_result() = 0;

    // AdColony: zone status (3 = a video is ready) and showing one. When the video closes, the
    // service calls on_finished (from a later frame, on the main thread).
    virtual int adcolony_zone_status(const std::string& zone_id) = 0;
    virtual void adcolony_show(const std::string& zone_name, std::function<void()> on_finished) = 0;

    // Rate-and-review prompt.
    virtual void review_set_title(const std::string& title) = 0;
    virtual void review_init() = 0;
    virtual void review_show() = 0;

    virtual void open_url(const std::string& url) = 0;
};

}  // namespace skr
