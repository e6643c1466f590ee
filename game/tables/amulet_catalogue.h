#pragma once

#include <string>
#include <string_view>

#include "game/state/player_state.h"

namespace skr {

// Kind and slot numbers, in the order of the save keys (save_keys.h).
enum class AmuletKind : int {
    wealth = 0,
    luck,
    energy,
    strength,
    haste,
    revival,
    will,
    health,
    mana,
    focus,
};

enum class AmuletSlot : int { ring = 0, medal, bracelet, earring, necklace };

inline constexpr int kAmuletTotal = kAmuletKinds * kAmuletSlots;

// What one owned slot of a kind is worth, and what a complete set of five is worth instead of
// five times that (luck 15 per slot but 100 for the set, health 1 per slot but 7 for the set).
struct AmuletBonus {
    int per_slot;
    int full_set;
};

AmuletBonus amulet_bonus(AmuletKind kind);

// The value a kind adds to its rule for `owned_slots` owned slots (0..5): per_slot times the
// count, lifted to full_set when all five are owned.
int amulet_value_for(AmuletKind kind, int owned_slots);

// The same from the hero's counts, worked out fresh at every use: copies beyond the first do not
// count.
int amulet_value(const AmuletCounts& amulets, AmuletKind kind);

// Amulet index kind * 5 + slot (0..49) and the pictures numbered index + 1: "a001.png" small,
// "b001.png" large. An index outside 0..49 gives an empty name.
int amulet_index(int kind, int slot);
std::string amulet_small_picture(int index);
std::string amulet_large_picture(int index);

// Names shown to the player: the noun of one amulet ("Key"), the suffix of its kind
// ("of Wealth") and both together ("Key of Wealth"). Empty outside the catalogue.
std::string_view amulet_noun(int kind, int slot);
std::string_view amulet_suffix(int kind);
std::string amulet_full_name(int kind, int slot);

}  // namespace skr
