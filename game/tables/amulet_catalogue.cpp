/*
 * Holds the amulet tables and turns a kind, a slot or a flat index into a bonus, a picture name or
 * a caption. The tables are indexed directly by kind and slot number, so their rows and columns
 * must keep the order of those numbers. amulet_index flattens a pair into the index the picture
 * functions take, and its -1 for an invalid pair becomes an empty picture name there.
 */
#include "game/tables/amulet_catalogue.h"

#include <array>
#include <cstdio>

#include "game/format/captions.h"
#include "game/state/derived_stats.h"

namespace skr {

namespace {

// Each row is {per_slot, full_set}: four energy slots give 8, and the fifth lifts the value to 12,
// not 10.
constexpr std::array<AmuletBonus, kAmuletKinds> kBonuses = {{
    {1, 6},     // wealth: gold +2 % per step
    {15, 100},  // luck: chest threshold out of 10000
    {2, 12},    // energy: double cast chance in %
    {1, 6},     // strength: critical +2 % per step
    {1, 6},     // haste: auto-tap interval -2 % per step
    {1, 7},     // revival: seconds off the countdown
    {1, 6},     // will: rescue chance in tenths
    {1, 7},     // health: STR bonus
    {1, 7},     // mana: INT bonus
    {1, 7},     // focus: DEX bonus
}};

constexpr std::array<std::string_view, kAmuletKinds> kSuffixes = {
    N_("of Wealth"),  N_("of Luck"), N_("of Energy"), N_("of Strength"), N_("of Haste"),
    N_("of Revival"), N_("of Will"), N_("of Health"), N_("of Mana"),     N_("of Focus")};

// Rows are kinds, columns are slots. A noun need not match the slot's name in AmuletSlot: slot 0
// of luck, ring there, is "Earring" here.
constexpr std::array<std::array<std::string_view, kAmuletSlots>, kAmuletKinds> kNouns = {{
    {N_("Ring"), N_("Medal"), N_("Key"), N_("Headgear"), N_("Pot")},
    {N_("Earring"), N_("Charm"), N_("Stone"), N_("Leaf"), N_("Bracelet")},
    {N_("Book"), N_("Mirror"), N_("Bowl"), N_("Powder"), N_("Seed")},
    {N_("Gloves"), N_("Horn"), N_("Bracelet"), N_("Marble"), N_("Necklace")},
    {N_("Boots"), N_("Wings"), N_("Cogwheel"), N_("Potion"), N_("Sandglass")},
    {N_("Gem"), N_("Key"), N_("Pot"), N_("Charm"), N_("Soil")},
    {N_("Bracelet"), N_("Stone"), N_("Grail"), N_("Torch"), N_("Medal")},
    {N_("Tunic"), N_("Fruit"), N_("Bowl"), N_("Earring"), N_("Headgear")},
    {N_("Ring"), N_("Necklace"), N_("Book"), N_("Sand"), N_("Potion")},
    {N_("Chalk"), N_("Glasses"), N_("Sandglass"), N_("Marble"), N_("Ruler")},
}};

bool in_catalogue(int kind, int slot) {
    return kind >= 0 && kind < kAmuletKinds && slot >= 0 && slot < kAmuletSlots;
}

// Picture numbers start at 1 and are padded to three digits: index 17 with prefix 'a' gives
// "a018.png". The index stops at 49, so a name takes 9 bytes with its NUL.
std::string numbered_picture(char prefix, int index) {
    if (index < 0 || index >= kAmuletTotal) return {};
    char name[16];
    std::snprintf(name, sizeof name, "%c%03d.png", prefix, index + 1);
    return name;
}

}  // namespace

// Indexes without a range check, so kind must be one of the enumerators.
AmuletBonus amulet_bonus(AmuletKind kind) { return kBonuses[static_cast<int>(kind)]; }

int amulet_value_for(AmuletKind kind, int owned_slots) {
    const AmuletBonus bonus = amulet_bonus(kind);
    if (owned_slots >= kAmuletSlots) return bonus.full_set;
    if (owned_slots <= 0) return 0;
    return bonus.per_slot * owned_slots;
}

int amulet_value(const AmuletCounts& amulets, AmuletKind kind) {
    return amulet_value_for(kind, owned_slot_count(amulets, static_cast<int>(kind)));
}

int amulet_index(int kind, int slot) {
    return in_catalogue(kind, slot) ? kind * kAmuletSlots + slot : -1;
}

std::string amulet_small_picture(int index) { return numbered_picture('a', index); }

std::string amulet_large_picture(int index) { return numbered_picture('b', index); }

std::string_view amulet_noun(int kind, int slot) {
    return in_catalogue(kind, slot) ? kNouns[kind][slot] : std::string_view{};
}

std::string_view amulet_suffix(int kind) {
    return kind >= 0 && kind < kAmuletKinds ? kSuffixes[kind] : std::string_view{};
}

std::string amulet_full_name(int kind, int slot) {
    // An empty view has a null data(), so the pair is checked before either part reaches tr.
    if (!in_catalogue(kind, slot)) return {};
    // Both parts are literals of the tables above, so their views end in a NUL.
    return std::string(tr(amulet_noun(kind, slot).data())) + ' ' + tr(amulet_suffix(kind).data());
}

}  // namespace skr
