/*
 * Handles taps on the shop rows up to the point where a receipt opens. Each path turns away offers
 * that make no sense now, then checks the crystals, then records the offer in
 * flags.pending_purchase and opens the receipt. Nothing is charged or granted here; that waits for
 * the receipt's OK button.
 */
#include "engine/ui/push_button.h"
#include "game/format/gold_format.h"
#include "game/scene/hello_world.h"
#include "game/scene/screen/button_helpers.h"
#include "game/scene/shop/amulet_rules.h"
#include "game/scene/shop/shop_rules.h"
#include "game/state/save_keys.h"
#include "game/tables/value_return.h"

namespace skr {

int HelloWorld::shop_price(int offer) const {
    return shop_offer_price(offer, read_bool(keys::kDiscountStore, false), player.player_level);
}

// Not a plain test: on a shortfall it opens the lack notice itself. Callers therefore ask it after
// their other checks. Having exactly the price is enough.
bool HelloWorld::crystals_cover(int offer) {
    const int price = shop_price(offer);
    if (player.crystals >= price) return true;
    lack_player_garbage_notice(price - player.crystals, 0, 0);
    return false;
}

void HelloWorld::tab_screen_4_p_item(eng::Node* sender, eng::TouchPhase phase) {
    if (!sender || !released_on(sender, phase)) return;
    const int offer = sender->tag();
    // Handled ahead of the popup test because the amulet box method makes that test itself.
    if (offer == kAmuletBoxOffer) {
        tab_screen_4_p_amulet_box();
        return;
    }
    if (flags.popup_open) return;

    switch (offer) {
        case kScrollOffer:
        case kStaffOffer:
            // The staff makes both offers pointless, so its owner is turned away before any talk
            // of crystals.
            if (player.auto_staff || !crystals_cover(offer)) return;
            break;
        case kGoldOffer: {
            if (shop_offer_sold_out(kGoldOffer, shop_standing())) return;
            const uint64_t amount =
                ValueReturn::return_store_gold(gold_pack_stage(player.stage_record));
            // Compares with the room left, which avoids adding up a sum that could overflow; it
            // relies on gold not exceeding kGoldMax. With a limit of 1000 and 900 held, a pack of
            // 100 fits and 101 does not.
            if (amount > kGoldMax - player.gold) {
                flags.pending_purchase = kGoldFullNotice;
                lack_player_garbage_notice(0, kGoldFullNotice, 0);
                return;
            }
            if (!crystals_cover(offer)) return;
            flags.pending_purchase = kGoldOffer;
            lack_player_garbage_notice(0, kGoldOffer, amount);
            return;
        }
        case kStatResetOffer:
            if (player.player_str + player.player_int + player.player_dex == 0) return;
            if (!crystals_cover(offer)) return;
            break;
        default:
            return;
    }
    flags.pending_purchase = offer;
    lack_player_garbage_notice(0, offer, 0);
}

void HelloWorld::tab_screen_4_p_amulet_box() {
    if (amulets.all_amulets_owned || flags.popup_open) return;
    if (!crystals_cover(kAmuletBoxOffer)) return;
    // Drawn now, so the receipt shows the amulet its OK button will grant.
    rewards.reward_amulet_kind = -1;
    rewards.reward_amulet_slot = -1;
    const int index = pick_amulet_box(player.amulet_count, &HelloWorld::getRandom);
    if (index < 0) return;
    // One index covers kinds and slots together: if a kind had 6 slots, index 13 would be kind 2,
    // slot 1.
    rewards.reward_amulet_kind = index / kAmuletSlots;
    rewards.reward_amulet_slot = index % kAmuletSlots;
    flags.pending_purchase = kAmuletBoxOffer;
    lack_player_garbage_notice(0, kAmuletBoxOffer, 0);
}

}  // namespace skr
