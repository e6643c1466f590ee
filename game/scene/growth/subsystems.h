#pragma once

// Growth's subsystems: the bottom tabs, the stats, equipment and spell panels, spell casting.
// The composition root builds them all; a subsystem includes only the peers it calls.
#include "game/scene/growth/equipment_panel.h"
#include "game/scene/growth/growth_panel.h"
#include "game/scene/growth/spell_caster.h"
#include "game/scene/growth/spell_panel.h"
#include "game/scene/growth/stats_panel.h"
#include "game/scene/growth/tab_bar.h"
#include "game/scene/growth/tab_buttons_lock.h"
#include "game/scene/growth/upgrade_refresh.h"
