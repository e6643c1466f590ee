/*
 * Builds the save keys that contain an amulet, a stage or a world and area.
 */
#include "game/state/save_keys.h"

namespace skr::keys {

std::string accessory_key(int kind, int slot) {
    // at() throws std::out_of_range for a bad kind or slot instead of reading past the name
    // tables.
    return std::string("accessory_") + kAmuletKindNames.at(kind) + "_" + kAmuletSlotNames.at(slot);
}

std::string boss_clear_key(int stage) { return "stage_" + std::to_string(stage) + "_boss_clear"; }

std::string store_gold_purchase_key(int world, int area) {
    return "stage_" + std::to_string(world) + "_" + std::to_string(area) +
           "_store_gold_purchase_count";
}

}  // namespace skr::keys
