#include <limits>
#include <string>

#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "game/format/gold_format.h"
#include "game/scene/core/player_action.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/hello_world.h"
#include "game/scene/screen/button_helpers.h"
#include "game/scene/shop/amulet_rules.h"
#include "game/scene/shop/shop_rules.h"
#include "game/state/counter_math.h"
#include "game/state/save_keys.h"
#include "game/tables/value_return.h"

namespace skr {

void HelloWorld::remove_item_notice() {
    const PlayerAction action(saves);
    const int purchase = flags.pending_purchase;
    if (purchase >= kScrollOffer && purchase <= kStatResetOffer) {
        // The price is taken when the purchase is carried out; should the crystals have fallen
        // short since the receipt opened, nothing is bought rather than going below zero.
        if (player.crystals >= shop_price(purchase)) {
            switch (purchase) {
                case kScrollOffer:
                    buy_scroll_bundle();
                    break;
                case kStaffOffer:
                    buy_auto_staff();
                    break;
                case kGoldOffer:
                    buy_gold_pack();
                    break;
                case kAmuletBoxOffer:
                    buy_amulet_box();
                    break;
                case kStatResetOffer:
                    buy_stat_reset();
                    break;
            }
        }
    }
    flags.pending_purchase = 0;
    close_purchase_notice(kReceiptTag);
}

void HelloWorld::pay_for_offer(int offer, int64_t refund) {
    const bool coupon = read_bool(keys::kDiscountStore, false);
    const int price = shop_offer_price(offer, coupon, player.player_level);
    if (coupon) {
        save_bool(keys::kDiscountStore, false);
        button_store_set_label(false);
    }
    wallet.set_crystals(crystals_after_payment(player.crystals, price, refund));
}

void HelloWorld::buy_scroll_bundle() {
    player.auto_scroll_count = add_counter(player.auto_scroll_count, kScrollsPerBundle);
    save_int(keys::kAutoScroll, player.auto_scroll_count);
    refresh_auto_tap_count_label();
    pay_for_offer(kScrollOffer, 0);
    refresh_shop_offer(kScrollOffer, read_bool(keys::kDiscountStore, false));
    if (screen.auto_tap_button) {
        screen.auto_tap_button->set_enabled(!flags.auto_tap_active);
        if (!read_bool(keys::kPurchaseAutoScroll, false)) {
            save_bool(keys::kPurchaseAutoScroll, true);
            screen.auto_tap_button->set_visible(true);
        }
    }
}

void HelloWorld::buy_auto_staff() {
    player.auto_staff = true;
    save_bool(keys::kAutoStaff, true);
    pay_for_offer(kStaffOffer, int64_t{kStaffRefundPerScroll} * player.auto_scroll_count);
    player.auto_scroll_count = 0;
    save_int(keys::kAutoScroll, 0);
    // A scroll still running would otherwise switch auto-tap off when its time ran out.
    unschedule(kReduceAutoScrollTimeTimer);
    const bool discount = read_bool(keys::kDiscountStore, false);
    refresh_shop_offer(kScrollOffer, discount);
    refresh_shop_offer(kStaffOffer, discount);
    if (screen.auto_tap_button) screen.auto_tap_button->set_visible(false);
    if (screen.auto_staff_toggle) {
        screen.auto_staff_toggle->set_visible(true);
        screen.auto_staff_toggle->set_enabled(true);
    }
    show_auto_tap_hint();  // the first time only
    flags.auto_tap_active = true;
}

void HelloWorld::buy_gold_pack() {
    const int r = gold_pack_stage(player.stage_record);
    wallet.gain_gold(ValueReturn::return_store_gold(r));
    pay_for_offer(kGoldOffer, 0);
    const std::string key = keys::store_gold_purchase_key(r / 10, r % 10);
    // Saturates: a save may hold any number, and one past the largest would wrap around.
    const int64_t bought = read_int(key, 0);
    save_int(key, bought < std::numeric_limits<int64_t>::max() ? bought + 1 : bought);
    refresh_shop_offer(kGoldOffer, read_bool(keys::kDiscountStore, false));
}

void HelloWorld::buy_amulet_box() {
    const int kind = rewards.reward_amulet_kind;
    const int slot = rewards.reward_amulet_slot;
    if (kind < 0 || slot < 0) return;
    player_accessory_rewards(kind, slot);
    pay_for_offer(kAmuletBoxOffer, 0);
    recompute_all_amulets_owned();
    refresh_shop_offer(kAmuletBoxOffer, read_bool(keys::kDiscountStore, false));
    if (read_bool(keys::kShownT6, false)) start_amulet_button_blink();
    refresh_amulet_screen_after_grant(kind, slot);
}

void HelloWorld::buy_stat_reset() {
    // Priced before the stats go back, as the price follows the level only.
    player.stat_points += player.player_str + player.player_int + player.player_dex;
    player.player_str = player.player_int = player.player_dex = 0;
    save_int(keys::kStatPoints, player.stat_points);
    save_int(keys::kStr, 0);
    save_int(keys::kInt, 0);
    save_int(keys::kDex, 0);
    refresh_stats_panel();
    pay_for_offer(kStatResetOffer, 0);
    refresh_shop_offer(kStatResetOffer, read_bool(keys::kDiscountStore, false));
}

}  // namespace skr
