
#include "engine/core/label.h"
#include "engine/ui/image_button.h"
#include "game/scene/combat/auto_tap_rules.h"
#include "game/scene/combat/tap_rules.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/growth/spell_casting_rules.h"
#include "game/scene/hello_world.h"
#include "game/scene/shop/shop_rules.h"
#include "game/state/monster_record.h"
#include "game/state/save_keys.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

void HelloWorld::use_auto_tab_item() {
    if (player.auto_staff) {
        // The staff never runs out: pressing its toggle only flips the toggle's own picture, the
        // repeat stays on for good.
        flags.auto_tap_active = true;
    } else {
        // A running scroll keeps its button disabled; refusing here too keeps a stray call from
        // spending a second scroll on the same 200 seconds.
        if (player.auto_scroll_count <= 0 || flags.auto_tap_active) return;
        --player.auto_scroll_count;
        save_int(keys::kAutoScroll, player.auto_scroll_count);
        refresh_auto_tap_count_label();
        flags.auto_tap_active = true;
        if (screen.auto_tap_button) screen.auto_tap_button->set_enabled(false);
        schedule(kReduceAutoScrollTimeTimer, &HelloWorld::reduce_auto_scroll_time, kAutoScrollTick);
        if (player.auto_scroll_count <= kScrollBundleLimit) {
            refresh_shop_offer(kScrollOffer, read_bool(keys::kDiscountStore, false));
        }
    }
    show_auto_tap_hint();
}

float HelloWorld::set_auto_tab_time_gap() {
    return auto_tab_time_gap(amulet_value(player.amulet_count, AmuletKind::haste));
}

void HelloWorld::auto_tab(float) {
    if (!flags.auto_tap_active || !flags.input_enabled || !flags.monster_attack_able ||
        on_background || touchcount == 0) {
        return;
    }
    if (tap_starts_combat(monster.monster_hp, monster.monster_max_hp, monster.monster_kind)) {
        unschedule(kMonsterAttackTimer);
        timers.schedule(
            kMonsterAttackTimer, [this](float dt) { monster_attacks.monster_attack(dt); },
            monster_attack_interval(monster.monster_kind));
        unschedule(kPlayerSecondMagicattackTimer);
        schedule_once(kPlayerFirstMagicattackTimer, &HelloWorld::player_first_magicattack,
                      kFirstCastDelay);
    }
    tap_attack.touchEvent();
    // Further fingers only count while the repeat runs under the first.
    flags.tap_accepting = false;
}

void HelloWorld::reduce_auto_scroll_time(float) {
    // Only fighting time counts: popups and the revive screen pause the scroll.
    if (!flags.input_enabled) return;
    flags.auto_scroll_seconds -= kAutoScrollTick;
    if (flags.auto_scroll_seconds > 0) return;
    unschedule(kReduceAutoScrollTimeTimer);
    end_auto_tab_item();
}

void HelloWorld::end_auto_tab_item() {
    flags.auto_scroll_seconds = kAutoScrollSeconds;
    if (player.auto_staff) {
        // A staff bought while a scroll ran: the scroll's end must not switch the staff off.
        if (screen.auto_staff_toggle) screen.auto_staff_toggle->set_enabled(true);
        return;
    }
    flags.auto_tap_active = false;
    if (screen.auto_tap_button && player.auto_scroll_count >= 1) {
        screen.auto_tap_button->set_enabled(true);
    }
}

}  // namespace skr
