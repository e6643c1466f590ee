/*
 * Moves the hero between stages and brings the main screen back afterwards. A choice on the map
 * saves the new stage, stops the attack timers, fades the old monster out and ends in
 * open_new_stage, which shows either the main screen or the ending. The flag
 * travel.stage_change_pending spans that fade and blocks a second choice. The remaining methods
 * leave the boss's share popup, towards a chest or the ending, and lead back to the first stage.
 */
#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/hello_world.h"
#include "game/scene/map/stage_rules.h"
#include "game/scene/screen/button_helpers.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

// Gives null when no node has the name or when the node is not an image button.
eng::ImageButton* button_named(eng::Node& scene, const char* name) {
    return dynamic_cast<eng::ImageButton*>(scene.find_by_name(name));
}

}  // namespace

// Reads the current stage, so during a change it has to be called after player.stage is set. The
// clear mark comes from the save and counts as 0 when absent.
bool HelloWorld::final_stage_cleared() const {
    return player.stage == kFinalStage && read_int(keys::boss_clear_key(kFinalStage), 0) == 1;
}

// The map is removed on request, since the way back from the ending passes false. Input is enabled
// last, once the screen is in place.
void HelloWorld::restore_main_screen(bool remove_map) {
    reopen_open_tab();
    if (screen.cover_panel) screen.cover_panel->set_visible(false);
    modal_gate.restore_main_buttons();
    if (remove_map) remove_child_by_tag(kWorldMapTag);
    flags.input_enabled = true;
}

void HelloWorld::setting_new_stage(eng::Node* sender, eng::TouchPhase phase) {
    if (phase != eng::TouchPhase::Ended) return;
    // A finger slid off the button before lifting is no choice.
    if (auto* push = dynamic_cast<eng::PushButton*>(sender); push && !push->ended_inside()) return;
    // A second tap during the short fade would otherwise start another change on top of the first.
    if (travel.stage_change_pending) return;
    const int tag = sender ? sender->tag() : 0;
    // A missing sender or a tag of 0 means the current stage, which ends up just closing the map.
    const int n = tag == 0 ? player.stage : tag;
    if (!is_stage_id(n)) return;

    if (n == player.stage) {
        restore_main_screen(true);
        return;
    }

    eng::Audio& audio = *eng::services().audio;
    // The tens digit is the world: 11 and 12 both give 1 and keep the music playing, while going
    // from 11 to 21 starts a new track.
    if (n / 10 != player.stage / 10) {
        audio.play_music(world_music_file(n), true);
        if (read_bool(keys::kMusicOn, true)) audio.set_music_volume(1.0f);
        if (read_bool(keys::kEffectsOn, true)) audio.set_effects_volume(0.3f);
    }

    player.stage = n;
    save_int(keys::kStage, player.stage);
    refresh_gold_pack_offer();

    // The old fight's timers are stopped before the fade, so no strike or spell lands while the
    // monster is being replaced.
    unschedule(kMonsterAttackTimer);
    unschedule(kPlayerFirstMagicattackTimer);
    unschedule(kPlayerSecondMagicattackTimer);
    flags.monster_attack_able = false;
    flags.awaiting_first_tap = true;

    // Set before the fade starts, because open_new_stage clears it and, without a sprite, runs
    // before this method returns.
    travel.stage_change_pending = true;
    using namespace eng::act;
    if (eng::Sprite* sprite = monster_nodes.monster_sprite) {
        // The stage is already the new one here. A cleared final stage gets no new monster, as
        // open_new_stage leads to the ending instead; otherwise the monster is made before the
        // screen reopens.
        if (final_stage_cleared()) {
            sprite->run_action(seq(fade_out(0.05f), call([this] { open_new_stage(); })));
        } else {
            sprite->run_action(seq(fade_out(0.05f), call([this] {
                                       re_create_monster();
                                       open_new_stage();
                                   })));
        }
    } else {
        open_new_stage();
    }
    if (monster_nodes.monster_hp_bar) monster_nodes.monster_hp_bar->run_action(fade_out(0.05f));
    if (monster_nodes.monster_hp_fill) monster_nodes.monster_hp_fill->run_action(fade_out(0.05f));

    show_world_background(stage_background_picture(n));
}

// The pending mark is cleared first, so both ways out allow a later stage change. The ending path
// skips restore_main_screen and removes the map itself.
void HelloWorld::open_new_stage() {
    travel.stage_change_pending = false;
    if (final_stage_cleared()) {
        remove_child_by_tag(kWorldMapTag);
        ending_show(1);
        return;
    }
    restore_main_screen(true);
}

// Plus buttons come on just while their tab is open and there are points to spend; the upgrade
// buttons are left to their own refresh.
void HelloWorld::switch_on_boss_locked_buttons() {
    if (flags.stats_tab_open && player.stat_points > 0) {
        for (const char* name :
             {"stat_str_plus_button", "stat_int_plus_button", "stat_dex_plus_button"}) {
            set_enabled(button_named(*this, name), true);
        }
    }
    if (flags.equipment_tab_open) refresh_upgrade_buttons_on();
}

void HelloWorld::pressed_cancel_button() {
    // "No thanks" while the share sheet is still out: its late answer must not bring a second
    // chest.
    unschedule(kCheckShareSucceedTimer);
    unschedule(kShareResultDueTimer);

    // The final boss leaves no chest: the ending takes over, and popup_open is not cleared until
    // goback_firststage does it.
    if (player.stage == kFinalStage) {
        close_boss_reward_popup();
        ending_show(0);
        return;
    }

    // The boss's gold is paid only by the share reward, before it calls this.
    if (eng::Sprite* sprite = monster_nodes.monster_sprite) {
        // The short delay runs as an action on the monster's sprite, so without a sprite no chest
        // is made.
        sprite->run_action(
            eng::act::seq(eng::act::delay(0.2f), eng::act::call([this] { create_chest_box(); })));
    }
    modal_gate.restore_main_buttons();
    switch_on_boss_locked_buttons();
    modal_gate.pause_tab_scroll(false);
    close_boss_reward_popup();

    flags.input_enabled = true;
    flags.popup_open = false;
    // Restarts the one-second game tick, after the popup is closed and input is back on.
    schedule(kGameStateTimer, &HelloWorld::game_state, 1.0f);
    rewards.boss_just_beaten = true;
}

void HelloWorld::close_boss_reward_popup() {
    if (child_by_tag(kShareMenuTag)) remove_child_by_tag(kShareMenuTag);
    share.share_in_progress = false;
}

// Stage 11 again with everything else kept; the ending's black backdrop still covers the switch.
void HelloWorld::return_to_first_stage() {
    // The stage is set and saved before the monster is re-created 0.2 seconds later, so the new
    // monster appears with the first stage already current.
    player.stage = kFirstStage;
    save_int(keys::kStage, player.stage);
    eng::services().audio->play_music(world_music_file(kFirstStage), true);
    show_world_background(stage_background_picture(kFirstStage));
    if (eng::Sprite* sprite = monster_nodes.monster_sprite) {
        sprite->run_action(
            eng::act::seq(eng::act::delay(0.2f), eng::act::call([this] { re_create_monster(); })));
    }
}

// This way back resumes a game that a popup had stopped: it clears the popup mark, lets the tabs
// scroll and restarts the game tick. setting_firststage does none of these and just restores the
// main screen.
void HelloWorld::goback_firststage() {
    return_to_first_stage();
    // The tabs refuse to open under a popup, so the final boss's popup is let go first.
    flags.popup_open = false;
    reopen_open_tab();
    modal_gate.restore_main_buttons();
    switch_on_boss_locked_buttons();
    modal_gate.pause_tab_scroll(false);
    flags.input_enabled = true;
    schedule(kGameStateTimer, &HelloWorld::game_state, 1.0f);
}

void HelloWorld::setting_firststage() {
    return_to_first_stage();
    restore_main_screen(false);
}

}  // namespace skr
