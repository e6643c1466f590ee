#pragma once

#include <cstdint>
#include <functional>

#include "game/scene/growth/growth_panel.h"
#include "game/scene/growth/upgrade_rules.h"

namespace skr {

struct ItemRowNodes;

// The equipment tab: the weapon and the shield, each with its level and upgrade button.
class EquipmentPanel : GrowthPanel {
  public:
    // What it calls of the hero bar.
    struct Links {
        std::function<void()> update_hp_fill;
    };
    EquipmentPanel(const GrowthPanelBindings& bound, Links links);

    void build_equipment_panel();  // contents of equipment_panel
    void tab_screen_2_weapon_upgrade();
    void tab_screen_2_shield_upgrade();
    void buy_item_level(ItemKind kind);
    ItemRowNodes& equipment_row(ItemKind kind);
    int32_t& equipment_level(ItemKind kind);

  private:
    Links links_;
};

}  // namespace skr
