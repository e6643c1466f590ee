#pragma once

#include <array>

namespace eng {
class Label;
class Menu;
class Sprite;
class ImageButton;
}  // namespace eng

namespace skr {

// One stat row of the stats panel.
struct StatRowNodes {
    eng::Label* value_label = nullptr;
    eng::Label* bonus_label = nullptr;
    eng::Sprite* bar = nullptr;
    eng::ImageButton* plus_button = nullptr;
};

struct StatsPanelNodes {
    eng::Label* level_label = nullptr;
    eng::Label* point_caption = nullptr;
    eng::Label* point_label = nullptr;
    eng::Sprite* badge = nullptr;        // on the stats tab button
    std::array<StatRowNodes, 3> rows{};  // STR, INT, DEX
};

// The weapon or the shield row of the equipment panel.
struct ItemRowNodes {
    eng::Sprite* image = nullptr;
    eng::Label* level_label = nullptr;
    eng::Label* value_label = nullptr;  // damage or HP
    eng::ImageButton* upgrade_button = nullptr;
    eng::Label* cost_label = nullptr;
    eng::Label* gain_label = nullptr;
};

// A spell column of the spell panel; the meteor has no selected mark.
struct SpellRowNodes {
    eng::ImageButton* select_button = nullptr;
    eng::Sprite* selected_mark = nullptr;
    eng::Label* level_label = nullptr;
    eng::Label* damage_label = nullptr;
    eng::ImageButton* upgrade_button = nullptr;
    eng::Label* cost_label = nullptr;
    eng::Label* gain_label = nullptr;
};

// A gold-priced upgrade button and the two texts it carries.
struct UpgradeButtonNodes {
    eng::ImageButton* button = nullptr;
    eng::Label* cost = nullptr;
    eng::Label* gain = nullptr;
};

struct GrowthNodes {
    StatsPanelNodes stats;
    ItemRowNodes weapon;
    ItemRowNodes shield;
    std::array<SpellRowNodes, 3> spells{};  // fire, ice, thunder; cleared when the meteor unlocks
    SpellRowNodes meteor;
    eng::Menu* spell_menu = nullptr;
    eng::Menu* meteor_menu = nullptr;
};

}  // namespace skr
