#pragma once

namespace skr {

// A change of stage under way, from the map choice until the new stage opens.
struct StageTravel {
    // Set while the old monster fades out; further map choices wait for the new stage, so one
    // choice brings exactly one monster (or one ending).
    bool stage_change_pending = false;
};

}  // namespace skr
