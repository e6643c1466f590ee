#include "game/scene/combat/auto_tap.h"

#include "engine/core/label.h"
#include "engine/ui/image_button.h"
#include "game/scene/combat/auto_tap_rules.h"
#include "game/scene/combat/tap_attack.h"
#include "game/scene/combat/tap_rules.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/core/wallet.h"
#include "game/state/monster_record.h"
#include "game/state/player_state.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

AutoTap::AutoTap(PlayerState& player, const MonsterRecord& monster, SceneFlags& flags,
                 const MainScreenNodes& screen, Wallet& wallet, SceneTimers& timers,
                 TapAttack& tap_attack, const bool& on_background, const int& touchcount,
                 Links links)
    : player_(player),
      monster_(monster),
      flags_(flags),
      screen_(screen),
      wallet_(wallet),
      timers_(timers),
      tap_attack_(tap_attack),
      on_background_(on_background),
      touchcount_(touchcount),
      links_(std::move(links)) {}

void AutoTap::use_auto_tab_item() {
    if (player_.auto_staff) {
        // The staff never runs out: pressing its toggle only flips the toggle's own picture, the
        // repeat stays on for good.
        flags_.auto_tap_active = true;
    } else {
        // A running scroll keeps its button disabled; refusing here too keeps a stray call from
        // spending a second scroll on the same 200 seconds.
        if (player_.auto_scroll_count <= 0 || flags_.auto_tap_active) return;
        wallet_.use_scroll();
        flags_.auto_tap_active = true;
        if (screen_.auto_tap_button) screen_.auto_tap_button->set_enabled(false);
        timers_.schedule(
            kReduceAutoScrollTimeTimer, [this](float dt) { reduce_auto_scroll_time(dt); },
            kAutoScrollTick);
    }
    links_.show_auto_tap_hint();
}

float AutoTap::set_auto_tab_time_gap() {
    return auto_tab_time_gap(amulet_value(player_.amulet_count, AmuletKind::haste));
}

void AutoTap::auto_tab(float) {
    if (!flags_.auto_tap_active || !flags_.input_enabled || !flags_.monster_attack_able ||
        on_background_ || touchcount_ == 0) {
        return;
    }
    if (tap_starts_combat(monster_.monster_hp, monster_.monster_max_hp, monster_.monster_kind)) {
        tap_attack_.start_combat();
    }
    tap_attack_.touchEvent();
    // Further fingers only count while the repeat runs under the first.
    flags_.tap_accepting = false;
}

void AutoTap::reduce_auto_scroll_time(float) {
    // Only fighting time counts: popups and the revive screen pause the scroll.
    if (!flags_.input_enabled) return;
    flags_.auto_scroll_seconds -= kAutoScrollTick;
    if (flags_.auto_scroll_seconds > 0) return;
    timers_.unschedule(kReduceAutoScrollTimeTimer);
    end_auto_tab_item();
}

void AutoTap::end_auto_tab_item() {
    flags_.auto_scroll_seconds = kAutoScrollSeconds;
    if (player_.auto_staff) {
        // A staff bought while a scroll ran: the scroll's end must not switch the staff off.
        if (screen_.auto_staff_toggle) screen_.auto_staff_toggle->set_enabled(true);
        return;
    }
    flags_.auto_tap_active = false;
    if (screen_.auto_tap_button && player_.auto_scroll_count >= 1) {
        screen_.auto_tap_button->set_enabled(true);
    }
}

}  // namespace skr
