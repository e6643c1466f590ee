/*
 * Builds the spell tab and handles the choice of the spell that is cast. build_spell_panel lays
 * out three columns from kColumns and a separate meteor menu in the middle, and keeps raw pointers
 * to the nodes in growth_ for later updates. The normal spells and the meteor share the same
 * space, so one of the two sets is hidden or removed depending on player_.magic_type. choose_spell
 * changes that type, saves it and updates the looks of all three columns.
 */
#include "game/scene/growth/spell_panel.h"

#include <string>
#include <utility>

#include "engine/actions/action.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "game/format/captions.h"
#include "game/scene/core/growth_nodes.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/wallet.h"
#include "game/scene/growth/panel_labels.h"
#include "game/scene/growth/spell_select_looks.h"
#include "game/scene/growth/tab_bar.h"
#include "game/scene/growth/upgrade_refresh.h"
#include "game/scene/growth/upgrade_rules.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/state/player_state.h"
#include "game/state/save_keys.h"

namespace skr {

SpellPanel::SpellPanel(const GrowthPanelBindings& bound, Links links)
    : GrowthPanel(bound), links_(std::move(links)) {}

namespace {

// Colour the normal spells' labels start with; the chosen spell is recoloured at the end of
// build_spell_panel.
constexpr eng::Color3 kChoosableGrey{170, 170, 170};

// Fixed data of one column. The member pointers let a single loop connect each column's buttons to
// their own handlers.
struct SpellColumnLook {
    const char* prefix;  // node names: "<prefix>_select_button", "<prefix>_level_label", ...
    // Serves as both the normal and the pressed picture of the select button; the disabled picture
    // is the same for all columns.
    const char* select_picture;
    const char* mark_picture;
    void (SpellPanel::*select)();
    void (SpellPanel::*upgrade)();
    float offset;  // column centre from the panel's middle
};
// The order is the spell number minus one. It must match growth_.spells and normal_spell_level,
// which the same loop index reaches: index 1 is ice, spell 2.
constexpr SpellColumnLook kColumns[3] = {
    {"fire", "magic_fire_off.png", "magic_fire_on.png", &SpellPanel::tab_screen_3_fire_magic_select,
     &SpellPanel::tab_screen_3_fire_magic_upgrade, -198},
    {"ice", "magic_ice_off.png", "magic_ice_on.png", &SpellPanel::tab_screen_3_ice_magic_select,
     &SpellPanel::tab_screen_3_ice_magic_upgrade, 0},
    {"thunder", "magic_thun_off.png", "magic_thun_on.png",
     &SpellPanel::tab_screen_3_thunder_magic_select,
     &SpellPanel::tab_screen_3_thunder_magic_upgrade, 198},
};

eng::Label* add_label(eng::Node& parent, const std::string& name, const std::string& text,
                      eng::Vec2 anchor, eng::Vec2 at, eng::Color3 colour) {
    eng::Label* label = add_panel_label(parent, name, text, 21, anchor, at);
    label->set_color(colour);
    outline_caption(*label);
    return label;
}

std::string damage_text(int power) { return tr_printf("DMG %d", power); }

// Level on top, damage at the bottom of a select button.
void add_select_labels(eng::ImageButton& button, const std::string& prefix, int level,
                       int max_level, int power, eng::Color3 colour, SpellRowNodes& row) {
    // The labels are children of the button, so they are placed in its own coordinates: a button
    // 120 high has its level text at 84 and its damage at 9.
    const eng::Size bs = button.content_size();
    row.level_label = add_label(button, prefix + "_level_label", level_text(level, max_level),
                                {0.5f, 0}, {bs.width / 2, bs.height - 36}, colour);
    row.damage_label = add_label(button, prefix + "_damage_label", damage_text(power), {0.5f, 0},
                                 {bs.width / 2, 9}, colour);
}

void add_upgrade_labels(eng::ImageButton& button, const std::string& prefix,
                        const std::string& cost, const std::string& gain, SpellRowNodes& row) {
    const eng::Size bs = button.content_size();
    // Anchored at its right edge, so a longer price grows to the left and keeps its distance of 45
    // from the button's edge.
    row.cost_label = add_label(button, prefix + "_cost_label", cost, {1, 0},
                               {bs.width - 45, bs.height - 36}, eng::kWhite);
    row.gain_label =
        add_label(button, prefix + "_gain_label", gain, {0.5f, 0}, {bs.width / 2, 9}, eng::kWhite);
}

std::shared_ptr<eng::ImageButton> upgrade_button(const std::string& prefix,
                                                 eng::ImageButton::Callback cb) {
    auto button = eng::ImageButton::create("magic_btn_on.png", "magic_btn_to.png",
                                           "magic_btn_off.png", std::move(cb));
    button->set_name(prefix + "_upgrade_button");
    return button;
}

}  // namespace

// Returns the player's field itself, so buy_spell_level can raise the level through it. Any number
// other than 1 or 2 gives thunder, so callers must keep to 1..3.
int32_t& SpellPanel::normal_spell_level(int spell) {
    switch (spell) {
        case 1:
            return player_.fire_level;
        case 2:
            return player_.ice_level;
        default:
            return player_.thunder_level;
    }
}

// Needs screen_.spell_panel to exist. It is meant to run once per panel, since a second run would
// add a second set of nodes and overwrite the pointers to the first.
void SpellPanel::build_spell_panel() {
    eng::Sprite& panel = *screen_.spell_panel;
    const float w = panel.content_size().width;
    const float h = panel.content_size().height;

    auto menu = eng::Menu::create();
    menu->set_name("spell_menu");
    for (int i = 0; i < 3; ++i) {
        const SpellColumnLook& look = kColumns[i];
        SpellRowNodes& row = growth_.spells[i];
        const std::string prefix = look.prefix;
        const int level = normal_spell_level(i + 1);
        const float x = w / 2 + look.offset;

        // Copied by value into the callback, which is called long after this loop has ended.
        const auto select = look.select;
        auto select_button =
            eng::ImageButton::create(look.select_picture, look.select_picture, "magic_bg_on.png",
                                     [this, select](eng::Node*) { (this->*select)(); });
        select_button->set_name(prefix + "_select_button");
        select_button->set_position(x, h - 120);
        add_select_labels(*select_button, prefix, level, kUpgradeLevelCap,
                          links_.player_magic_attack_point(i + 1), kChoosableGrey, row);
        // The row keeps a raw pointer only, so it has to be cleared when the node leaves the
        // panel, as remove_normal_spells does.
        row.select_button = static_cast<eng::ImageButton*>(menu->add_child(select_button));

        const auto upgrade = look.upgrade;
        auto up = upgrade_button(prefix, [this, upgrade](eng::Node*) { (this->*upgrade)(); });
        up->set_position(x, h - 261);
        // At the cap the gain text is empty because there is no further level to buy.
        add_upgrade_labels(*up, prefix, spell_cost_text(level),
                           level >= kUpgradeLevelCap ? "" : tr("DMG +11"), row);
        row.upgrade_button = static_cast<eng::ImageButton*>(menu->add_child(up));

        auto mark = eng::Sprite::create(look.mark_picture);
        mark->set_name(prefix + "_selected_mark");
        // Shares the select button's coordinates but is a child of the panel at order 2, above the
        // menu at 1. Removing the menu therefore does not remove the mark.
        mark->set_position(x, h - 120);
        mark->set_visible(false);
        // The pulse starts while the mark is still hidden, so choosing a spell later only has to
        // change its visibility.
        pulse_forever(*mark, 1.1f, 1.0f);
        row.selected_mark = static_cast<eng::Sprite*>(panel.add_child(mark, 2));
    }
    growth_.spell_menu = static_cast<eng::Menu*>(panel.add_child(menu, 1));

    // Built even while the meteor is locked, so that unlock_meteor only has to fill in the texts
    // and show the menu.
    auto meteor_menu = eng::Menu::create();
    meteor_menu->set_name("meteor_menu");
    SpellRowNodes& meteor = growth_.meteor;
    // All three states use one picture because a tap on the meteor changes nothing.
    auto select = eng::ImageButton::create(
        "magic_meteor_bg.png", "magic_meteor_bg.png", "magic_meteor_bg.png",
        [this](eng::Node*) { tab_screen_3_meteor_magic_select(); });
    select->set_name("meteor_select_button");
    select->set_position(w / 2, h - 120);
    const eng::Size ss = select->content_size();
    auto glow = eng::Sprite::create("magic_meteor_on.png");
    glow->set_name("meteor_selected_glow");
    glow->set_anchor({1, 0.5f});
    glow->set_position(ss.width - 6, ss.height / 2);
    pulse_forever(*glow, 1.02f, 1.0f);
    select->add_child(glow, 1);
    add_select_labels(*select, "meteor", player_.meteor_level, kMeteorLevelCap,
                      links_.player_magic_attack_point(kMeteorSpellType), eng::kWhite, meteor);
    meteor.select_button = static_cast<eng::ImageButton*>(meteor_menu->add_child(select));

    auto up = upgrade_button("meteor", [this](eng::Node*) { tab_screen_3_meteor_magic_upgrade(); });
    up->set_position(w / 2, h - 261);
    add_upgrade_labels(*up, "meteor", meteor_cost_text(player_.meteor_level),
                       meteor_gain_text(player_.meteor_level), meteor);
    meteor.upgrade_button = static_cast<eng::ImageButton*>(meteor_menu->add_child(up));
    growth_.meteor_menu = static_cast<eng::Menu*>(panel.add_child(meteor_menu, 1));

    // Type 0 means no spell is chosen yet and leaves all three columns choosable. The range test
    // also protects the index, which is the type minus one.
    if (player_.magic_type >= 1 && player_.magic_type <= 3) {
        SpellRowNodes& chosen = growth_.spells[player_.magic_type - 1];
        button_magic_select_off(chosen.select_button, chosen.level_label, chosen.damage_label);
        chosen.selected_mark->set_visible(true);
    }
    // Has to follow the loop, which fills the rows that are removed here. Without the meteor its
    // menu is hidden instead, as it covers the middle column.
    if (player_.magic_type == kMeteorSpellType) {
        remove_normal_spells();
    } else {
        growth_.meteor_menu->set_visible(false);
    }
    // Comes last because it works on the button pointers stored above and skips the rows that were
    // just cleared.
    settle_spell_upgrade_buttons();
}

// The normal spells leave the panel for good once the meteor takes over.
void SpellPanel::remove_normal_spells() {
    if (growth_.spell_menu) growth_.spell_menu->remove_from_parent();
    // The mark is removed before its row is cleared, while the pointer is still known. The buttons
    // and labels have left with the menu, and the empty row lets later null checks skip them.
    for (SpellRowNodes& row : growth_.spells) {
        if (row.selected_mark) row.selected_mark->remove_from_parent();
        row = {};
    }
    growth_.spell_menu = nullptr;
}

void SpellPanel::tab_screen_3_fire_magic_select() { choose_spell(1); }
void SpellPanel::tab_screen_3_ice_magic_select() { choose_spell(2); }
void SpellPanel::tab_screen_3_thunder_magic_select() { choose_spell(3); }
// The meteor is the only spell once it unlocks: there is nothing to choose.
void SpellPanel::tab_screen_3_meteor_magic_select() {}

// Refuses a spell that has no level yet, any choice after the meteor is unlocked, the spell
// already in use, and taps while a popup is open. buy_spell_level relies on this for a first
// spell, so it raises the level beforehand.
void SpellPanel::choose_spell(int spell) {
    if (normal_spell_level(spell) < 1 || player_.meteor_level != 0 || player_.magic_type == spell ||
        flags_.popup_open) {
        return;
    }
    player_.magic_type = spell;
    saves_.save_int(keys::kMagicType, player_.magic_type);
    // Goes over all three columns, so the previous choice is reset without being remembered: for
    // spell 2, index 1 becomes chosen and indexes 0 and 2 choosable. This also enables the button
    // of a spell at level 0, whose taps the test above turns away.
    for (int i = 0; i < 3; ++i) {
        SpellRowNodes& row = growth_.spells[i];
        const bool chosen = i + 1 == spell;
        if (chosen) {
            button_magic_select_off(row.select_button, row.level_label, row.damage_label);
        } else {
            button_magic_select_on(row.select_button, row.level_label, row.damage_label);
        }
        if (row.selected_mark) row.selected_mark->set_visible(chosen);
    }
}

}  // namespace skr
