/*
 * Carries a defeat from the last blow to the return to play. `player_death` stops the fight's
 * timers, locks input, puts up the death screen and starts a one-second tick. The tick lowers
 * `revive_seconds` while both HP bars refill; when it finds zero it fills the HP values and calls
 * `player_revive`, which makes the monster, takes the screen down and schedules the game-state
 * timer again. While `ad_playing` is set neither of them brings the hero back.
 */
#include <cstdio>
#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "game/scene/combat/monster_attack.h"
#include "game/scene/core/hero_bar_nodes.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/growth/tab_buttons_lock.h"
#include "game/scene/map/stage_rules.h"
#include "game/scene/monsters/monster_life.h"
#include "game/scene/revive/death_screen.h"
#include "game/scene/revive/revive_nodes.h"
#include "game/scene/revive/rewarded_video.h"
#include "game/state/monster_record.h"
#include "game/state/player_state.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

// Lets a tick replace its own refill without stopping other actions on the bar.
constexpr int kRefillActionTag = 7100;

}  // namespace

DeathScreen::DeathScreen(eng::Node& layer, const ShellState& shell, const MainScreenNodes& screen,
                         TabButtonsLock& tab_lock, const HeroBarNodes& hero,
                         const MonsterNodes& monster_nodes, PlayerState& player,
                         MonsterRecord& monster, SceneFlags& flags, VideoFlags& video,
                         SaveSink& saves, SceneTimers& timers, ModalGate& gate,
                         PlatformServices& platform, MonsterAttack& attacks,
                         MonsterLife& monster_life, RewardedVideo& videos, Links links)
    : layer_(layer),
      shell_(shell),
      screen_(screen),
      tab_lock_(tab_lock),
      hero_(hero),
      monster_nodes_(monster_nodes),
      player_(player),
      monster_(monster),
      flags_(flags),
      video_(video),
      saves_(saves),
      timers_(timers),
      gate_(gate),
      platform_(platform),
      attacks_(attacks),
      monster_life_(monster_life),
      videos_(videos),
      links_(std::move(links)) {}

void DeathScreen::player_death(eng::Node* node) {
    attacks_.player_damage(node);

    flags_.player_down = true;
    flags_.input_enabled = false;
    flags_.final_blow_defended = false;

    timers_.unschedule(kGameStateTimer);
    timers_.unschedule(kPlayerSecondMagicattackTimer);
    timers_.unschedule(kPlayerFirstMagicattackTimer);
    flags_.awaiting_first_tap = true;
    timers_.unschedule(kMonsterAttackTimer);
    flags_.monster_attack_able = false;

    // Must run before the tick is scheduled: it sets `revive_seconds`, and a tick that found 0
    // there would revive the hero at once.
    display_player_revive_bg();
    timers_.schedule(
        kDisplayPlayerReviveTimeTimer, [this](float dt) { display_player_revive_time(dt); }, 1.0f);

    gate_.disable_main_buttons();
    // Stays set, with input locked, until `player_revive` puts both flags back.
    flags_.popup_open = true;

    tab_lock_.switch_off_tab_buttons();

    eng::services().audio->play_effect("death.ogg");
}

// A countdown of 15 takes sixteen ticks: the first fifteen show 14 down to 0, and the next one
// finds 0 and ends the wait.
void DeathScreen::display_player_revive_time(float) {
    eng::Node* monster_fill = monster_nodes_.monster_hp_fill;
    if (revive.revive_seconds > 0) {
        --revive.revive_seconds;
        eng::Node* death_screen = layer_.child_by_tag(kDeathScreenTag);
        if (auto* count = death_screen ? dynamic_cast<eng::Label*>(
                                             death_screen->child_by_name("revive_count_label"))
                                       : nullptr) {
            count->set_text(std::to_string(revive.revive_seconds));
        }
        // Each tick restarts the refill over the time left, so both bars are full at the end.
        const float seconds = static_cast<float>(revive.revive_seconds);
        // Only the bars move here; `player_hp` and `monster_hp` keep their old values until the
        // countdown is over. The tick that reaches 0 passes a duration of 0, and the one after it
        // sets the scale outright.
        for (eng::Node* fill : {static_cast<eng::Node*>(hero_.player_hp_fill), monster_fill}) {
            if (!fill) continue;
            fill->stop_action_by_tag(kRefillActionTag);
            fill->run_action(eng::act::scale_to(seconds, 1.0f, 1.0f), kRefillActionTag);
        }
        return;
    }

    // The timer goes even when a video is playing, so this function does not try the revival again
    // later.
    timers_.unschedule(kDisplayPlayerReviveTimeTimer);
    video_.drop_offer();
    player_.player_hp = player_.player_max_hp;
    if (hero_.player_hp_fill) hero_.player_hp_fill->set_scale_x(1.0f);
    monster_.monster_hp = monster_.monster_max_hp;
    if (monster_fill) monster_fill->set_scale_x(1.0f);
    if (!video_.ad_playing) player_revive();
}

void DeathScreen::player_revive() {
    if (video_.ad_playing) return;

    flags_.player_down = false;
    // The refill is stopped before the scale is set, or an unfinished one would go on moving the
    // bar afterwards.
    if (hero_.player_hp_fill) hero_.player_hp_fill->stop_all_actions();
    player_.player_hp = player_.player_max_hp;
    if (hero_.player_hp_fill) hero_.player_hp_fill->set_scale_x(1.0f);
    if (monster_nodes_.monster_hp_fill) monster_nodes_.monster_hp_fill->stop_all_actions();
    monster_.monster_hp = monster_.monster_max_hp;

    monster_life_.create_monster(1);

    gate_.restore_main_buttons();

    tab_lock_.switch_on_tab_buttons();

    // `display_player_revive_bg` does nothing while a node with this tag exists, so the next
    // defeat gets its new countdown only because the screen is removed here.
    layer_.remove_child_by_tag(kDeathScreenTag);

    // A crystal or chest-gold video muted the sound; the tap-gold bonus restores it at its first
    // tap.
    if (!video_.tap_gold_active && video_.ad_invincible) videos_.restore_sound_after_video();

    flags_.input_enabled = true;
    flags_.popup_open = false;
    // Comes last, when the monster, the buttons and the flags are ready for play.
    timers_.schedule(kGameStateTimer, links_.game_state, 1.0f);
}

}  // namespace skr
