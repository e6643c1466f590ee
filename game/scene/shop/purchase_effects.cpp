/*
 * Carries out a crystal purchase once its receipt is confirmed. The handler is chosen by
 * flags_.pending_purchase; the handlers grant the goods, take the payment through pay_for_offer
 * and bring the affected buttons up to date. The coupon is a saved flag that the payment reads and
 * then clears, so a handler that reads it after paying gets false and refreshes its offer at the
 * full price. Whether or not anything was bought, the pending purchase is reset and the receipt
 * closed.
 */
#include <limits>
#include <string>

#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "game/format/gold_format.h"
#include "game/scene/core/player_action.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/core/wallet.h"
#include "game/scene/shop/amulet_collection.h"
#include "game/scene/shop/amulet_rules.h"
#include "game/scene/shop/crystal_shop.h"
#include "game/scene/shop/shop_rules.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/state/save_keys.h"
#include "game/tables/value_return.h"

namespace skr {

// Works from pending_purchase alone, not from what the receipt displays. A value outside the
// offers, such as the 0 written below, skips the purchase and only closes the notice.
void CrystalShop::remove_item_notice() {
    const PlayerAction action(saves_);
    const int purchase = flags_.pending_purchase;
    if (purchase >= kScrollOffer && purchase <= kStatResetOffer) {
        // The price is taken when the purchase is carried out; should the crystals have fallen
        // short since the receipt opened, nothing is bought rather than going below zero.
        if (player_.crystals >= shop_price(purchase)) {
            // The check above does not count the staff's refund, so the crystals in hand must
            // cover the price before any scrolls are traded in.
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
    flags_.pending_purchase = 0;
    close_purchase_notice(kReceiptTag);
}

// Takes the price of `offer` and gives back `refund` in one change of the crystals. The price is
// worked out before the coupon is cleared, otherwise the buyer would pay in full. One coupon
// covers one purchase of any offer, so spending it relabels the whole shop, not just this offer.
void CrystalShop::pay_for_offer(int offer, int64_t refund) {
    const bool coupon = saves_.read_bool(keys::kDiscountStore, false);
    const int price = shop_offer_price(offer, coupon, player_.player_level);
    if (coupon) {
        saves_.save_bool(keys::kDiscountStore, false);
        button_store_set_label(false);
    }
    wallet_.set_crystals(crystals_after_payment(player_.crystals, price, refund));
}

void CrystalShop::buy_scroll_bundle() {
    wallet_.gain_scrolls(kScrollsPerBundle);
    pay_for_offer(kScrollOffer, 0);
    if (screen_.auto_tap_button) {
        // While auto-tap is running the button stays disabled, even though there are now more
        // scrolls to use.
        screen_.auto_tap_button->set_enabled(!flags_.auto_tap_active);
        // The button is revealed on the first bundle only; the saved flag makes later bundles
        // leave its visibility alone.
        if (!saves_.read_bool(keys::kPurchaseAutoScroll, false)) {
            saves_.save_bool(keys::kPurchaseAutoScroll, true);
            screen_.auto_tap_button->set_visible(true);
        }
    }
}

void CrystalShop::buy_auto_staff() {
    player_.auto_staff = true;
    saves_.save_bool(keys::kAutoStaff, true);
    // The refund depends on auto_scroll_count, so it is computed before trade_in_scrolls deals
    // with those scrolls. The product is formed in 64 bits; with 3 scrolls it is three times
    // kStaffRefundPerScroll.
    pay_for_offer(kStaffOffer, int64_t{kStaffRefundPerScroll} * player_.auto_scroll_count);
    wallet_.trade_in_scrolls();
    // A scroll still running would otherwise switch auto-tap off when its time ran out.
    timers_.unschedule(kReduceAutoScrollTimeTimer);
    refresh_shop_offer(kStaffOffer, saves_.read_bool(keys::kDiscountStore, false));
    if (screen_.auto_tap_button) screen_.auto_tap_button->set_visible(false);
    if (screen_.auto_staff_toggle) {
        screen_.auto_staff_toggle->set_visible(true);
        screen_.auto_staff_toggle->set_enabled(true);
    }
    links_.show_auto_tap_hint();  // the first time only
    flags_.auto_tap_active = true;
}

void CrystalShop::buy_gold_pack() {
    const int r = gold_pack_stage(player_.stage_record);
    wallet_.gain_gold(ValueReturn::return_store_gold(r));
    pay_for_offer(kGoldOffer, 0);
    // Purchases are counted separately for each value of r, split into tens and units: r = 23
    // gives the key for 2 and 3.
    const std::string key = keys::store_gold_purchase_key(r / 10, r % 10);
    // Saturates: a save may hold any number, and one past the largest would wrap around.
    const int64_t bought = saves_.read_int(key, 0);
    saves_.save_int(key, bought < std::numeric_limits<int64_t>::max() ? bought + 1 : bought);
    // Any relabelling inside pay_for_offer happened before the new count was saved, so this offer
    // is refreshed again.
    refresh_shop_offer(kGoldOffer, saves_.read_bool(keys::kDiscountStore, false));
}

void CrystalShop::buy_amulet_box() {
    const int kind = rewards_.reward_amulet_kind;
    const int slot = rewards_.reward_amulet_slot;
    // Without a chosen amulet nothing is granted and nothing is charged; the caller still closes
    // the receipt.
    if (kind < 0 || slot < 0) return;
    amulets_.player_accessory_rewards(kind, slot);
    pay_for_offer(kAmuletBoxOffer, 0);
    amulets_.recompute_all_amulets_owned();
    refresh_shop_offer(kAmuletBoxOffer, saves_.read_bool(keys::kDiscountStore, false));
    if (saves_.read_bool(keys::kShownT6, false)) amulets_.start_amulet_button_blink();
    amulets_.refresh_amulet_screen_after_grant(kind, slot);
}

void CrystalShop::buy_stat_reset() {
    // Priced before the stats go back, as the price follows the level only.
    player_.stat_points += player_.player_str + player_.player_int + player_.player_dex;
    // Zeroed only after the sum above has been taken: 4 free points with stats of 5, 3 and 2
    // become 14 free points.
    player_.player_str = player_.player_int = player_.player_dex = 0;
    saves_.save_int(keys::kStatPoints, player_.stat_points);
    saves_.save_int(keys::kStr, 0);
    saves_.save_int(keys::kInt, 0);
    saves_.save_int(keys::kDex, 0);
    links_.refresh_stats_panel();
    pay_for_offer(kStatResetOffer, 0);
    refresh_shop_offer(kStatResetOffer, saves_.read_bool(keys::kDiscountStore, false));
}

}  // namespace skr
