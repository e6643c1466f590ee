#pragma once

// Combat's subsystems: taps, auto-tap, the hero's bar, hit feedback, the monster's attacks.
// The composition root builds them all; a subsystem includes only the peers it calls.
#include "game/scene/combat/auto_tap.h"
#include "game/scene/combat/hero_bar.h"
#include "game/scene/combat/hit_feedback.h"
#include "game/scene/combat/monster_attack.h"
#include "game/scene/combat/tap_attack.h"
