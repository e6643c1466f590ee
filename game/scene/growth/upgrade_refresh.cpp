/*
 * Applies the rule in upgrade_button_change to the real buttons. For each button,
 * apply_upgrade_refresh finds its nodes, asks the rule with the current player state, and switches
 * the button on or off or leaves it untouched. The player and the nodes are only read through
 * references, so gold and levels must be updated before a refresh is called.
 */
#include "game/scene/growth/upgrade_refresh.h"

#include "engine/core/label.h"
#include "engine/ui/image_button.h"
#include "game/scene/core/growth_nodes.h"
#include "game/scene/widgets/button_helpers.h"

namespace skr {

void UpgradeRefresh::refresh_upgrade_buttons(RefreshDirection direction) {
    for (UpgradeButton button : kUpgradeButtons) apply_upgrade_refresh(button, direction);
}

void UpgradeRefresh::refresh_upgrade_buttons_on() {
    refresh_upgrade_buttons(RefreshDirection::switch_on);
}

// Spell and meteor buttons keep their state here, even when the gold no longer covers their price.
void UpgradeRefresh::refresh_item_upgrade_buttons_off() {
    apply_upgrade_refresh(UpgradeButton::weapon, RefreshDirection::switch_off);
    apply_upgrade_refresh(UpgradeButton::shield, RefreshDirection::switch_off);
}

UpgradeButtonNodes UpgradeRefresh::upgrade_button_nodes(UpgradeButton button) const {
    // Generic, so one lambda serves item, spell and meteor rows; they need only share these three
    // member names.
    const auto of = [](const auto& row) {
        return UpgradeButtonNodes{row.upgrade_button, row.cost_label, row.gain_label};
    };
    switch (button) {
        case UpgradeButton::weapon:
            return of(growth_.weapon);
        case UpgradeButton::shield:
            return of(growth_.shield);
        // The spell rows are found by position: 0 fire, 1 ice, 2 thunder.
        case UpgradeButton::fire:
            return of(growth_.spells[0]);
        case UpgradeButton::ice:
            return of(growth_.spells[1]);
        case UpgradeButton::thunder:
            return of(growth_.spells[2]);
        case UpgradeButton::meteor:
            return of(growth_.meteor);
    }
    return {};
}

void UpgradeRefresh::apply_upgrade_refresh(UpgradeButton button, RefreshDirection direction) {
    const UpgradeButtonNodes nodes = upgrade_button_nodes(button);
    if (!nodes.button) return;
    switch (upgrade_button_change(button, player_, direction)) {
        case ButtonChange::set_on:
            button_set_on(nodes.button, nodes.cost, nodes.gain);
            break;
        case ButtonChange::set_off:
            button_set_off(nodes.button, nodes.cost, nodes.gain);
            break;
        case ButtonChange::keep:
            break;
    }
}

}  // namespace skr
