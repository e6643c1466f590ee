#pragma once

namespace skr {

// What the spell timers carry from one cast to the next.
struct SpellCasting {
    bool double_cast_pending = false;  // the last first or timed cast rolled a double cast
};

}  // namespace skr
