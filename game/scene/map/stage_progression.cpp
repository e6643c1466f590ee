/*
 * Moves the player from one stage to another and unlocks the main screen afterwards. A map choice
 * saves the new stage, stops the old fight and fades the monster out; the fade's last step makes
 * the new monster and opens the stage, or starts the ending when the final boss is already beaten.
 * Declining the boss popup leads to a chest, or on the final stage to the ending. The ending calls
 * back here when it is over, by one of two routes that share the return to the first stage.
 */
#include "game/scene/map/stage_progression.h"

#include <utility>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/push_button.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/share_menu_nodes.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/growth/tab_bar.h"
#include "game/scene/growth/tab_buttons_lock.h"
#include "game/scene/map/ending_sequence.h"
#include "game/scene/map/stage_rules.h"
#include "game/state/save_keys.h"

namespace skr {

StageProgression::StageProgression(eng::Node& layer, SaveSink& saves, SceneTimers& timers,
                                   ModalGate& gate, PlayerState& player, SceneFlags& flags,
                                   MainScreenNodes& screen, TabButtonsLock& tab_lock,
                                   const MonsterNodes& monster_nodes, ShareState& share,
                                   KillRewards& rewards, TabBar& tab_bar, EndingSequence& ending,
                                   Links links)
    : layer_(layer),
      saves_(saves),
      timers_(timers),
      gate_(gate),
      player_(player),
      flags_(flags),
      screen_(screen),
      tab_lock_(tab_lock),
      monster_nodes_(monster_nodes),
      share_(share),
      rewards_(rewards),
      tab_bar_(tab_bar),
      ending_(ending),
      links_(std::move(links)) {}

// Needs both: being on the final stage now, and its boss marked beaten in the save. An absent key
// reads as 0, not beaten.
bool StageProgression::final_stage_cleared() const {
    return player_.stage == kFinalStage &&
           saves_.read_int(keys::boss_clear_key(kFinalStage), 0) == 1;
}

// The counterpart of WorldMapScreen::open_map_screen: tab bar, cover panel, main buttons and input
// all come back here. Pass false when the map has already been removed.
void StageProgression::restore_main_screen(bool remove_map) {
    tab_bar_.reopen_open_tab();
    if (screen_.cover_panel) screen_.cover_panel->set_visible(false);
    gate_.restore_main_buttons();
    if (remove_map) layer_.remove_child_by_tag(kWorldMapTag);
    flags_.input_enabled = true;
}

void StageProgression::setting_new_stage(eng::Node* sender, eng::TouchPhase phase) {
    if (phase != eng::TouchPhase::Ended) return;
    // A finger slid off the button before lifting is no choice.
    if (auto* push = dynamic_cast<eng::PushButton*>(sender); push && !push->ended_inside()) return;
    if (stage_change_pending) return;
    // The close button carries tag 0, which stands for the current stage, so closing takes the
    // same path as choosing the stage the player is on. A null sender counts as a close too.
    const int tag = sender ? sender->tag() : 0;
    const int n = tag == 0 ? player_.stage : tag;
    if (!is_stage_id(n)) return;

    if (n == player_.stage) {
        restore_main_screen(true);
        return;
    }

    eng::Audio& audio = *eng::services().audio;
    // The tens digit is the world: 21 to 23 lets the music run on, 25 to 31 starts bgm3.ogg.
    // Volumes are raised only for sound the player has left on, and an absent setting counts as
    // on.
    if (n / 10 != player_.stage / 10) {
        audio.play_music(world_music_file(n), true);
        if (saves_.read_bool(keys::kMusicOn, true)) audio.set_music_volume(1.0f);
        if (saves_.read_bool(keys::kEffectsOn, true)) audio.set_effects_volume(0.3f);
    }

    // Must come before the fade below, because final_stage_cleared() judges by the stage held
    // here.
    player_.stage = n;
    saves_.save_int(keys::kStage, player_.stage);
    links_.refresh_gold_pack_offer();

    // Attacks still timed for the old fight must not land once the new stage opens.
    timers_.unschedule(kMonsterAttackTimer);
    timers_.unschedule(kPlayerFirstMagicattackTimer);
    timers_.unschedule(kPlayerSecondMagicattackTimer);
    flags_.monster_attack_able = false;
    flags_.awaiting_first_tap = true;

    // Set before the branches: without a monster sprite open_new_stage() runs at once and clears
    // it, and setting it afterwards would block every later map choice.
    stage_change_pending = true;
    using namespace eng::act;
    if (eng::Sprite* sprite = monster_nodes_.monster_sprite) {
        // With the final boss already beaten no new monster is made, since open_new_stage() goes
        // straight to the ending.
        if (final_stage_cleared()) {
            sprite->run_action(seq(fade_out(0.05f), call([this] { open_new_stage(); })));
        } else {
            sprite->run_action(seq(fade_out(0.05f), call([this] {
                                       links_.re_create_monster();
                                       open_new_stage();
                                   })));
        }
    } else {
        open_new_stage();
    }
    if (monster_nodes_.monster_hp_bar) monster_nodes_.monster_hp_bar->run_action(fade_out(0.05f));
    if (monster_nodes_.monster_hp_fill) monster_nodes_.monster_hp_fill->run_action(fade_out(0.05f));

    links_.show_world_background(stage_background_picture(n));
}

// The ending branch removes the map but leaves buttons, tabs and input locked while the pictures
// run; setting_firststage() gives them back.
void StageProgression::open_new_stage() {
    stage_change_pending = false;
    if (final_stage_cleared()) {
        layer_.remove_child_by_tag(kWorldMapTag);
        ending_.ending_show(1);
        return;
    }
    restore_main_screen(true);
}

void StageProgression::pressed_cancel_button() {
    // "No thanks" while the share sheet is still out: its late answer must not bring a second
    // chest.
    timers_.unschedule(kCheckShareSucceedTimer);
    timers_.unschedule(kShareResultDueTimer);

    // The final boss gives no chest here. Input, tabs and popup_open are left as they are, so the
    // player can't act during the ending; goback_firststage() releases them.
    if (player_.stage == kFinalStage) {
        close_boss_reward_popup();
        ending_.ending_show(0);
        return;
    }

    // The boss's gold is paid only by the share reward, before it calls this.
    if (eng::Sprite* sprite = monster_nodes_.monster_sprite) {
        // The delay runs as an action on the monster's sprite, so without a sprite no chest comes.
        sprite->run_action(eng::act::seq(eng::act::delay(0.2f),
                                         eng::act::call([this] { links_.create_chest_box(); })));
    }
    gate_.restore_main_buttons();
    tab_lock_.switch_on_tab_buttons();
    close_boss_reward_popup();

    flags_.input_enabled = true;
    flags_.popup_open = false;
    timers_.schedule(kGameStateTimer, links_.game_state, 1.0f);
    rewards_.boss_just_beaten = true;
}

// Can be called with no popup up: the share state is cleared either way.
void StageProgression::close_boss_reward_popup() {
    if (layer_.child_by_tag(kShareMenuTag)) layer_.remove_child_by_tag(kShareMenuTag);
    share_.share_in_progress = false;
}

// Stage 11 again with everything else kept; the ending's black backdrop still covers the switch.
void StageProgression::return_to_first_stage() {
    // Only the current stage is written; the stage record stays, so the map still offers every
    // stage reached before.
    player_.stage = kFirstStage;
    saves_.save_int(keys::kStage, player_.stage);
    eng::services().audio->play_music(world_music_file(kFirstStage), true);
    links_.show_world_background(stage_background_picture(kFirstStage));
    // The old sprite carries the 0.2 s delay before its replacement is made; with no sprite, no
    // monster is made here.
    if (eng::Sprite* sprite = monster_nodes_.monster_sprite) {
        sprite->run_action(eng::act::seq(eng::act::delay(0.2f),
                                         eng::act::call([this] { links_.re_create_monster(); })));
    }
}

void StageProgression::goback_firststage() {
    return_to_first_stage();
    // The tabs refuse to open under a popup, so the final boss's popup is let go first.
    flags_.popup_open = false;
    tab_bar_.reopen_open_tab();
    gate_.restore_main_buttons();
    tab_lock_.switch_on_tab_buttons();
    flags_.input_enabled = true;
    // The one-second tick is started again here, as on the ordinary way out of the boss popup. The
    // replay route needs no such step, because a map choice leaves that timer running.
    timers_.schedule(kGameStateTimer, links_.game_state, 1.0f);
}

void StageProgression::setting_firststage() {
    return_to_first_stage();
    // False because open_new_stage() took the map away before the ending began.
    restore_main_screen(false);
}

}  // namespace skr
