#include <string>

#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/ui/image_button.h"
#include "game/format/captions.h"
#include "game/scene/core/player_action.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/growth/upgrade_rules.h"
#include "game/scene/hello_world.h"
#include "game/scene/screen/button_helpers.h"
#include "game/state/save_keys.h"
#include "game/tables/value_return.h"

namespace skr {

namespace {

constexpr const char* kSpellKeys[3] = {keys::kFireLevel, keys::kIceLevel, keys::kThunderLevel};

void set_text_and_pop(eng::Label* label, const std::string& text) {
    if (!label) return;
    label->set_text(text);
    label_scale_action(label);
}

}  // namespace

void HelloWorld::tab_screen_3_fire_magic_upgrade() { buy_spell_level(1); }
void HelloWorld::tab_screen_3_ice_magic_upgrade() { buy_spell_level(2); }
void HelloWorld::tab_screen_3_thunder_magic_upgrade() { buy_spell_level(3); }

void HelloWorld::buy_spell_level(int spell) {
    const PlayerAction action(saves);
    int32_t& level = normal_spell_level(spell);
    const uint64_t price = ValueReturn::return_normal_magic_level_up_gold(level);
    if (level >= kUpgradeLevelCap || player.gold < price || player.meteor_level != 0 ||
        flags.popup_open) {
        return;
    }
    wallet.spend_gold(price);
    level += 1;
    save_int(kSpellKeys[spell - 1], level);
    eng::services().audio->play_effect("upgrade_b.ogg");

    SpellRowNodes& row = growth.spells[spell - 1];
    set_text_and_pop(row.level_label, level_text(level, kUpgradeLevelCap));
    set_text_and_pop(row.damage_label, tr_printf("DMG %d", player_magic_attack_point(spell)));
    if (row.cost_label) row.cost_label->set_text(spell_cost_text(level));
    if (row.gain_label) row.gain_label->set_text(level >= kUpgradeLevelCap ? "" : tr("DMG +11"));

    // The first spell bought becomes the cast spell.
    if (level == 1 && player.fire_level + player.ice_level + player.thunder_level == 1) {
        choose_spell(spell);
    }
    upgrade_refresh.refresh_item_upgrade_buttons_off();

    if (player.fire_level > kUpgradeLevelCap - 1 && player.ice_level > kUpgradeLevelCap - 1 &&
        player.thunder_level > kUpgradeLevelCap - 1 && player.meteor_level == 0) {
        unlock_meteor();
    }
    settle_spell_upgrade_buttons();

    if (child_by_tag(kSpellHintOverlayTag)) {
        remove_child_by_tag(kSpellHintOverlayTag);
        remove_child_by_tag(kSpellHintArrowTag);
        save_bool(keys::kTutoStep4, true);
        tab_bar.finish_tutorial_hint();
    }
}

void HelloWorld::unlock_meteor() {
    player.meteor_level = 1;
    save_int(keys::kMeteorLevel, player.meteor_level);
    player.magic_type = kMeteorSpellType;
    save_int(keys::kMagicType, player.magic_type);

    SpellRowNodes& meteor = growth.meteor;
    if (meteor.level_label) meteor.level_label->set_text(level_text(1, kMeteorLevelCap));
    if (meteor.damage_label) {
        meteor.damage_label->set_text(
            tr_printf("DMG %d", player_magic_attack_point(kMeteorSpellType)));
    }
    if (meteor.cost_label) meteor.cost_label->set_text(meteor_cost_text(1));
    if (meteor.gain_label) meteor.gain_label->set_text(meteor_gain_text(1));
    remove_normal_spells();
    if (growth.meteor_menu) growth.meteor_menu->set_visible(true);
}

void HelloWorld::tab_screen_3_meteor_magic_upgrade() {
    const PlayerAction action(saves);
    int32_t& level = player.meteor_level;
    // A locked meteor (level 0) has no price of its own and is not for sale.
    if (level < 1 || level >= kMeteorLevelCap) return;
    const uint64_t price = ValueReturn::return_meteor_level_up_gold(level);
    if (player.gold < price || flags.popup_open) return;

    wallet.spend_gold(price);
    level += 1;
    save_int(keys::kMeteorLevel, level);
    eng::services().audio->play_effect("upgrade_b.ogg");

    SpellRowNodes& meteor = growth.meteor;
    set_text_and_pop(meteor.level_label, level_text(level, kMeteorLevelCap));
    // After a purchase the meteor's damage reads number first.
    set_text_and_pop(meteor.damage_label,
                     tr_printf("%d DMG", player_magic_attack_point(kMeteorSpellType)));
    if (meteor.gain_label) meteor.gain_label->set_text(meteor_gain_text(level));
    if (meteor.cost_label) meteor.cost_label->set_text(meteor_cost_text(level));

    upgrade_refresh.refresh_item_upgrade_buttons_off();
    settle_spell_upgrade_buttons();
}

// The spell rows' own, stricter check: a finished spell is switched off and shows its finished
// picture; any other is switched off while its price is out of reach.
void HelloWorld::settle_spell_upgrade_buttons() {
    const auto settle = [this](const SpellRowNodes& row, int level, int max_level, uint64_t price) {
        if (!row.upgrade_button) return;
        const bool finished = level >= max_level;
        if (finished || player.gold < price) {
            button_set_off(row.upgrade_button, row.cost_label, row.gain_label);
        }
        if (finished)
            button_change_disable_image(row.upgrade_button, row.cost_label, row.gain_label);
    };
    if (player.magic_type == kMeteorSpellType) {
        settle(growth.meteor, player.meteor_level, kMeteorLevelCap,
               ValueReturn::return_meteor_level_up_gold(player.meteor_level));
        return;
    }
    for (int spell = 1; spell <= 3; ++spell) {
        const int level = normal_spell_level(spell);
        settle(growth.spells[spell - 1], level, kUpgradeLevelCap,
               ValueReturn::return_normal_magic_level_up_gold(level));
    }
}

}  // namespace skr
