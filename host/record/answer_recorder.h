#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/bridge/platform_services.h"
#include "host/common/script.h"

namespace skr {

// Stands between the game and the platform services of a recorded run and passes every call on.
// Each time the share result the game reads changes, it hands the new answer on as a
// `share-result` event, so a scripted replay answers the same at the same frame. (Videos need no
// answers: both stand-ins play for the same simulated time; closing one early is an input event.)
class AnswerRecorder : public PlatformServices {
  public:
    using Sink = std::function<void(const ScriptAction&)>;
    AnswerRecorder(PlatformServices& inner, Sink sink) : inner_(inner), sink_(std::move(sink)) {}

    const ServiceSettings& settings() const override { return inner_.settings(); }
    int display_share(const std::string& text, const std::string& image_path) override {
        return seen(inner_.display_share(text, image_path));
    }
    int share_result() override { return seen(inner_.share_result()); }
    bool unity_ads_can_show() override { return inner_.unity_ads_can_show(); }
    void unity_ads_show() override { inner_.unity_ads_show(); }
    int unity_ads_hide_result() override { return inner_.unity_ads_hide_result(); }
    int adcolony_zone_status(const std::string& zone_id) override {
        return inner_.adcolony_zone_status(zone_id);
    }
    void adcolony_show(const std::string& zone_name, std::function<void()> on_finished) override {
        inner_.adcolony_show(zone_name, std::move(on_finished));
    }
    void review_set_title(const std::string& title) override { inner_.review_set_title(title); }
    void review_init() override { inner_.review_init(); }
    void review_show() override { inner_.review_show(); }
    void open_url(const std::string& url) override { inner_.open_url(url); }

  private:
    // A scripted run answers "undecided" (2) until told otherwise.
    int seen(int code) {
        if (code != last_share_) {
            last_share_ = code;
            sink_(ev::ShareResult{code});
        }
        return code;
    }

    PlatformServices& inner_;
    Sink sink_;
    int last_share_ = 2;
};

}  // namespace skr
