#pragma once

#include <cstdint>
#include <functional>

#include "game/scene/growth/upgrade_rules.h"

namespace eng {
class Node;
}

namespace skr {

class SaveSink;
class TabBar;
class UpgradeRefresh;
class Wallet;
struct GrowthNodes;
struct ItemRowNodes;
struct MainScreenNodes;
struct PlayerState;
struct SceneFlags;

// The equipment tab: the weapon and the shield, each with its level and upgrade button.
class EquipmentPanel {
  public:
    // What it calls of the hero bar.
    struct Links {
        std::function<void()> update_hp_fill;
    };
    EquipmentPanel(eng::Node& layer, SaveSink& saves, Wallet& wallet, PlayerState& player,
                   SceneFlags& flags, MainScreenNodes& screen, GrowthNodes& growth, TabBar& tab_bar,
                   UpgradeRefresh& upgrade_refresh, Links links);

    void build_equipment_panel();  // contents of equipment_panel
    void tab_screen_2_weapon_upgrade();
    void tab_screen_2_shield_upgrade();
    void buy_item_level(ItemKind kind);
    ItemRowNodes& equipment_row(ItemKind kind);
    int32_t& equipment_level(ItemKind kind);

  private:
    eng::Node& layer_;
    SaveSink& saves_;
    Wallet& wallet_;
    PlayerState& player_;
    SceneFlags& flags_;
    MainScreenNodes& screen_;
    GrowthNodes& growth_;
    TabBar& tab_bar_;
    UpgradeRefresh& upgrade_refresh_;
    Links links_;
};

}  // namespace skr
