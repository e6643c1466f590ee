#pragma once

// The map's subsystems: stage progression, the world map, the ending.
// The composition root builds them all; a subsystem includes only the peers it calls.
#include "game/scene/map/ending_sequence.h"
#include "game/scene/map/stage_progression.h"
#include "game/scene/map/world_map_screen.h"
