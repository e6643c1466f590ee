#pragma once

#include <cstdint>
#include <string>

#include "game/state/player_state.h"

namespace skr {

inline constexpr int kUpgradeLevelCap = 100;  // weapon, shield and the three normal spells
inline constexpr int kMeteorLevelCap = 10;    // the meteor starts at 1 when it unlocks
inline constexpr int kMeteorSpellType = 4;    // magic_type of the meteor

enum class ItemKind { weapon, shield };

// Picture of an item level: "w00.png" .. "w33.png" (shields "s.."); the last levels step slower,
// so level 100 gets a picture of its own.
std::string item_picture(ItemKind kind, int level);
// "LV %d", or "LV MAX" once `level` reaches `max_level`.
std::string level_text(int level, int max_level);
// What the next item level adds: "DMG +2" / "HP +5", "DMG MAX" / "HP MAX" for the jump from 99,
// "" once finished.
std::string item_gain_text(ItemKind kind, int level);
// What the next meteor level adds: "DMG +44", "DMG MAX" for the jump from 9, "" once finished.
std::string meteor_gain_text(int meteor_level);
// The gold cost shown on an upgrade button; "" once the level is finished.
std::string item_cost_text(int level);
std::string spell_cost_text(int level);
std::string meteor_cost_text(int meteor_level);

// The gold-priced upgrade buttons of the equipment and spell tabs.
enum class UpgradeButton { weapon, shield, fire, ice, thunder, meteor };
inline constexpr UpgradeButton kUpgradeButtons[] = {UpgradeButton::weapon,  UpgradeButton::shield,
                                                    UpgradeButton::fire,    UpgradeButton::ice,
                                                    UpgradeButton::thunder, UpgradeButton::meteor};

// Gold gains may only switch buttons on; purchases may only switch them off.
enum class RefreshDirection { switch_on, switch_off };
enum class ButtonChange { keep, set_on, set_off };

// The upgrade button refresh: what one button becomes after gold or a level changed. The normal
// spells take part only before the meteor unlocks, the meteor only after; a finished level is
// never switched on again.
ButtonChange upgrade_button_change(UpgradeButton button, const PlayerState& player,
                                   RefreshDirection direction);

}  // namespace skr
