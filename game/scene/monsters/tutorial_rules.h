#pragma once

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
};

// The level-2 step while the spell step is not yet done.
TutorialTabPlan level_two_tab_plan(const TutorialTabInput& in);

// What a kill at `player_level` does to the counters; counters stop at 3 (t1, t4) and 2 (t3).
struct TutorialKills {
    int t1_kills = 0;
    int t3_kills = 0;
    int t4_kills = 0;
};
TutorialKills count_tutorial_kill(int player_level, TutorialKills before);

}  // namespace skr
