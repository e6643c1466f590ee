/*
 * Plays a rewarded video from AdColony or Unity Ads and turns its end into a bonus or a plain
 * revive. Both routes go through start_video, which mutes the sound and raises video_.ad_playing;
 * AdColony then reports through a callback, while Unity Ads is polled every frame. After a short
 * delay both can reach grant_video_bonus, but a Unity video that did not complete skips it and
 * just revives the hero. While ad_playing is up no second video starts, and hide_succeed_ carries
 * the polled result to the delayed step.
 */
#include <memory>
#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "game/bridge/platform_services.h"
#include "game/scene/core/hero_bar_nodes.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/map/stage_rules.h"
#include "game/scene/revive/death_screen.h"
#include "game/scene/revive/revive_nodes.h"
#include "game/scene/revive/rewarded_video.h"
#include "game/state/player_state.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

// Values of hide_succeed_: 1 while the video is up, 0 once it completed. Any other value ends the
// polling too, but without a bonus.
constexpr int kVideoShowing = 1;
constexpr int kVideoCompleted = 0;
constexpr int kCrystalNotice = 9;
constexpr int kChestGoldNotice = 8;
constexpr float kCollectDelay = 1.0f;

}  // namespace

RewardedVideo::RewardedVideo(eng::Node& layer, const PlayerState& player, const HeroBarNodes& hero,
                             const MonsterNodes& monster_nodes, VideoFlags& video, SaveSink& saves,
                             Wallet& wallet, SceneTimers& timers, PlatformServices& platform,
                             DeathScreen& death_screen, int& hide_succeed, int& touchcount,
                             Links links)
    : layer_(layer),
      player_(player),
      hero_(hero),
      monster_nodes_(monster_nodes),
      video_(video),
      saves_(saves),
      wallet_(wallet),
      timers_(timers),
      platform_(platform),
      death_screen_(death_screen),
      hide_succeed_(hide_succeed),
      touchcount_(touchcount),
      links_(std::move(links)) {}

void RewardedVideo::start_video() {
    timers_.unschedule(kDisplayPlayerReviveTimeTimer);
    hide_succeed_ = kVideoShowing;
    touchcount_ = 0;

    eng::Audio& audio = *eng::services().audio;
    audio.set_music_volume(0.0f);
    audio.set_effects_volume(0.0f);

    // The death screen node itself stays; grant_video_bonus removes it later for a crystal or
    // chest offer. The count label is only hidden, and may be absent.
    if (eng::Node* death_screen = layer_.child_by_tag(kDeathScreenTag);
        death_screen && death_screen->child_by_tag(kDeathPanelTag)) {
        death_screen->remove_child_by_tag(kDeathPanelTag);
        death_screen->remove_child_by_tag(kDeathCaptionTag);
        if (eng::Node* count = death_screen->child_by_name("revive_count_label")) {
            count->set_visible(false);
        }
    }
    video_.ad_playing = true;
}

void RewardedVideo::show_adcolony_ad() {
    if (video_.ad_playing) return;
    start_video();
    // The video may end after the scene, and this with it, has gone.
    std::weak_ptr<eng::Node> scene = layer_.weak_from_this();
    platform_.adcolony_show(platform_.settings().adcolony_zone_name, [scene, this] {
        if (scene.lock()) onAdColonyFinished();
    });
}

void RewardedVideo::show_unityads_ad() {
    if (video_.ad_playing) return;
    start_video();
    platform_.unity_ads_show();
    timers_.schedule_every_frame(kCheckUnityadsHideTimer,
                                 [this](float dt) { check_unityads_hide(dt); });
}

void RewardedVideo::onAdColonyStarted() {}
void RewardedVideo::onAdColonyChange(bool) {}
void RewardedVideo::onAdColonyReward(bool, int) {}

// The bonus is granted whether or not the video was watched to its end.
void RewardedVideo::onAdColonyFinished() {
    // Only a video this scene started pays out.
    if (!video_.ad_playing) return;
    // The casts give both pointers one type for the braced list. Actions are stopped before the
    // scale is set, or a bar still animating could overwrite the full width.
    for (eng::Node* fill : {static_cast<eng::Node*>(hero_.player_hp_fill),
                            static_cast<eng::Node*>(monster_nodes_.monster_hp_fill)}) {
        if (!fill) continue;
        fill->stop_all_actions();
        fill->set_scale_x(1.0f);
    }
    timers_.schedule_once(
        kAdRewardsGetTimer, [this](float dt) { ad_rewards_get(dt); }, kCollectDelay);
    saves_.save_bool(keys::kAdsTypeUnity, true);
}

void RewardedVideo::check_unityads_hide(float) {
    hide_succeed_ = platform_.unity_ads_hide_result();
    if (hide_succeed_ == kVideoShowing) return;
    // Unscheduled before the delayed call is queued, otherwise each further frame would queue
    // another unityAdsFinished and grant the bonus again.
    timers_.unschedule(kCheckUnityadsHideTimer);
    layer_.run_action(eng::act::seq(eng::act::delay(kCollectDelay),
                                    eng::act::call([this] { unityAdsFinished(); })));
}

void RewardedVideo::ad_rewards_get(float) {
    // This route has no polled result, so it marks the video completed itself.
    hide_succeed_ = kVideoCompleted;
    video_.ad_offer_allowed = false;
    grant_video_bonus();
}

void RewardedVideo::unityAdsFinished() {
    if (hide_succeed_ == kVideoCompleted) {
        video_.ad_offer_allowed = false;
        grant_video_bonus();
    } else {
        video_.ad_playing = false;
        video_.drop_offer();
        restore_sound_after_video();
        death_screen_.player_revive();
    }
    saves_.save_bool(keys::kAdsTypeUnity, false);
}

// A crystal or chest offer leaves ad_playing raised until player_rewards_ad_crystal or
// player_rewards_ad_gold lowers it; tap-gold lowers it and revives at once. Clearing
// ad_bonus_started makes the next restore_ad_invincible call start a new grace period.
void RewardedVideo::grant_video_bonus() {
    if (video_.ad_offer_crystal || video_.ad_offer_chest_gold) {
        video_.ad_invincible = true;
        video_.ad_bonus_started = false;
        layer_.remove_child_by_tag(kDeathScreenTag);
        // The hero stays down on the notice until its OK collects the bonus.
        links_.player_rewards_notice(video_.ad_offer_crystal ? kCrystalNotice : kChestGoldNotice);
    }
    if (video_.tap_gold_active) {
        video_.ad_invincible = true;
        video_.ad_bonus_started = false;
        video_.ad_playing = false;
        death_screen_.player_revive();
    }
}

void RewardedVideo::restore_sound_after_video() {
    eng::Audio& audio = *eng::services().audio;
    // A switch that was never saved reads as on. One that is off leaves its volume at the zero set
    // by start_video.
    if (saves_.read_bool(keys::kMusicOn, true)) {
        audio.set_music_volume(1.0f);
        audio.play_music(world_music_file(player_.stage), true);
    }
    if (saves_.read_bool(keys::kEffectsOn, true)) audio.set_effects_volume(0.3f);
}

}  // namespace skr
