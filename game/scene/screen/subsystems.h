#pragma once

// The screen's subsystems: the main screen, options, the save warning, the share menu.
// The composition root builds them all; a subsystem includes only the peers it calls.
#include "game/scene/screen/main_screen.h"
#include "game/scene/screen/options_screen.h"
#include "game/scene/screen/save_warning.h"
#include "game/scene/screen/share_menu.h"
