/*
 * Pure arithmetic on stage ids, where the tens digit is the world and the units digit the area,
 * deciding what the map offers and which files a stage uses.
 */
#include "game/scene/map/stage_rules.h"

#include <algorithm>
#include <cstdio>

namespace skr {

namespace {

constexpr int kBridgesPerRow = kAreasPerWorld - 1;

}  // namespace

// 14 gives 15 and 15 gives 21. The final stage is not special here: 75 gives 81, which the map has
// no button for.
int stage_successor(int stage) {
    return stage % 10 < kAreasPerWorld ? stage + 1 : (stage / 10 + 1) * 10 + 1;
}

bool stage_selectable(int stage, int stage_record) {
    return stage <= stage_successor(stage_record);
}

std::string world_music_file(int stage) { return "bgm" + std::to_string(stage / 10) + ".ogg"; }

std::string stage_background_picture(int stage) {
    if (stage == kFinalStage) return "world07_02.png";
    char name[32];
    std::snprintf(name, sizeof name, "world%02d.png", stage / 10);
    return name;
}

std::string world_strip_picture(int world, bool previous_world_cleared) {
    if (world > 1 && !previous_world_cleared) return "s_world_u.png";
    char name[32];
    std::snprintf(name, sizeof name, "s_world%02d.png", world);
    return name;
}

// With record 23, row 1 has 4 bridges, row 2 has 3 and row 3 none. Record 25 is capped at 4.
int bridges_in_row(int world, int stage_record) {
    const int record_world = stage_record / 10;
    if (world < record_world) return kBridgesPerRow;
    if (world > record_world) return 0;
    return std::min(stage_record % 10, kBridgesPerRow);
}

FinalButtonLook final_button_look(int stage_record) {
    if (stage_record == kFinalStage) return FinalButtonLook::cleared;
    if (stage_record == kFinalStage - 1) return FinalButtonLook::ordinary;
    return FinalButtonLook::locked;
}

}  // namespace skr
