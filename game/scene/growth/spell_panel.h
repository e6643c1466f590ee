#pragma once

#include <cstdint>
#include <functional>

#include "game/scene/growth/growth_panel.h"

namespace skr {

// The spell tab: fire, ice and thunder with their levels, which one is cast, and the meteor that
// replaces all three once they are finished.
class SpellPanel : GrowthPanel {
  public:
    // What it calls of the player's stats.
    struct Links {
        std::function<int(int type)> player_magic_attack_point;
    };
    SpellPanel(const GrowthPanelBindings& bound, Links links);

    void build_spell_panel();  // contents of spell_panel
    void tab_screen_3_fire_magic_upgrade();
    void tab_screen_3_ice_magic_upgrade();
    void tab_screen_3_thunder_magic_upgrade();
    void tab_screen_3_meteor_magic_upgrade();
    void tab_screen_3_fire_magic_select();
    void tab_screen_3_ice_magic_select();
    void tab_screen_3_thunder_magic_select();
    void tab_screen_3_meteor_magic_select();
    void choose_spell(int spell);  // 1 fire, 2 ice, 3 thunder
    void buy_spell_level(int spell);
    int32_t& normal_spell_level(int spell);
    void unlock_meteor();
    void remove_normal_spells();
    void settle_spell_upgrade_buttons();  // the spell rows' own switch-off after a purchase

  private:
    Links links_;
};

}  // namespace skr
