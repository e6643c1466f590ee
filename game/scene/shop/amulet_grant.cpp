#include <string>

#include "engine/core/label.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/hello_world.h"
#include "game/scene/shop/amulet_rules.h"
#include "game/state/counter_math.h"
#include "game/state/save_keys.h"

namespace skr {

void HelloWorld::player_accessory_rewards(int kind, int slot) {
    if (kind < 0 || kind > 8) kind = 9;
    if (slot < 0 || slot > 3) slot = 4;
    int32_t& count = player.amulet_count[kind][slot];
    count = add_counter(count, 1);
    save_int(keys::accessory_key(kind, slot), count);
}

bool HelloWorld::recompute_all_amulets_owned() {
    amulets.all_amulets_owned = not_owned_amulets(player.amulet_count).empty();
    return amulets.all_amulets_owned;
}

void HelloWorld::start_amulet_button_blink() {
    flags.amulet_button_blink = true;
    schedule_once(kAButtonBlinkEndTimer, &HelloWorld::a_button_blink_end, 6.0f);
}

void HelloWorld::refresh_amulet_screen_after_grant(int kind, int slot) {
    eng::Node* panel = amulet_screen_panel();
    if (!panel || kind < 0 || kind >= kAmuletKinds || slot < 0 || slot >= kAmuletSlots) return;
    if (auto* counter = dynamic_cast<eng::Label*>(panel->child_by_tag(kAccessoryCounterTag))) {
        counter->set_text(std::to_string(owned_amulet_count(player.amulet_count)) + "/50");
    }
    if (auto* crystals = dynamic_cast<eng::Label*>(panel->child_by_name("amulet_crystal_label"))) {
        crystals->set_text(std::to_string(player.crystals));
    }
    if (auto* scroll = dynamic_cast<eng::ScrollView*>(panel->child_by_tag(kAccessoryScrollTag))) {
        eng::Node* grid = scroll->container();
        if (auto* button = dynamic_cast<eng::PushButton*>(
                grid->child_by_tag(kAccessoryButtonTagBase + 10 * kind + slot))) {
            button->set_enabled(player.amulet_count[kind][slot] >= 1);
        }
        if (auto* total =
                dynamic_cast<eng::Label*>(grid->child_by_tag(kAccessoryTotalTagBase + kind))) {
            style_amulet_total(*total, kind);
        }
    }
    refresh_amulet_box_button(false);
}

}  // namespace skr
