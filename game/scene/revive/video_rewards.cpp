#include <string>

#include "engine/core/label.h"
#include "engine/core/services.h"
#include "game/scene/core/player_action.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/hello_world.h"
#include "game/scene/monsters/reward_notice_nodes.h"
#include "game/scene/revive/revive_rules.h"
#include "game/state/counter_math.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

constexpr uint64_t kGraceMs = 5000;
constexpr float kGraceSeconds = 5.0f;

}  // namespace

void HelloWorld::player_rewards_ad_crystal() {
    const PlayerAction action(saves);
    wallet.set_crystals(add_counter(player.crystals, kVideoCrystals));
    video.ad_playing = false;
    video.ad_offer_crystal = false;
    player_revive();
    remove_child_by_tag(kRewardNoticeTag);
}

void HelloWorld::player_rewards_ad_gold() {
    const PlayerAction action(saves);
    wallet.gain_gold(video.ad_offer_gold);

    video.ad_playing = false;
    video.ad_offer_chest_gold = false;
    player_revive();
    remove_child_by_tag(kRewardNoticeTag);
}

// The tap-gold bonus left the sound muted until the player's first tap.
void HelloWorld::restore_ad_invincible() {
    const uint64_t now = eng::wall_clock_ms();
    if (!video.ad_bonus_started) {
        video.tap_gold_started_ms = now;
        video.ad_bonus_started = true;
        schedule_once(kStopAdInvincibleTimer, &HelloWorld::stop_ad_invincible, kGraceSeconds);
        if (video.tap_gold_active) restore_sound_after_video();
    }
    if (now - video.tap_gold_started_ms >= kGraceMs) video.ad_invincible = false;
}

void HelloWorld::stop_ad_invincible(float) { video.ad_invincible = false; }

}  // namespace skr
