#pragma once

namespace eng {
class Node;
class Sprite;
class Label;
class Menu;
class ImageButton;
class ToggleButton;
class ScrollView;
}  // namespace eng

namespace skr {

// The permanent nodes of the main screen. Built once by setting_screen and owned by the scene
// graph; later code changes their pictures, texts, visibility and enabled state, never rebuilds.
struct MainScreenNodes {
    eng::Sprite* world_background = nullptr;
    // The background's top row stretched over what a screen taller than the design shows above
    // it; only on such screens.
    eng::Sprite* world_sky = nullptr;

    eng::Menu* tab_menu = nullptr;
    eng::ImageButton* stats_tab_button = nullptr;
    eng::ImageButton* equipment_tab_button = nullptr;
    eng::ImageButton* spell_tab_button = nullptr;
    eng::ImageButton* shop_tab_button = nullptr;

    eng::Sprite* bottom_panel = nullptr;  // the stats panel; its top edge bounds the play area
    eng::Sprite* equipment_panel = nullptr;
    eng::Sprite* spell_panel = nullptr;
    eng::Sprite* shop_panel = nullptr;
    eng::Sprite* cover_panel = nullptr;  // over the tab area while a full screen is open
    eng::ScrollView* tab_scroll_view = nullptr;

    eng::Menu* main_menu = nullptr;
    eng::ImageButton* map_button = nullptr;
    eng::ImageButton* amulet_button = nullptr;
    eng::ImageButton* option_button = nullptr;
    eng::ImageButton* auto_tap_button = nullptr;
    eng::Label* auto_tap_count_label = nullptr;
    eng::ToggleButton* auto_staff_toggle = nullptr;
};

}  // namespace skr
