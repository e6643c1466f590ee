/*
 * Puts a fight on hold by cancelling its timers outright, so time already counted towards a strike
 * or spell is lost and each timer has to be scheduled anew afterwards.
 */
#include "game/scene/core/battle_freeze.h"

#include "game/scene/core/modal_gate.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/timer_names.h"

namespace skr {

void freeze_battle_for_popup(SceneFlags& flags, SceneTimers& timers, ModalGate& gate) {
    flags.input_enabled = false;
    timers.unschedule(kGameStateTimer);
    timers.unschedule(kPlayerFirstMagicattackTimer);
    timers.unschedule(kPlayerSecondMagicattackTimer);
    timers.unschedule(kMonsterAttackTimer);
    flags.awaiting_first_tap = true;
    flags.monster_attack_able = false;
    gate.disable_main_buttons();
    flags.popup_open = true;
}

}  // namespace skr
