/*
 * Builds the weapon and shield rows from one layout table and sells their level upgrades. A press
 * on a row's button goes through its tab_screen_2 method to buy_item_level, which takes the gold,
 * raises the level, recomputes the stat that follows from it and updates the row's nodes. Both
 * paths reach the row and the level through equipment_row and equipment_level, so the item kind
 * alone decides what is touched. The panel must be built before its nodes can show a purchase.
 */
#include "game/scene/growth/equipment_panel.h"

#include <string>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "game/format/captions.h"
#include "game/scene/core/growth_nodes.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/player_action.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/wallet.h"
#include "game/scene/growth/panel_labels.h"
#include "game/scene/growth/tab_bar.h"
#include "game/scene/growth/upgrade_refresh.h"
#include "game/scene/growth/upgrade_rules.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/state/derived_stats.h"
#include "game/state/save_keys.h"
#include "game/tables/value_return.h"

namespace skr {

EquipmentPanel::EquipmentPanel(const GrowthPanelBindings& bound, Links links)
    : GrowthPanel(bound), links_(std::move(links)) {}

namespace {

// What differs between the two rows. Distances are measured down from the panel's top edge and
// subtracted from its height, because y grows upwards.
struct ItemRowLook {
    ItemKind kind;
    const char* prefix;  // node names: "<prefix>_image", "<prefix>_upgrade_button", ...
    const char* value_suffix;
    void (EquipmentPanel::*buy)();
    float image_top;   // distance of the picture's bottom from the panel top
    float level_top;   // of the level label's bottom
    float button_top;  // of the upgrade button's middle
};
// The shield row repeats the weapon row 138 lower: 276 - 138, 226 - 88 and 231 - 93 all give 138.
// A change to one row's spacing needs the same change in the other.
constexpr ItemRowLook kItemRows[2] = {
    {ItemKind::weapon, "weapon", "_damage_label", &EquipmentPanel::tab_screen_2_weapon_upgrade, 138,
     88, 93},
    {ItemKind::shield, "shield", "_hp_label", &EquipmentPanel::tab_screen_2_shield_upgrade, 276,
     226, 231},
};

std::string value_text(ItemKind kind, const PlayerState& p) {
    return kind == ItemKind::weapon ? tr_printf("DMG %d", p.weapon_damage)
                                    : tr_printf("HP %d", p.player_max_hp);
}

}  // namespace

ItemRowNodes& EquipmentPanel::equipment_row(ItemKind kind) {
    return kind == ItemKind::weapon ? growth_.weapon : growth_.shield;
}

// Returns a reference into the player state, so raising it changes the field that is saved and
// sealed.
int32_t& EquipmentPanel::equipment_level(ItemKind kind) {
    return kind == ItemKind::weapon ? player_.weapon_level : player_.shield_level;
}

void EquipmentPanel::build_equipment_panel() {
    eng::Sprite& panel = *screen_.equipment_panel;
    const float w = panel.content_size().width;
    const float h = panel.content_size().height;
    for (const ItemRowLook& look : kItemRows) {
        ItemRowNodes& row = equipment_row(look.kind);
        const int level = equipment_level(look.kind);
        const std::string prefix = look.prefix;

        auto image = eng::Sprite::create(item_picture(look.kind, level));
        image->set_name(prefix + "_image");
        image->set_anchor({0, 0});
        image->set_position(w / 2 - 270, h - look.image_top);
        // The panel keeps the child; the row holds only a plain pointer to it for later updates.
        row.image = static_cast<eng::Sprite*>(panel.add_child(image, 1));
        row.level_label =
            add_panel_label(panel, prefix + "_level_label", level_text(level, kUpgradeLevelCap), 28,
                            {0, 0}, {w / 2 - 164, h - look.level_top});
        // The value shares image_top with the picture, so their bottoms line up, and the level
        // label sits 50 higher.
        row.value_label =
            add_panel_label(panel, prefix + look.value_suffix, value_text(look.kind, player_), 35,
                            {0, 0}, {w / 2 - 164, h - look.image_top});

        auto menu = eng::Menu::create();
        menu->set_name(prefix + "_upgrade_menu");
        menu->set_position(w / 2 + 276, h - look.button_top);
        // Copied out of the table entry so that the button's callback holds the member pointer
        // itself and calls it on this panel.
        const auto buy = look.buy;
        auto button = eng::ImageButton::create("equip_on.png", "equip_to.png", "equip_off.png",
                                               [this, buy](eng::Node*) { (this->*buy)(); });
        button->set_name(prefix + "_upgrade_button");
        // Anchored at its right middle, the button ends at w / 2 + 276 whatever the width of its
        // picture.
        button->set_anchor({1, 0.5f});
        const eng::Size bs = button->content_size();
        row.cost_label = add_panel_label(*button, prefix + "_cost_label", item_cost_text(level), 21,
                                         {1, 0}, {bs.width - 46, bs.height - 39});
        row.gain_label =
            add_panel_label(*button, prefix + "_gain_label", item_gain_text(look.kind, level), 21,
                            {0.5f, 0}, {bs.width / 2, 22});
        plate_caption(*row.cost_label);
        plate_caption(*row.gain_label);
        row.upgrade_button = static_cast<eng::ImageButton*>(menu->add_child(button));
        panel.add_child(menu, 1);

        // The same gold and level limits that buy_item_level refuses on. At the cap the first test
        // settles it, and no price is asked for.
        if (level > kUpgradeLevelCap - 1 ||
            player_.gold < ValueReturn::return_item_upgrade_gold(level)) {
            button_set_off(row.upgrade_button, row.cost_label, row.gain_label);
        }
        if (level >= kUpgradeLevelCap) row.upgrade_button->set_visible(false);
    }
}

void EquipmentPanel::tab_screen_2_weapon_upgrade() { buy_item_level(ItemKind::weapon); }
void EquipmentPanel::tab_screen_2_shield_upgrade() { buy_item_level(ItemKind::shield); }

void EquipmentPanel::buy_item_level(ItemKind kind) {
    // A named local, so the action spans the whole purchase and the gold and level writes go to
    // the disk together.
    const PlayerAction action(saves_);
    int32_t& level = equipment_level(kind);
    // Taken before the level rises: `level` is a reference, and after the increment the same call
    // would give the price of the next upgrade.
    const uint64_t cost = ValueReturn::return_item_upgrade_gold(level);
    // The gold check also protects spend_gold, which subtracts without checking. The button's look
    // is not relied on, and an open popup blocks the purchase too.
    if (player_.gold < cost || level >= kUpgradeLevelCap || flags_.popup_open) return;

    // The wallet's listeners run inside this call, while the level is still the old one.
    wallet_.spend_gold(cost);
    level += 1;
    saves_.save_int(kind == ItemKind::weapon ? keys::kWeaponLevel : keys::kShieldLevel, level);
    eng::services().audio->play_effect("upgrade_b.ogg");

    // By now the gold and the level are saved, so a missing node costs only its update on screen.
    ItemRowNodes& row = equipment_row(kind);
    if (row.cost_label) row.cost_label->set_text(item_cost_text(level));
    if (row.gain_label) row.gain_label->set_text(item_gain_text(kind, level));
    if (row.image) row.image->set_picture(item_picture(kind, level));
    if (row.level_label) {
        row.level_label->set_text(level_text(level, kUpgradeLevelCap));
        label_scale_action(row.level_label);
    }
    if (kind == ItemKind::weapon) {
        player_.weapon_damage = weapon_damage_for(level);
    } else {
        // The current HP stays: a bigger shield leaves the bar short of full.
        player_.player_max_hp = max_hp_for(level);
        links_.update_hp_fill();
    }
    // The seal made by save_int came before the damage or maximum HP was recomputed, so the
    // finished state is sealed again.
    saves_.seal_counters();
    if (row.value_label) {
        row.value_label->set_text(value_text(kind, player_));
        label_scale_action(row.value_label);
    }

    // Gold has dropped and this item's next price goes by the new level, so buttons are refreshed
    // only now that both are final.
    upgrade_refresh_.refresh_upgrade_buttons(RefreshDirection::switch_off);
    if (level >= kUpgradeLevelCap && row.upgrade_button) row.upgrade_button->set_visible(false);

    // The overlay's presence marks a running hint. Buying either item ends it and saves the step;
    // later purchases find no overlay and skip this.
    if (layer_.child_by_tag(kEquipmentHintOverlayTag)) {
        layer_.remove_child_by_tag(kEquipmentHintOverlayTag);
        layer_.remove_child_by_tag(kEquipmentHintArrowTag);
        saves_.save_bool(keys::kTutoStep3, true);
        tab_bar_.finish_tutorial_hint();
    }
}

}  // namespace skr
