/*
 * Holds the fixed amulet tables, all indexed by the same kind and slot numbers as the hero's
 * counts. For a bonus, the counts are reduced to a number of owned slots, which is then priced
 * from the bonus table. Names, indexes and pictures are range-checked and give an empty result or
 * -1 outside the catalogue.
 */
#include "game/tables/amulet_catalogue.h"

#include <array>
#include <cstdio>

#include "game/state/derived_stats.h"

namespace skr {

namespace {

// Rows must follow the order of AmuletKind, since the enum value is the index. Units differ from
// row to row, so values of two kinds cannot be compared.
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

// Views of string literals, which live as long as the program, so the accessors can return them
// without copying.
constexpr std::array<std::string_view, kAmuletKinds> kSuffixes = {
    "of Wealth",  "of Luck", "of Energy", "of Strength", "of Haste",
    "of Revival", "of Will", "of Health", "of Mana",     "of Focus"};

// Rows are kinds, columns are slots. Slot 2 of wealth is a "Key" here although its save key says
// bracelet.
constexpr std::array<std::array<std::string_view, kAmuletSlots>, kAmuletKinds> kNouns = {{
    {"Ring", "Medal", "Key", "Headgear", "Pot"},
    {"Earring", "Charm", "Stone", "Leaf", "Bracelet"},
    {"Book", "Mirror", "Bowl", "Powder", "Seed"},
    {"Gloves", "Horn", "Bracelet", "Marble", "Necklace"},
    {"Boots", "Wings", "Cogwheel", "Potion", "Sandglass"},
    {"Gem", "Key", "Pot", "Charm", "Soil"},
    {"Bracelet", "Stone", "Grail", "Torch", "Medal"},
    {"Tunic", "Fruit", "Bowl", "Earring", "Headgear"},
    {"Ring", "Necklace", "Book", "Sand", "Potion"},
    {"Chalk", "Glasses", "Sandglass", "Marble", "Ruler"},
}};

bool in_catalogue(int kind, int slot) {
    return kind >= 0 && kind < kAmuletKinds && slot >= 0 && slot < kAmuletSlots;
}

std::string numbered_picture(char prefix, int index) {
    // Rejecting other indexes also keeps the number at three digits: index 49 with prefix b gives
    // "b050.png", well within the buffer.
    if (index < 0 || index >= kAmuletTotal) return {};
    char name[16];
    std::snprintf(name, sizeof name, "%c%03d.png", prefix, index + 1);
    return name;
}

}  // namespace

// The kind must be one of the ten enumerators, as the table is read without a check.
AmuletBonus amulet_bonus(AmuletKind kind) { return kBonuses[static_cast<int>(kind)]; }

int amulet_value_for(AmuletKind kind, int owned_slots) {
    const AmuletBonus bonus = amulet_bonus(kind);
    // A full set replaces the product: energy gives 2 * 4 = 8 for four slots, but 12 for five, not
    // 10.
    if (owned_slots >= kAmuletSlots) return bonus.full_set;
    if (owned_slots <= 0) return 0;
    return bonus.per_slot * owned_slots;
}

int amulet_value(const AmuletCounts& amulets, AmuletKind kind) {
    return amulet_value_for(kind, owned_slot_count(amulets, static_cast<int>(kind)));
}

int amulet_index(int kind, int slot) {
    // Kind 3, slot 2 gives 3 * 5 + 2 = 17, whose small picture is "a018.png". The -1 for a bad
    // pair gives an empty picture name.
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
    // Checked here as well, or a bad pair would yield a lone space instead of an empty name.
    if (!in_catalogue(kind, slot)) return {};
    std::string name(amulet_noun(kind, slot));
    name += ' ';
    name += amulet_suffix(kind);
    return name;
}

}  // namespace skr
