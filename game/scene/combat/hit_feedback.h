#pragma once

#include "engine/core/geometry.h"

namespace skr {

// Where the player's blows are shown: looks only. No rule reads it and nothing here draws from
// the game's random numbers, so a seeded game plays the same with or without it.
struct HitFeedback {
    bool has_tap_point = false;  // the tap being handled came from a finger (not auto-tap)
    eng::Vec2 tap_point;         // world units
    unsigned sparks = 0;         // auto-tap's blows go round a fixed set of spots
};

}  // namespace skr
