/*
 * Holds the level 2 tutorial's decisions as plain functions: count_tutorial_kill moves the
 * counters, level_two_tab_plan turns them into a tab, and tutorial_step_affordable tells it
 * whether a pointer makes sense.
 */
#include "game/scene/monsters/tutorial_rules.h"

#include <cstdint>
#include <optional>

#include "game/scene/growth/upgrade_rules.h"
#include "game/tables/value_return.h"

namespace skr {

// Combinations outside the three steps, such as t3_kills 1 with t4_kills 1, give the empty plan.
TutorialTabPlan level_two_tab_plan(const TutorialTabInput& in) {
    if (in.t3_kills <= 1 && in.t4_kills == 0) {
        return {TutorialTab::stats, 1, in.stat_points > 0};
    }
    if (in.t3_kills == 2 && in.t4_kills <= 1) {
        return {TutorialTab::equipment, 2, !in.tuto_step_3 && in.step_affordable};
    }
    // A third kill after the spell tab opened would otherwise leave no tab at all on screen.
    if (in.t3_kills == 2 && in.t4_kills >= 2) return {TutorialTab::spells, 3, in.step_affordable};
    return {};
}

bool tutorial_step_affordable(const PlayerState& player, bool spell_step) {
    std::optional<uint64_t> cheapest;
    auto consider = [&cheapest](int level, uint64_t (*price)(int)) {
        // Capped levels are left out. If all are capped, `cheapest` stays empty and the answer is
        // false, so no pointer asks for a purchase that cannot be made.
        if (level >= kUpgradeLevelCap) return;
        const uint64_t cost = price(level);
        if (!cheapest || cost < *cheapest) cheapest = cost;
    };
    if (spell_step) {
        for (int level : {player.fire_level, player.ice_level, player.thunder_level}) {
            consider(level, &ValueReturn::return_normal_magic_level_up_gold);
        }
    } else {
        for (int level : {player.weapon_level, player.shield_level}) {
            consider(level, &ValueReturn::return_item_upgrade_gold);
        }
    }
    return cheapest && player.gold >= *cheapest;
}

// At level 2 the first two kills go to t3 and the next three to t4: after four kills they stand at
// 2 and 2, which opens the spell tab. From level 3 on nothing changes.
TutorialKills count_tutorial_kill(int player_level, TutorialKills k) {
    if (player_level == 1) {
        if (k.t1_kills <= 2) ++k.t1_kills;
    } else if (player_level == 2) {
        if (k.t3_kills < 2) {
            ++k.t3_kills;
        } else if (k.t4_kills <= 2) {
            ++k.t4_kills;
        }
    }
    return k;
}

}  // namespace skr
