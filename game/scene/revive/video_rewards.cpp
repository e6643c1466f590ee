/*
 * Pays out the bonus of a finished video and ends the invincibility that came with it. The two
 * payout methods credit the wallet, lower the flags raised for the video, revive the hero and take
 * the notice away.
 */
#include <string>

#include "engine/core/label.h"
#include "engine/core/services.h"
#include "game/scene/core/player_action.h"
#include "game/scene/core/reward_notice_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/core/wallet.h"
#include "game/scene/revive/death_screen.h"
#include "game/scene/revive/revive_rules.h"
#include "game/scene/revive/rewarded_video.h"
#include "game/state/counter_math.h"
#include "game/state/player_state.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

constexpr uint64_t kGraceMs = 5000;
constexpr float kGraceSeconds = 5.0f;

}  // namespace

void RewardedVideo::player_rewards_ad_crystal() {
    const PlayerAction action(saves_);
    // set_crystals takes the new total, so the sum is made here; gain_gold below takes just the
    // amount.
    wallet_.set_crystals(add_counter(player_.crystals, kVideoCrystals));
    video_.ad_playing = false;
    video_.ad_offer_crystal = false;
    death_screen_.player_revive();
    layer_.remove_child_by_tag(kRewardNoticeTag);
}

void RewardedVideo::player_rewards_ad_gold() {
    const PlayerAction action(saves_);
    wallet_.gain_gold(video_.ad_offer_gold);

    video_.ad_playing = false;
    video_.ad_offer_chest_gold = false;
    death_screen_.player_revive();
    layer_.remove_child_by_tag(kRewardNoticeTag);
}

// The tap-gold bonus left the sound muted until the player's first tap.
void RewardedVideo::restore_ad_invincible() {
    // The first call stamps the time and arms the timer; later calls only compare clocks. Stamped
    // at 10000 ms, a call at 14999 keeps the invincibility and one at 15000 ends it, unless the
    // timer already has.
    const uint64_t now = eng::wall_clock_ms();
    if (!video_.ad_bonus_started) {
        video_.tap_gold_started_ms = now;
        video_.ad_bonus_started = true;
        timers_.schedule_once(
            kStopAdInvincibleTimer, [this](float dt) { stop_ad_invincible(dt); }, kGraceSeconds);
        if (video_.tap_gold_active) restore_sound_after_video();
    }
    if (now - video_.tap_gold_started_ms >= kGraceMs) video_.ad_invincible = false;
}

void RewardedVideo::stop_ad_invincible(float) { video_.ad_invincible = false; }

}  // namespace skr
