/*
 * Pays out a reward when the player presses OK on its notice. remove_notice splits by monster
 * kind: a boss notice pays only for a completed share and hands over to pressed_cancel_button,
 * while a chest notice grants its content through collect_chest_content and then sets the main
 * screen going again. Gold, crystals and scrolls go through the wallet, amulets through the
 * collection, and a coupon through the save and the shop's labels. The presence of the tagged
 * notice node is what guards against paying twice, so both paths remove it.
 */
#include <string>
#include <utility>

#include "engine/actions/action.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"
#include "game/format/gold_format.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/player_action.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/core/wallet.h"
#include "game/scene/monsters/reward_notice.h"
#include "game/scene/monsters/treasure_chest_rules.h"
#include "game/scene/screen/share_menu_rules.h"
#include "game/scene/shop/amulet_collection.h"
#include "game/scene/shop/crystal_shop.h"
#include "game/scene/shop/reward_collector.h"
#include "game/scene/shop/shop_rules.h"
#include "game/state/counter_math.h"
#include "game/state/save_keys.h"

namespace skr {

// Keeps references to everything but `links`, so the objects passed in must outlive the collector.
// share_result is a reference too: remove_notice sees the value at the moment OK is pressed, not
// the one at construction.
RewardCollector::RewardCollector(eng::Node& layer, SaveSink& saves, Wallet& wallet,
                                 SceneTimers& timers, ModalGate& gate, PlayerState& player,
                                 SceneFlags& flags, const KillRewards& rewards,
                                 const MonsterRecord& monster, const MainScreenNodes& screen,
                                 const MonsterNodes& monster_nodes, const int& share_result,
                                 const RewardNotice& notice, CrystalShop& shop,
                                 AmuletCollection& amulets, Links links)
    : layer_(layer),
      saves_(saves),
      wallet_(wallet),
      timers_(timers),
      gate_(gate),
      player_(player),
      flags_(flags),
      rewards_(rewards),
      monster_(monster),
      screen_(screen),
      monster_nodes_(monster_nodes),
      share_result_(share_result),
      notice_(notice),
      shop_(shop),
      amulets_(amulets),
      links_(std::move(links)) {}

// OK of a reward notice: the reward is granted only now, so a notice left open grants nothing.
void RewardCollector::remove_notice() {
    // The notice may already be gone (two taps in one frame); a reward is paid once.
    if (!layer_.child_by_tag(kRewardNoticeTag)) return;

    // An unfinished share pays nothing, yet the notice still closes. On the final stage the share
    // pays crystals, on any other stage coin_gold. The steps that restore input, buttons and
    // scrolling at the end of the function are for chests only.
    if (monster_.monster_kind == kMonsterKindBoss) {
        if (share_result_ == kShareDone) {
            if (player_.stage == kFinalStage) {
                grant_crystals(monster_.monster_crystals);
            } else {
                grant_gold(rewards_.coin_gold);
            }
        }
        links_.pressed_cancel_button();
        layer_.remove_child_by_tag(kRewardNoticeTag);
        return;
    }
    if (monster_.monster_kind != kMonsterKindChest) return;

    if (saves_.read_bool(keys::kShownT5, false) && rewards_.boss_just_beaten) {
        // The flag stays up until the one-shot timer calls m_button_blink_end, after 7 seconds
        // when stage_record is 12 and 6 seconds otherwise.
        flags_.map_button_blink = true;
        timers_.schedule_once(kMButtonBlinkEndTimer, links_.m_button_blink_end,
                              player_.stage_record == 12 ? 7.0f : 6.0f);
    }
    collect_chest_content();

    // The next monster is made 0.2 seconds later by an action on the monster's sprite, whereas
    // input and the one-second game_state timer are back at once. Code that runs in that gap must
    // cope with the new monster not being there yet.
    monster_nodes_.monster_sprite->run_action(eng::act::seq(
        eng::act::delay(0.2f), eng::act::call([this] { links_.re_create_monster(); })));
    flags_.input_enabled = true;
    timers_.schedule(kGameStateTimer, links_.game_state, 1.0f);
    gate_.restore_main_buttons();
    layer_.remove_child_by_tag(kRewardNoticeTag);
    flags_.popup_open = false;
    gate_.pause_tab_scroll(false);
}

// Grants exactly one kind of content, chosen by chest_content. An unknown value grants nothing,
// and the caller closes the notice all the same.
void RewardCollector::collect_chest_content() {
    const PlayerAction action(saves_);
    switch (monster_.chest_content) {
        case kChestAmulet: {
            // Read before the grant, so that the shop is relabelled only by the amulet that
            // completes the collection. If the set was already complete, neither the recount nor
            // the relabelling is needed.
            const bool had_all = amulets_.all_amulets_owned();
            amulets_.player_accessory_rewards(rewards_.reward_amulet_kind,
                                              rewards_.reward_amulet_slot);
            if (!had_all) {
                amulets_.recompute_all_amulets_owned();
                if (amulets_.all_amulets_owned())
                    shop_.button_store_set_label(saves_.read_bool(keys::kDiscountStore, false));
            }
            // The button blinks only for an amulet that the notice reports as new, so a duplicate
            // does not draw attention to the amulet screen.
            if (saves_.read_bool(keys::kShownT6, false) && notice_.amulet_is_new()) {
                amulets_.start_amulet_button_blink();
            }
            break;
        }
        case kChestGold:
            grant_gold(rewards_.coin_gold);
            break;
        case kChestCrystals:
            grant_crystals(monster_.monster_crystals);
            break;
        case kChestScroll:
            wallet_.gain_scrolls(1);
            if (screen_.auto_tap_button) screen_.auto_tap_button->set_visible(true);
            if (screen_.auto_staff_toggle) screen_.auto_staff_toggle->set_visible(false);
            if (screen_.auto_tap_button) {
                // The count is read after the gain above, so a first scroll can enable the button.
                // A running auto-tap keeps it disabled whatever the count.
                screen_.auto_tap_button->set_enabled(player_.auto_scroll_count >= 1 &&
                                                     !flags_.auto_tap_active);
            }
            break;
        case kChestCoupon:
            // One coupon at a time: finding another while holding one changes nothing.
            saves_.save_bool(keys::kDiscountStore, true);
            // The lower prices stay until CrystalShop::pay_for_offer uses up the saved coupon.
            shop_.button_store_set_label(true);
            break;
        default:
            break;
    }
}

void RewardCollector::grant_gold(uint64_t amount) { wallet_.gain_gold(amount); }

// set_crystals takes the new total, not the change, so the sum is formed here from the current
// count; gain_gold above takes just the amount.
void RewardCollector::grant_crystals(int amount) {
    wallet_.set_crystals(add_counter(player_.crystals, amount));
}

}  // namespace skr
