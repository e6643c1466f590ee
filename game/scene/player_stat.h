#pragma once

namespace skr {

class SaveSink;
struct PlayerState;

// The saved player state as the scene holds it: loaded once at set-up, with what derives from it.
class PlayerStat {
  public:
    PlayerStat(PlayerState& player, SaveSink& saves) : player_(player), saves_(saves) {}

    void setting_player_stat();  // loads and derives the player state, applies the audio switches
    int player_magic_attack_point(int type) const;

  private:
    PlayerState& player_;
    SaveSink& saves_;
};

}  // namespace skr
