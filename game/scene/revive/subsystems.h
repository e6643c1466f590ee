#pragma once

// Revive's subsystems: the death screen and the rewarded videos.
// The composition root builds them all; a subsystem includes only the peers it calls.
#include "game/scene/revive/death_screen.h"
#include "game/scene/revive/rewarded_video.h"
