#pragma once

#include "game/scene/core/scene_tags.h"

namespace skr {

// The share menu that follows a beaten boss is the scene's child under kShareMenuTag.
struct ShareState {
    bool share_in_progress = false;  // "Share" was pressed; more presses wait for the menu to go
};

}  // namespace skr
