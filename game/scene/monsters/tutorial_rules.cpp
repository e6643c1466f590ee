#include "game/scene/monsters/tutorial_rules.h"

namespace skr {

TutorialTabPlan level_two_tab_plan(const TutorialTabInput& in) {
    if (in.t3_kills <= 1 && in.t4_kills == 0) {
        return {TutorialTab::stats, 1, in.stat_points > 0};
    }
    if (in.t3_kills == 2 && in.t4_kills <= 1) {
        return {TutorialTab::equipment, 2, !in.tuto_step_3};
    }
    // A third kill after the spell tab opened would otherwise leave no tab at all on screen.
    if (in.t3_kills == 2 && in.t4_kills >= 2) return {TutorialTab::spells, 3, true};
    return {};
}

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
