#pragma once

#include "game/scene/growth/upgrade_rules.h"

namespace skr {

struct GrowthNodes;
struct PlayerState;
struct UpgradeButtonNodes;

// The upgrade button refresh: gold gains switch affordable buttons on, purchases switch buttons
// off. Every gold-priced upgrade button follows it.
class UpgradeRefresh {
  public:
    UpgradeRefresh(const PlayerState& player, const GrowthNodes& growth)
        : player_(player), growth_(growth) {}

    void refresh_upgrade_buttons(RefreshDirection direction);
    void refresh_upgrade_buttons_on();        // gold gained: affordable upgrades switch on
    void refresh_item_upgrade_buttons_off();  // weapon and shield only
    void apply_upgrade_refresh(UpgradeButton button, RefreshDirection direction);
    UpgradeButtonNodes upgrade_button_nodes(UpgradeButton button) const;

  private:
    const PlayerState& player_;
    const GrowthNodes& growth_;
};

}  // namespace skr
