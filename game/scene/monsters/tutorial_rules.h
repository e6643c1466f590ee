#pragma once

#include "game/state/player_state.h"

namespace skr {

// Which tab the level-2 tutorial opens next, from the kill counters: stats first, equipment
// after two kills at level 2, spells after three more.
enum class TutorialTab { none, stats, equipment, spells };

struct TutorialTabPlan {
    TutorialTab open = TutorialTab::none;
    int visible_tab_buttons = 0;  // the first n tab buttons show (stats, equipment, spells)
    bool pointer = false;         // darken the screen and point at the step's control
};

struct TutorialTabInput {
    int t3_kills = 0;
    int t4_kills = 0;
    bool tuto_step_3 = false;  // a weapon or shield level has been bought
    int stat_points = 0;
    // Gold covers the cheapest level the step points at. Without it the pointer would freeze the
    // battle that earns the gold, so the tab opens without one until the player can pay.
    bool step_affordable = true;
};

// The level-2 step while the spell step is not yet done.
TutorialTabPlan level_two_tab_plan(const TutorialTabInput& in);

// Whether gold covers the cheapest unfinished level of the equipment step (weapon or shield) or of
// the spell step (fire, ice or thunder).
bool tutorial_step_affordable(const PlayerState& player, bool spell_step);

// What a kill at `player_level` does to the counters; counters stop at 3 (t1, t4) and 2 (t3).
struct TutorialKills {
    int t1_kills = 0;
    int t3_kills = 0;
    int t4_kills = 0;
};
TutorialKills count_tutorial_kill(int player_level, TutorialKills before);

}  // namespace skr
