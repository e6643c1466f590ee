// Operations the start-up and the main screen already call, whose subsystems are built later.
// Each moves out into its subsystem's own file when that subsystem is built.

#include "game/scene/hello_world.h"

namespace skr {

void HelloWorld::create_monster(int) {}

bool HelloWorld::onTouchBegan(const eng::Touch&) { return false; }
void HelloWorld::onTouchEnded(const eng::Touch&) {}

void HelloWorld::tab_screen_1_open() {}
void HelloWorld::tab_screen_2_open() {}
void HelloWorld::tab_screen_3_open() {}
void HelloWorld::tab_screen_4_open() {}

void HelloWorld::open_map_screen() {}
void HelloWorld::open_accessory_screen() {}
void HelloWorld::open_option_screen() {}
void HelloWorld::use_auto_tab_item() {}
void HelloWorld::tab_screen_4_p_item(eng::Node*) {}

void HelloWorld::build_stats_panel() {}
void HelloWorld::build_equipment_panel() {}
void HelloWorld::build_spell_panel() {}
void HelloWorld::build_shop_panel() {}

void HelloWorld::show_adcolony_ad() {}
void HelloWorld::show_unityads_ad() {}
void HelloWorld::onAdColonyChange(bool) {}
void HelloWorld::onAdColonyReward(bool, int) {}
void HelloWorld::onAdColonyStarted() {}
void HelloWorld::onAdColonyFinished() {}

}  // namespace skr
