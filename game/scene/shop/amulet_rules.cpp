/*
 * Answers questions about an amulet collection from its counts alone: which are missing, which one
 * a box deals, and what the texts say. The list from not_owned_amulets is the base for both the
 * owned count and the draw, so they cannot disagree on what counts as owned. The random source is
 * passed in by the caller.
 */
#include "game/scene/shop/amulet_rules.h"

#include <array>

#include "game/format/captions.h"
#include "game/state/derived_stats.h"

namespace skr {

namespace {

// A total is `total` with the number; the set shows `set_number` instead of per_slot * n.
struct TotalText {
    // Shown without formatting, so a single % is enough here; `total` goes through tr_printf and
    // needs %% for a printed percent sign. N_ marks the texts for translation, and the lookup
    // happens on use.
    const char* effect;  // the per-amulet text
    const char* total;
    int per_slot;
    int set_number;
};

// The will texts promise 7% a slot and 40% for the set; the rescue rule itself grants more.
constexpr std::array<TotalText, kAmuletKinds> kTexts = {{
    {N_("Gold income +2%"), N_("Gold income +%d%%"), 2, 12},
    {N_("Treasure chest chance +15%"), N_("Treasure chest chance +%d%%"), 15, 100},
    {N_("Spell double cast chance +2%"), N_("Spell double cast chance +%d%%"), 2, 12},
    {N_("Critical attack damage +2%"), N_("Critical attack damage +%d%%"), 2, 12},
    {N_("Auto attack speed +2%"), N_("Auto attack speed +%d%%"), 2, 12},
    {N_("Revive 1 second faster"), N_("Revive %d seconds faster"), 1, 7},
    {N_("Chance to defend final blow +7%"), N_("Chance to defend final blow +%d%%"), 7, 40},
    {N_("STR bonus +1"), N_("STR bonus +%d"), 1, 7},
    {N_("INT bonus +1"), N_("INT bonus +%d"), 1, 7},
    {N_("DEX bonus +1"), N_("DEX bonus +%d"), 1, 7},
}};

bool valid_kind(int kind) { return kind >= 0 && kind < kAmuletKinds; }

}  // namespace

std::vector<int> not_owned_amulets(const AmuletCounts& counts) {
    std::vector<int> out;
    for (int kind = 0; kind < kAmuletKinds; ++kind) {
        for (int slot = 0; slot < kAmuletSlots; ++slot) {
            // Kind 3, slot 2 becomes 3 * 5 + 2 = 17. Walking kinds and then slots gives the
            // ascending order.
            if (accessory_effect(counts[kind][slot]) == 0)
                out.push_back(kind * kAmuletSlots + slot);
        }
    }
    return out;
}

int owned_amulet_count(const AmuletCounts& counts) {
    // Counts different amulets, not copies: with 12 missing the result is 50 - 12 = 38, however
    // many duplicates there are.
    return kAmuletKinds * kAmuletSlots - static_cast<int>(not_owned_amulets(counts).size());
}

int pick_amulet_box(const AmuletCounts& counts, const RandomInt& get_random) {
    const std::vector<int> candidates = not_owned_amulets(counts);
    if (candidates.empty()) return -1;
    // A single candidate needs no draw, so the random source is left untouched.
    if (candidates.size() == 1) return candidates.front();
    const int n = static_cast<int>(candidates.size());
    const int drawn = get_random(0, n - 1);
    // A drawn number outside the list falls back to the first candidate instead of reading past
    // the end.
    return drawn >= 0 && drawn < n ? candidates[drawn] : candidates.front();
}

std::string amulet_effect_text(int kind) { return valid_kind(kind) ? tr(kTexts[kind].effect) : ""; }

std::string amulet_total_text(int kind, int owned_slots) {
    if (!valid_kind(kind)) return {};
    const TotalText& t = kTexts[kind];
    // For kind 0, three slots give 2 * 3 = 6, while all five give the set's 12 rather than 10.
    const int number = owned_slots >= kAmuletSlots ? t.set_number : t.per_slot * owned_slots;
    return tr_printf(t.total, number);
}

EffectTextLook amulet_effect_text_look(int kind) {
    switch (kind) {
        case 1:  // luck
        case 2:  // energy
            return {20, -1.5f};
        case 5:  // revival
        case 6:  // will
            return {19, -1.5f};
        default:
            return {21, 0};
    }
}

}  // namespace skr
