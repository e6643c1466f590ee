#include <cstdio>
#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/hello_world.h"
#include "game/scene/map/stage_rules.h"
#include "game/scene/revive/revive_nodes.h"
#include "game/scene/screen/button_helpers.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

constexpr int kRefillActionTag = 7100;
constexpr const char* kStatPlusButtons[] = {"stat_str_plus_button", "stat_int_plus_button",
                                            "stat_dex_plus_button"};

// Buttons of the bottom tabs, found by name: the tabs build them, and may not have yet.
eng::ImageButton* button_named(eng::Node& scene, const char* name) {
    return dynamic_cast<eng::ImageButton*>(scene.find_by_name(name));
}

}  // namespace

void HelloWorld::player_death(eng::Node* node) {
    player_damage(node);

    flags.player_down = true;
    flags.input_enabled = false;
    flags.final_blow_defended = false;

    unschedule(kGameStateTimer);
    unschedule(kPlayerSecondMagicattackTimer);
    unschedule(kPlayerFirstMagicattackTimer);
    flags.awaiting_first_tap = true;
    unschedule(kMonsterAttackTimer);
    flags.monster_attack_able = false;

    display_player_revive_bg();
    schedule(kDisplayPlayerReviveTimeTimer, &HelloWorld::display_player_revive_time, 1.0f);

    modal_gate.disable_main_buttons();
    flags.popup_open = true;

    if (flags.stats_tab_open) {
        for (const char* name : kStatPlusButtons) set_enabled(button_named(*this, name), false);
    }
    if (flags.equipment_tab_open) {
        for (const ItemRowNodes* row : {&growth.weapon, &growth.shield}) {
            button_set_off(row->upgrade_button, row->cost_label, row->gain_label);
        }
    }
    if (flags.shop_tab_open) modal_gate.pause_tab_scroll(true);

    eng::services().audio->play_effect("death.ogg");
}

void HelloWorld::display_player_revive_time(float) {
    eng::Node* monster_fill = monster_nodes.monster_hp_fill;
    if (revive.revive_seconds > 0) {
        --revive.revive_seconds;
        eng::Node* death_screen = child_by_tag(kDeathScreenTag);
        if (auto* count = death_screen ? dynamic_cast<eng::Label*>(
                                             death_screen->child_by_name("revive_count_label"))
                                       : nullptr) {
            count->set_text(std::to_string(revive.revive_seconds));
        }
        // Each tick restarts the refill over the time left, so both bars are full at the end.
        const float seconds = static_cast<float>(revive.revive_seconds);
        for (eng::Node* fill : {static_cast<eng::Node*>(hero.player_hp_fill), monster_fill}) {
            if (!fill) continue;
            fill->stop_action_by_tag(kRefillActionTag);
            fill->run_action(eng::act::scale_to(seconds, 1.0f, 1.0f), kRefillActionTag);
        }
        return;
    }

    unschedule(kDisplayPlayerReviveTimeTimer);
    video.ad_offer_gold = 0;
    video.ad_invincible = false;
    video.ad_offer_crystal = false;
    video.ad_offer_chest_gold = false;
    video.tap_gold_active = false;
    player.player_hp = player.player_max_hp;
    if (hero.player_hp_fill) hero.player_hp_fill->set_scale_x(1.0f);
    monster.monster_hp = monster.monster_max_hp;
    if (monster_fill) monster_fill->set_scale_x(1.0f);
    if (!video.ad_playing) player_revive();
}

void HelloWorld::player_revive() {
    if (video.ad_playing) return;

    flags.player_down = false;
    if (hero.player_hp_fill) hero.player_hp_fill->stop_all_actions();
    player.player_hp = player.player_max_hp;
    if (hero.player_hp_fill) hero.player_hp_fill->set_scale_x(1.0f);
    if (monster_nodes.monster_hp_fill) monster_nodes.monster_hp_fill->stop_all_actions();
    monster.monster_hp = monster.monster_max_hp;

    create_monster(1);

    modal_gate.restore_main_buttons();

    if (flags.stats_tab_open && player.stat_points > 0) {
        for (const char* name : kStatPlusButtons) set_enabled(button_named(*this, name), true);
    }
    // The buttons switched off at death come back through the one refresh rule.
    if (flags.equipment_tab_open) refresh_upgrade_buttons_on();
    modal_gate.pause_tab_scroll(false);

    remove_child_by_tag(kDeathScreenTag);

    // A crystal or chest-gold video muted the sound; the tap-gold bonus restores it at its first
    // tap.
    if (!video.tap_gold_active && video.ad_invincible) {
        eng::Audio& audio = *eng::services().audio;
        if (read_bool(keys::kMusicOn, true)) {
            audio.set_music_volume(1.0f);
            audio.play_music(world_music_file(player.stage), true);
        }
        if (read_bool(keys::kEffectsOn, true)) audio.set_effects_volume(0.3f);
    }

    flags.input_enabled = true;
    flags.popup_open = false;
    schedule(kGameStateTimer, &HelloWorld::game_state, 1.0f);
}

}  // namespace skr
