#pragma once

namespace skr {

class ModalGate;
class UpgradeRefresh;
struct GrowthNodes;
struct PlayerState;
struct SceneFlags;

// What a popup over the battle (the boss reward, the death screen) takes from the open tab and
// gives back as it closes: the stats' plus buttons, the weapon and shield upgrades, the shop's
// list.
class TabButtonsLock {
  public:
    TabButtonsLock(const SceneFlags& flags, const PlayerState& player, const GrowthNodes& growth,
                   UpgradeRefresh& upgrades, ModalGate& gate)
        : flags_(flags), player_(player), growth_(growth), upgrades_(upgrades), gate_(gate) {}

    void switch_off_tab_buttons();
    // Plus buttons only with a point to spend, upgrades by what the gold affords.
    void switch_on_tab_buttons();

  private:
    const SceneFlags& flags_;
    const PlayerState& player_;
    const GrowthNodes& growth_;
    UpgradeRefresh& upgrades_;
    ModalGate& gate_;
};

}  // namespace skr
