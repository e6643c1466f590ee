/*
 * Sells spell levels for gold and hands the tab over to the meteor. A purchase tests the level,
 * the price and the popup flag, then spends the gold, saves the new level, rewrites the labels and
 * settles the upgrade buttons. When the last of the three normal spells reaches the cap,
 * buy_spell_level calls unlock_meteor, which removes the normal rows. Levels live in player_ and
 * node pointers in growth_, and the pointers may be null after that change.
 */
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/ui/image_button.h"
#include "game/format/captions.h"
#include "game/scene/core/growth_nodes.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/player_action.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/wallet.h"
#include "game/scene/growth/spell_panel.h"
#include "game/scene/growth/tab_bar.h"
#include "game/scene/growth/upgrade_refresh.h"
#include "game/scene/growth/upgrade_rules.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/state/player_state.h"
#include "game/state/save_keys.h"
#include "game/tables/value_return.h"

namespace skr {

namespace {

// In the order of the spell numbers, so spell 1 uses index 0.
constexpr const char* kSpellKeys[3] = {keys::kFireLevel, keys::kIceLevel, keys::kThunderLevel};

void set_text_and_pop(eng::Label* label, const std::string& text) {
    if (!label) return;
    label->set_text(text);
    label_scale_action(label);
}

}  // namespace

void SpellPanel::tab_screen_3_fire_magic_upgrade() { buy_spell_level(1); }
void SpellPanel::tab_screen_3_ice_magic_upgrade() { buy_spell_level(2); }
void SpellPanel::tab_screen_3_thunder_magic_upgrade() { buy_spell_level(3); }

void SpellPanel::buy_spell_level(int spell) {
    // A named object lives until the method returns and so spans all the saves below; an unnamed
    // one would end on this line.
    const PlayerAction action(saves_);
    int32_t& level = normal_spell_level(spell);
    // The price belongs to the level being left, so it is read before the level goes up. At the
    // cap it does not matter, as the level test refuses the purchase.
    const uint64_t price = ValueReturn::return_normal_magic_level_up_gold(level);
    if (level >= kUpgradeLevelCap || player_.gold < price || player_.meteor_level != 0 ||
        flags_.popup_open) {
        return;
    }
    wallet_.spend_gold(price);
    level += 1;
    saves_.save_int(kSpellKeys[spell - 1], level);
    eng::services().audio->play_effect("upgrade_b.ogg");

    SpellRowNodes& row = growth_.spells[spell - 1];
    set_text_and_pop(row.level_label, level_text(level, kUpgradeLevelCap));
    set_text_and_pop(row.damage_label,
                     tr_printf("DMG %d", links_.player_magic_attack_point(spell)));
    if (row.cost_label) row.cost_label->set_text(spell_cost_text(level));
    if (row.gain_label) row.gain_label->set_text(level >= kUpgradeLevelCap ? "" : tr("DMG +11"));

    // The first spell bought becomes the cast spell.
    if (level == 1 && player_.fire_level + player_.ice_level + player_.thunder_level == 1) {
        choose_spell(spell);
    }
    upgrade_refresh_.refresh_item_upgrade_buttons_off();

    // The meteor test makes this happen once. It must follow the label updates, because
    // unlock_meteor clears the rows and row would then hold null pointers.
    if (player_.fire_level > kUpgradeLevelCap - 1 && player_.ice_level > kUpgradeLevelCap - 1 &&
        player_.thunder_level > kUpgradeLevelCap - 1 && player_.meteor_level == 0) {
        unlock_meteor();
    }
    // Runs after a possible unlock, so it settles the meteor's button when the normal rows are
    // gone.
    settle_spell_upgrade_buttons();

    // The overlay's presence shows that the tutorial is waiting for a purchase; this one ends the
    // hint and records the step.
    if (layer_.child_by_tag(kSpellHintOverlayTag)) {
        layer_.remove_child_by_tag(kSpellHintOverlayTag);
        layer_.remove_child_by_tag(kSpellHintArrowTag);
        saves_.save_bool(keys::kTutoStep4, true);
        tab_bar_.finish_tutorial_hint();
    }
}

void SpellPanel::unlock_meteor() {
    // Level and type are changed and saved together: the level blocks further normal purchases and
    // choices, while the type decides which set build_spell_panel shows next time.
    player_.meteor_level = 1;
    saves_.save_int(keys::kMeteorLevel, player_.meteor_level);
    player_.magic_type = kMeteorSpellType;
    saves_.save_int(keys::kMagicType, player_.magic_type);

    // The labels were built while the meteor was at level 0, so they are rewritten for level 1
    // before the menu is shown.
    SpellRowNodes& meteor = growth_.meteor;
    if (meteor.level_label) meteor.level_label->set_text(level_text(1, kMeteorLevelCap));
    if (meteor.damage_label) {
        meteor.damage_label->set_text(
            tr_printf("DMG %d", links_.player_magic_attack_point(kMeteorSpellType)));
    }
    if (meteor.cost_label) meteor.cost_label->set_text(meteor_cost_text(1));
    if (meteor.gain_label) meteor.gain_label->set_text(meteor_gain_text(1));
    remove_normal_spells();
    if (growth_.meteor_menu) growth_.meteor_menu->set_visible(true);
}

void SpellPanel::tab_screen_3_meteor_magic_upgrade() {
    const PlayerAction action(saves_);
    int32_t& level = player_.meteor_level;
    // A locked meteor (level 0) has no price of its own and is not for sale.
    if (level < 1 || level >= kMeteorLevelCap) return;
    const uint64_t price = ValueReturn::return_meteor_level_up_gold(level);
    if (player_.gold < price || flags_.popup_open) return;

    wallet_.spend_gold(price);
    level += 1;
    saves_.save_int(keys::kMeteorLevel, level);
    eng::services().audio->play_effect("upgrade_b.ogg");

    SpellRowNodes& meteor = growth_.meteor;
    set_text_and_pop(meteor.level_label, level_text(level, kMeteorLevelCap));
    // After a purchase the meteor's damage reads number first.
    set_text_and_pop(meteor.damage_label,
                     tr_printf("%d DMG", links_.player_magic_attack_point(kMeteorSpellType)));
    if (meteor.gain_label) meteor.gain_label->set_text(meteor_gain_text(level));
    if (meteor.cost_label) meteor.cost_label->set_text(meteor_cost_text(level));

    upgrade_refresh_.refresh_item_upgrade_buttons_off();
    settle_spell_upgrade_buttons();
}

// The spell rows' own, stricter check: a finished spell is switched off and shows its finished
// picture; any other is switched off while its price is out of reach.
void SpellPanel::settle_spell_upgrade_buttons() {
    // Only switches buttons off: one whose price has come within reach is not enabled here. A
    // level at the cap counts as finished whatever the gold, and a cleared row is skipped.
    const auto settle = [this](const SpellRowNodes& row, int level, int max_level, uint64_t price) {
        if (!row.upgrade_button) return;
        const bool finished = level >= max_level;
        if (finished || player_.gold < price) {
            button_set_off(row.upgrade_button, row.cost_label, row.gain_label);
        }
        if (finished)
            button_change_disable_image(row.upgrade_button, row.cost_label, row.gain_label);
    };
    // With the meteor in use the normal rows are empty, so its single row is the one to settle.
    if (player_.magic_type == kMeteorSpellType) {
        settle(growth_.meteor, player_.meteor_level, kMeteorLevelCap,
               ValueReturn::return_meteor_level_up_gold(player_.meteor_level));
        return;
    }
    for (int spell = 1; spell <= 3; ++spell) {
        const int level = normal_spell_level(spell);
        settle(growth_.spells[spell - 1], level, kUpgradeLevelCap,
               ValueReturn::return_normal_magic_level_up_gold(level));
    }
}

}  // namespace skr
