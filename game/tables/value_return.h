#pragma once

#include <cstdint>

namespace skr {

// The economy curves: upgrade prices, the experience curve and the per-stage gold amounts.
// Every lookup is a bounds check and one table read; an index outside a table's range gives 0.
class ValueReturn {
  public:
    ValueReturn() = delete;

    // Gold to raise the weapon or the shield from `level` (0..99) to the next level.
    static uint64_t return_item_upgrade_gold(int level);
    // Gold to raise the fire, ice or thunder spell from `level` (0..99) to the next level.
    static uint64_t return_normal_magic_level_up_gold(int level);
    // Gold for the next level of the meteor spell; `level` is its current level (1..9).
    static uint64_t return_meteor_level_up_gold(int level);
    // Experience needed to go from character level `level` (1..100) to the next.
    static uint32_t return_player_level_up_exp(int level);

    // Per-stage gold, indexed by stage id 11..74; ids that are no stage and stage 75 give 0.
    static uint64_t return_chest_box_gold(int stage);
    static uint64_t return_tab_gold(int stage);
    static uint64_t return_store_gold(int stage);
};

}  // namespace skr
