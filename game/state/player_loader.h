#pragma once

#include <iosfwd>

#include "game/state/player_state.h"

namespace eng {
class KeyValueStore;
}

namespace skr {

// Reads the whole player state from the save and derives the computed values. Missing keys give
// the fresh-install values; a value the game could never have written is brought into its range
// (save_ranges.h), named in one line on `log` and written back. Also marks stage 11 as cleared
// in the save (flushed), so the first stage always counts as beaten.
PlayerState load_player_state(eng::KeyValueStore& store, std::ostream& log);
// The same, naming corrections on stderr.
PlayerState load_player_state(eng::KeyValueStore& store);

struct AudioVolumes {
    float music = 1.0f;
    float effects = 0.3f;
};
// The volumes the stored music and effects switches ask for.
AudioVolumes stored_volumes(eng::KeyValueStore& store);

}  // namespace skr
