#pragma once

#include "host/headless/headless_game.h"

namespace skr::testing_support {

// A headless game on the generated pack with a fixed seed, so each run meets the same monsters.
inline HeadlessGameConfig seeded_game_config() {
    HeadlessGameConfig c;
    c.asset_dir = SKORRATH_ASSET_DIR;
    c.seed = 11;
    return c;
}

}  // namespace skr::testing_support
