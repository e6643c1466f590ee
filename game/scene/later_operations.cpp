// Operations the start-up and the main screen already call, whose subsystems are built later.
// Each moves out into its subsystem's own file when that subsystem is built.

#include "game/scene/hello_world.h"

namespace skr {

// Callees of the fight: chest, share menu, notices, video grace, spells, auto-tap and tutorial.
void HelloWorld::player_first_magicattack(float) {}
void HelloWorld::player_second_magicattack(float) {}
void HelloWorld::auto_tab(float) {}
float HelloWorld::set_auto_tab_time_gap() { return 0.1388888888888889f; }

void HelloWorld::use_auto_tab_item() {}

}  // namespace skr
