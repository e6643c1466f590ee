#pragma once

#include <functional>
#include <string>

#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/shell_state.h"
#include "game/state/player_state.h"

namespace eng {
class Node;
}

namespace skr {

class OptionsScreen;
class SaveSink;

// The permanent main screen: the bottom tabs and their panels, the world's background and the
// side buttons, built once at set-up.
class MainScreen {
  public:
    // What its tabs and buttons open, and the panels the growth tabs and the shop fill in.
    struct Links {
        std::function<void()> tab_screen_1_open;
        std::function<void()> tab_screen_2_open;
        std::function<void()> tab_screen_3_open;
        std::function<void()> tab_screen_4_open;
        std::function<void()> build_stats_panel;
        std::function<void()> build_equipment_panel;
        std::function<void()> build_spell_panel;
        std::function<void()> build_shop_panel;
        std::function<void()> open_map_screen;
        std::function<void()> open_accessory_screen;
        std::function<void()> use_auto_tab_item;
    };
    MainScreen(eng::Node& layer, const SaveSink& saves, const PlayerState& player,
               SceneFlags& flags, const TutorialCounters& tutorial, MainScreenNodes& screen,
               const ShellState& shell, OptionsScreen& options, Links links);

    void setting_screen();
    float bottom_panel_top() const;  // taps below it never attack
    // Auto-tap controls handed back after a popup: the staff's toggle on, or the scroll button
    // usable exactly when a scroll can be spent.
    void enable_auto_tap_controls();
    // The scroll count on the auto-tap button ("%02d" of auto_scroll_count).
    void refresh_auto_tap_count_label();
    // The world's picture, on world_background and, darkened, in the letter-box bars
    void show_world_background(const std::string& picture);

  private:
    void build_tab_bar();
    void build_panels();
    void build_world_background();
    void build_main_buttons();
    void build_glows();
    void apply_starting_state();
    float visible_width() const { return shell_.visible_size.width; }
    float visible_height() const { return shell_.visible_size.height; }

    eng::Node& layer_;
    const SaveSink& saves_;
    const PlayerState& player_;
    SceneFlags& flags_;
    const TutorialCounters& tutorial_;
    MainScreenNodes& screen_;
    const ShellState& shell_;
    OptionsScreen& options_;
    Links links_;
};

}  // namespace skr
