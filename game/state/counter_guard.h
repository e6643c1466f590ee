#pragma once

#include <cstdint>

#include "game/state/player_state.h"

namespace skr {

// Notices saved counters edited in memory behind the game's back: every legitimate change
// reseals (the scene's write-and-flush helpers do it) and the periodic check compares. A mismatch
// is only reported; the counters keep their values.
class CounterGuard {
  public:
    void seal(const PlayerState& player) { sealed_ = checksum(player); }
    bool intact(const PlayerState& player) const { return sealed_ == checksum(player); }
    static uint64_t checksum(const PlayerState& player);

  private:
    uint64_t sealed_ = 0;
};

}  // namespace skr
