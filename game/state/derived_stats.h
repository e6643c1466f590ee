#pragma once

#include <cstdint>

#include "game/state/player_state.h"

namespace skr {

// Tap damage before STR and criticals; the weapon's last level adds a jump (99 -> 200, 100 -> 225).
int32_t weapon_damage_for(int32_t weapon_level);
// Hero maximum HP; the shield's last level adds a jump (99 -> 535, 100 -> 600).
int32_t max_hp_for(int32_t shield_level);
// Damage of spell `type` (1 fire, 2 ice, 3 thunder: 11 per level; 4 meteor by its level table;
// anything else 0).
int32_t player_magic_attack_point(const PlayerState& player, int type);

// An amulet counts once however many copies are owned.
int accessory_effect(int count);
// How many of a kind's five slots are owned at least once (0..5).
int owned_slot_count(const AmuletCounts& amulets, int kind);

}  // namespace skr
