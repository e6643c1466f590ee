#pragma once

#include <string>

#include "game/state/stage_id.h"

namespace skr {

// The stage after `stage`: the next area, or the first area of the next world after area 5.
int stage_successor(int stage);
// A stage may be travelled to when it is no further than one past the last beaten boss.
bool stage_selectable(int stage, int stage_record);

// "bgm<world>.ogg" for the world of `stage`.
std::string world_music_file(int stage);
// "world<NN>.png" for the world of `stage`; the final stage has its own picture.
std::string stage_background_picture(int stage);

// A world's strip on the map shows its own picture once the world before it is finished.
std::string world_strip_picture(int world, bool previous_world_cleared);
// How many of the four bridges of a map row are drawn: each leads out of a beaten stage, and none
// joins two worlds.
int bridges_in_row(int world, int stage_record);

enum class FinalButtonLook {
    locked,    // the final boss is still out of reach
    ordinary,  // reachable: an ordinary stage button
    cleared,   // the final boss has fallen; choosing it replays the ending
};
FinalButtonLook final_button_look(int stage_record);

}  // namespace skr
