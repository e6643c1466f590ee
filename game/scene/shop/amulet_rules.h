#pragma once

#include <string>
#include <vector>

#include "game/state/player_state.h"
#include "game/tables/monster_draw.h"

namespace skr {

// Indices (kind * 5 + slot) of the amulets not owned yet, in ascending order.
std::vector<int> not_owned_amulets(const AmuletCounts& counts);
// Amulets owned at least once, out of 50.
int owned_amulet_count(const AmuletCounts& counts);

// The amulet box deals one of the not-owned amulets, each equally likely, drawing
// get_random(0, n - 1) over them; -1 when every amulet is owned (no draw is made).
int pick_amulet_box(const AmuletCounts& counts, const RandomInt& get_random);

// What one amulet of a kind promises ("Gold income +2%"), shown in its info popup and receipt.
std::string amulet_effect_text(int kind);
// The total of a kind for `owned_slots` owned slots, shown under its row on the amulet screen;
// the set text once all five are owned.
std::string amulet_total_text(int kind, int owned_slots);

// Font size and extra letter spacing of a kind's effect text, so the longer ones fit the popup.
struct EffectTextLook {
    float size;
    float letter_spacing;
};
EffectTextLook amulet_effect_text_look(int kind);

}  // namespace skr
