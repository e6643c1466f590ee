#pragma once

namespace eng {
class Node;
}

namespace skr {

struct HeroBarNodes;
struct PlayerState;
struct SceneFlags;
struct ShellState;

// The hero's top bar: experience, level, HP and the gold counter, built by create_player and
// kept in step with the player state by the update calls.
class HeroBar {
  public:
    HeroBar(eng::Node& layer, const ShellState& shell, const PlayerState& player,
            HeroBarNodes& hero, SceneFlags& flags)
        : layer_(layer), shell_(shell), player_(player), hero_(hero), flags_(flags) {}

    void create_player();       // hero top bar; clears player_down
    void centre_gold_row();     // gold_label and gold_icon centred as a pair
    void refresh_gold_label();  // gold_label shows player.gold, then the row is re-centred
    void update_exp_fill();     // exp_fill from player_exp / next_level_exp
    void update_hp_fill();      // player_hp_fill from player_hp / player_max_hp
    void update_level_label();  // "LV %d"; does nothing on short screens

  private:
    eng::Node& layer_;
    const ShellState& shell_;
    const PlayerState& player_;
    HeroBarNodes& hero_;
    SceneFlags& flags_;
};

}  // namespace skr
