/*
 * Disables the controls of whichever tab is open and later gives them back. Both calls read the
 * tab flags afresh, so a tab change in between would leave the first tab's buttons off.
 */
#include "game/scene/growth/tab_buttons_lock.h"

#include "engine/ui/image_button.h"
#include "game/scene/core/growth_nodes.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/growth/upgrade_refresh.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/state/player_state.h"

namespace skr {

void TabButtonsLock::switch_off_tab_buttons() {
    if (flags_.stats_tab_open) {
        for (const StatRowNodes& row : growth_.stats.rows) set_enabled(row.plus_button, false);
    }
    if (flags_.equipment_tab_open) {
        for (const ItemRowNodes* row : {&growth_.weapon, &growth_.shield}) {
            button_set_off(row->upgrade_button, row->cost_label, row->gain_label);
        }
    }
    if (flags_.shop_tab_open) gate_.pause_tab_scroll(true);
}

void TabButtonsLock::switch_on_tab_buttons() {
    // With no points left, the plus buttons are left as they are.
    if (flags_.stats_tab_open && player_.stat_points > 0) {
        for (const StatRowNodes& row : growth_.stats.rows) set_enabled(row.plus_button, true);
    }
    if (flags_.equipment_tab_open) upgrades_.refresh_upgrade_buttons_on();
    // Unlike the pause, this runs whichever tab is open.
    gate_.pause_tab_scroll(false);
}

}  // namespace skr
