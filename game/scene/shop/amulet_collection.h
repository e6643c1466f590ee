#pragma once

#include <functional>

#include "engine/input/touch.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/shell_state.h"
#include "game/state/player_state.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

namespace skr {

class CrystalShop;
class ModalGate;
class SaveSink;
class SceneTimers;

struct AmuletState {
    bool all_amulets_owned = false;  // worked out with the main screen and after each grant
    bool amulet_info_open = false;   // the amulet screen's info popup is up
};

// The amulets the player owns, how a new one is granted, and the amulet screen that shows them
// with its info popup and its box button.
class AmuletCollection {
  public:
    // What it asks of the bottom tabs and of the scene's own timers.
    struct Links {
        std::function<void()> put_tab_bar_away;
        std::function<void()> reopen_open_tab;
        std::function<void(float)> a_button_blink_end;
    };
    AmuletCollection(eng::Node& layer, SaveSink& saves, SceneTimers& timers, ModalGate& gate,
                     PlayerState& player, SceneFlags& flags, const MainScreenNodes& screen,
                     const ShellState& shell, CrystalShop& shop, Links links);

    // --- the collection (amulet_grant.cpp) ---
    void player_accessory_rewards(int kind, int slot);  // one more copy, saved
    bool recompute_all_amulets_owned();
    bool all_amulets_owned() const { return state_.all_amulets_owned; }
    void start_amulet_button_blink();  // amulet_button blinks for 6 s
    // An open amulet screen shows a newly granted amulet: counter, button, row total.
    void refresh_amulet_screen_after_grant(int kind, int slot);
    void refresh_amulet_crystals();  // the open amulet screen's crystal count

    // --- the screen (amulet_screen.cpp) ---
    void open_accessory_screen();
    void close_accessory_screen(eng::Node* sender, eng::TouchPhase phase);
    void push_buy_accessory_button();
    void open_accessory_info(eng::Node* sender, eng::TouchPhase phase);
    void close_accessory_info(eng::Node* sender, eng::TouchPhase phase);
    void refresh_amulet_box_button(bool discount);

  private:
    void build_accessory_screen();
    eng::Node* amulet_screen_panel() const;
    void style_amulet_total(eng::Label& total, int kind) const;

    eng::Node& layer_;
    SaveSink& saves_;
    SceneTimers& timers_;
    ModalGate& gate_;
    PlayerState& player_;
    SceneFlags& flags_;
    const MainScreenNodes& screen_;
    const ShellState& shell_;
    CrystalShop& shop_;
    Links links_;
    AmuletState state_;
};

}  // namespace skr
