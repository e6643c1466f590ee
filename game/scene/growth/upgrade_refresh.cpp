/*
 * Applies the upgrade button rules to the nodes on screen. Each refresh names a direction, looks
 * up the button's row nodes, asks upgrade_button_change for a verdict and carries it out. The
 * decision depends on the player state alone, so the player's gold and levels must be updated
 * before a refresh is called.
 */
#include "engine/core/label.h"
#include "engine/ui/image_button.h"
#include "game/scene/hello_world.h"
#include "game/scene/screen/button_helpers.h"

namespace skr {

void HelloWorld::refresh_upgrade_buttons(RefreshDirection direction) {
    for (UpgradeButton button : kUpgradeButtons) apply_upgrade_refresh(button, direction);
}

void HelloWorld::refresh_upgrade_buttons_on() {
    refresh_upgrade_buttons(RefreshDirection::switch_on);
}

void HelloWorld::refresh_item_upgrade_buttons_off() {
    apply_upgrade_refresh(UpgradeButton::weapon, RefreshDirection::switch_off);
    apply_upgrade_refresh(UpgradeButton::shield, RefreshDirection::switch_off);
}

UpgradeButtonNodes HelloWorld::upgrade_button_nodes(UpgradeButton button) const {
    // Generic, so it accepts any row type that has these three members, whatever else the row
    // holds.
    const auto of = [](const auto& row) {
        return UpgradeButtonNodes{row.upgrade_button, row.cost_label, row.gain_label};
    };
    switch (button) {
        case UpgradeButton::weapon:
            return of(growth.weapon);
        case UpgradeButton::shield:
            return of(growth.shield);
        case UpgradeButton::fire:
            // Spell rows are indexed from 0: fire 0, ice 1, thunder 2. The meteor has a row of its
            // own.
            return of(growth.spells[0]);
        case UpgradeButton::ice:
            return of(growth.spells[1]);
        case UpgradeButton::thunder:
            return of(growth.spells[2]);
        case UpgradeButton::meteor:
            return of(growth.meteor);
    }
    return {};
}

void HelloWorld::apply_upgrade_refresh(UpgradeButton button, RefreshDirection direction) {
    const UpgradeButtonNodes nodes = upgrade_button_nodes(button);
    // A row without a button is skipped before any rule is consulted, so a refresh can run while
    // that row is not on screen.
    if (!nodes.button) return;
    switch (upgrade_button_change(button, player, direction)) {
        case ButtonChange::set_on:
            button_set_on(nodes.button, nodes.cost, nodes.gain);
            break;
        case ButtonChange::set_off:
            button_set_off(nodes.button, nodes.cost, nodes.gain);
            break;
        // The nodes are not touched, so whatever look and state they had before the refresh
        // remain.
        case ButtonChange::keep:
            break;
    }
}

}  // namespace skr
