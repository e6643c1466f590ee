#pragma once

namespace eng {
class Node;
}

namespace skr {

class SaveSink;
class TabBar;
class UpgradeRefresh;
class Wallet;
struct GrowthNodes;
struct MainScreenNodes;
struct PlayerState;
struct SceneFlags;

// What the stats, equipment and spell tabs are bound to: the player they grow, the gold they
// spend, their nodes, and the tab bar and upgrade refresh they hand back to.
struct GrowthPanelBindings {
    eng::Node& layer;
    SaveSink& saves;
    Wallet& wallet;
    PlayerState& player;
    SceneFlags& flags;
    MainScreenNodes& screen;
    GrowthNodes& growth;
    TabBar& tab_bar;
    UpgradeRefresh& upgrade_refresh;
};

// A growth panel holds its bindings as members of its own.
class GrowthPanel {
  protected:
    explicit GrowthPanel(const GrowthPanelBindings& bound)
        : layer_(bound.layer),
          saves_(bound.saves),
          wallet_(bound.wallet),
          player_(bound.player),
          flags_(bound.flags),
          screen_(bound.screen),
          growth_(bound.growth),
          tab_bar_(bound.tab_bar),
          upgrade_refresh_(bound.upgrade_refresh) {}

    eng::Node& layer_;
    SaveSink& saves_;
    Wallet& wallet_;
    PlayerState& player_;
    SceneFlags& flags_;
    MainScreenNodes& screen_;
    GrowthNodes& growth_;
    TabBar& tab_bar_;
    UpgradeRefresh& upgrade_refresh_;
};

}  // namespace skr
