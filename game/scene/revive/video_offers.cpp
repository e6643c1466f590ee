#include <memory>
#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "game/bridge/platform_services.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/hello_world.h"
#include "game/scene/map/stage_rules.h"
#include "game/scene/revive/revive_nodes.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

constexpr int kVideoShowing = 1;
constexpr int kVideoCompleted = 0;
constexpr int kCrystalNotice = 9;
constexpr int kChestGoldNotice = 8;
constexpr float kCollectDelay = 1.0f;

}  // namespace

void HelloWorld::start_video() {
    unschedule(kDisplayPlayerReviveTimeTimer);
    hide_succeed = kVideoShowing;
    touchcount = 0;

    eng::Audio& audio = *eng::services().audio;
    audio.set_music_volume(0.0f);
    audio.set_effects_volume(0.0f);

    if (eng::Node* death_screen = child_by_tag(kDeathScreenTag);
        death_screen && death_screen->child_by_tag(kDeathPanelTag)) {
        death_screen->remove_child_by_tag(kDeathPanelTag);
        death_screen->remove_child_by_tag(kDeathCaptionTag);
        if (eng::Node* count = death_screen->child_by_name("revive_count_label")) {
            count->set_visible(false);
        }
    }
    video.ad_playing = true;
}

void HelloWorld::show_adcolony_ad() {
    if (video.ad_playing) return;
    start_video();
    std::weak_ptr<eng::Node> self = weak_from_this();
    platform().adcolony_show(platform().settings().adcolony_zone_name, [self] {
        if (auto scene = self.lock()) static_cast<HelloWorld*>(scene.get())->onAdColonyFinished();
    });
}

void HelloWorld::show_unityads_ad() {
    if (video.ad_playing) return;
    start_video();
    platform().unity_ads_show();
    schedule_every_frame(kCheckUnityadsHideTimer, &HelloWorld::check_unityads_hide);
}

void HelloWorld::onAdColonyStarted() {}
void HelloWorld::onAdColonyChange(bool) {}
void HelloWorld::onAdColonyReward(bool, int) {}

// The bonus is granted whether or not the video was watched to its end.
void HelloWorld::onAdColonyFinished() {
    // Only a video this scene started pays out.
    if (!video.ad_playing) return;
    for (eng::Node* fill : {static_cast<eng::Node*>(hero.player_hp_fill),
                            static_cast<eng::Node*>(monster_nodes.monster_hp_fill)}) {
        if (!fill) continue;
        fill->stop_all_actions();
        fill->set_scale_x(1.0f);
    }
    schedule_once(kAdRewardsGetTimer, &HelloWorld::ad_rewards_get, kCollectDelay);
    save_bool(keys::kAdsTypeUnity, true);
}

void HelloWorld::check_unityads_hide(float) {
    hide_succeed = platform().unity_ads_hide_result();
    if (hide_succeed == kVideoShowing) return;
    unschedule(kCheckUnityadsHideTimer);
    run_action(eng::act::seq(eng::act::delay(kCollectDelay),
                             eng::act::call([this] { unityAdsFinished(); })));
}

void HelloWorld::ad_rewards_get(float) {
    hide_succeed = kVideoCompleted;
    video.ad_offer_allowed = false;
    grant_video_bonus();
}

void HelloWorld::unityAdsFinished() {
    if (hide_succeed == kVideoCompleted) {
        video.ad_offer_allowed = false;
        grant_video_bonus();
    } else {
        video.ad_playing = false;
        video.ad_offer_gold = 0;
        video.ad_invincible = false;
        video.ad_offer_crystal = false;
        video.ad_offer_chest_gold = false;
        video.tap_gold_active = false;
        restore_sound_after_video();
        player_revive();
    }
    save_bool(keys::kAdsTypeUnity, false);
}

void HelloWorld::grant_video_bonus() {
    if (video.ad_offer_crystal || video.ad_offer_chest_gold) {
        video.ad_invincible = true;
        video.ad_bonus_started = false;
        remove_child_by_tag(kDeathScreenTag);
        // The hero stays down on the notice until its OK collects the bonus.
        player_rewards_notice(video.ad_offer_crystal ? kCrystalNotice : kChestGoldNotice);
    }
    if (video.tap_gold_active) {
        video.ad_invincible = true;
        video.ad_bonus_started = false;
        video.ad_playing = false;
        player_revive();
    }
}

void HelloWorld::restore_sound_after_video() {
    eng::Audio& audio = *eng::services().audio;
    if (read_bool(keys::kMusicOn, true)) {
        audio.set_music_volume(1.0f);
        audio.play_music(world_music_file(player.stage), true);
    }
    if (read_bool(keys::kEffectsOn, true)) audio.set_effects_volume(0.3f);
}

}  // namespace skr
