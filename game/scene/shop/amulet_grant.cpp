/*
 * Records newly granted amulets and brings an open amulet screen up to date with them. The counts
 * in player_ are the source, and each grant is saved at once. all_amulets_owned is a stored result
 * that a grant does not touch, so after a grant recompute_all_amulets_owned has to run before the
 * screen is refreshed, or the box button would still show the old state.
 */
#include <string>
#include <utility>

#include "engine/core/label.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/shop_nodes.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/shop/amulet_collection.h"
#include "game/scene/shop/amulet_rules.h"
#include "game/state/counter_math.h"
#include "game/state/derived_stats.h"
#include "game/state/save_keys.h"

namespace skr {

AmuletCollection::AmuletCollection(eng::Node& layer, SaveSink& saves, SceneTimers& timers,
                                   ModalGate& gate, PlayerState& player, SceneFlags& flags,
                                   const MainScreenNodes& screen, const ShellState& shell,
                                   CrystalShop& shop, Links links)
    : layer_(layer),
      saves_(saves),
      timers_(timers),
      gate_(gate),
      player_(player),
      flags_(flags),
      screen_(screen),
      shell_(shell),
      shop_(shop),
      links_(std::move(links)) {}

void AmuletCollection::player_accessory_rewards(int kind, int slot) {
    // Indexes outside the table are folded onto the last kind or slot, so the array access below
    // stays in bounds: kind 12, slot -1 is counted as kind 9, slot 4.
    if (kind < 0 || kind > 8) kind = 9;
    if (slot < 0 || slot > 3) slot = 4;
    int32_t& count = player_.amulet_count[kind][slot];
    count = add_counter(count, 1);
    // Saves the new total, not the increase, under a key made from the folded indexes, so memory
    // and save name the same amulet.
    saves_.save_int(keys::accessory_key(kind, slot), count);
}

bool AmuletCollection::recompute_all_amulets_owned() {
    state_.all_amulets_owned = not_owned_amulets(player_.amulet_count).empty();
    return state_.all_amulets_owned;
}

void AmuletCollection::start_amulet_button_blink() {
    flags_.amulet_button_blink = true;
    timers_.schedule_once(kAButtonBlinkEndTimer, links_.a_button_blink_end, 6.0f);
}

void AmuletCollection::refresh_amulet_crystals() {
    eng::Node* panel = amulet_screen_panel();
    // No panel means the screen is closed. Nothing is lost, because the screen reads the crystals
    // again when it is built.
    if (!panel) return;
    if (auto* crystals = dynamic_cast<eng::Label*>(panel->child_by_name("amulet_crystal_label"))) {
        crystals->set_text(std::to_string(player_.crystals));
    }
}

void AmuletCollection::refresh_amulet_screen_after_grant(int kind, int slot) {
    eng::Node* panel = amulet_screen_panel();
    // The indexes are used below to read the counts and to form tags, so values outside the table
    // stop here.
    if (!panel || kind < 0 || kind >= kAmuletKinds || slot < 0 || slot >= kAmuletSlots) return;
    if (auto* counter = dynamic_cast<eng::Label*>(panel->child_by_tag(kAccessoryCounterTag))) {
        counter->set_text(std::to_string(owned_amulet_count(player_.amulet_count)) + "/50");
    }
    if (auto* scroll = dynamic_cast<eng::ScrollView*>(panel->child_by_tag(kAccessoryScrollTag))) {
        eng::Node* grid = scroll->container();
        // The tag is built as in build_accessory_screen: kind 3, slot 2 sits at the base plus 32.
        if (auto* button = dynamic_cast<eng::PushButton*>(
                grid->child_by_tag(kAccessoryButtonTagBase + 10 * kind + slot))) {
            button->set_enabled(accessory_effect(player_.amulet_count[kind][slot]) == 1);
        }
        if (auto* total =
                dynamic_cast<eng::Label*>(grid->child_by_tag(kAccessoryTotalTagBase + kind))) {
            style_amulet_total(*total, kind);
        }
    }
    // Reads the stored all_amulets_owned. The false selects the price of 100 when the set is not
    // complete.
    refresh_amulet_box_button(false);
}

}  // namespace skr
