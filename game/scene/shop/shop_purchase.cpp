/*
 * Takes a tap on a shop row as far as the receipt, without deducting any crystals.
 * tab_screen_4_p_item drops touches that do not count, then checks that the offer can be bought,
 * then that the crystals suffice; the amulet box has its own path. What passes is remembered in
 * flags_.pending_purchase and shown by lack_player_garbage_notice, which serves both receipts and
 * missing-crystal notices.
 */
#include "engine/ui/push_button.h"
#include "game/format/gold_format.h"
#include "game/scene/core/random_numbers.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/shop/amulet_collection.h"
#include "game/scene/shop/amulet_rules.h"
#include "game/scene/shop/crystal_shop.h"
#include "game/scene/shop/shop_rules.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/state/save_keys.h"
#include "game/tables/value_return.h"

namespace skr {

int CrystalShop::shop_price(int offer) const {
    return shop_offer_price(offer, saves_.read_bool(keys::kDiscountStore, false),
                            player_.player_level);
}

// Opens a notice when the answer is no, so it comes after the checks that refuse silently; at
// price 30 with 12 crystals it reports 18 missing.
bool CrystalShop::crystals_cover(int offer) {
    const int price = shop_price(offer);
    if (player_.crystals >= price) return true;
    lack_player_garbage_notice(price - player_.crystals, 0, 0);
    return false;
}

void CrystalShop::tab_screen_4_p_item(eng::Node* sender, eng::TouchPhase phase) {
    if (!sender || !released_on(sender, phase)) return;
    const int offer = sender->tag();
    if (offer == kAmuletBoxOffer) {
        tab_screen_4_p_amulet_box();
        return;
    }
    if (flags_.popup_open) return;

    switch (offer) {
        case kScrollOffer:
        case kStaffOffer:
            if (player_.auto_staff || !crystals_cover(offer)) return;
            break;
        case kGoldOffer: {
            if (shop_offer_sold_out(kGoldOffer, shop_standing())) return;
            const uint64_t amount =
                ValueReturn::return_store_gold(gold_pack_stage(player_.stage_record));
            // Subtracting keeps the unsigned sum from wrapping and relies on gold being at most
            // kGoldMax; with room for 5, a pack of 6 is refused.
            if (amount > kGoldMax - player_.gold) {
                flags_.pending_purchase = kGoldFullNotice;
                lack_player_garbage_notice(0, kGoldFullNotice, 0);
                return;
            }
            if (!crystals_cover(offer)) return;
            flags_.pending_purchase = kGoldOffer;
            lack_player_garbage_notice(0, kGoldOffer, amount);
            return;
        }
        case kStatResetOffer:
            if (player_.player_str + player_.player_int + player_.player_dex == 0) return;
            if (!crystals_cover(offer)) return;
            break;
        default:
            return;
    }
    flags_.pending_purchase = offer;
    lack_player_garbage_notice(0, offer, 0);
}

void CrystalShop::tab_screen_4_p_amulet_box() {
    if (amulets_.all_amulets_owned() || flags_.popup_open) return;
    if (!crystals_cover(kAmuletBoxOffer)) return;
    // Drawn now, so the receipt shows the amulet its OK button will grant.
    rewards_.reward_amulet_kind = -1;
    // Cleared before the draw, so a draw that yields nothing leaves no amulet from an earlier box.
    rewards_.reward_amulet_slot = -1;
    const int index = pick_amulet_box(player_.amulet_count, &getRandom);
    if (index < 0) return;
    // One index covers both choices: with five slots to a kind, 7 means kind 1, slot 2.
    rewards_.reward_amulet_kind = index / kAmuletSlots;
    rewards_.reward_amulet_slot = index % kAmuletSlots;
    flags_.pending_purchase = kAmuletBoxOffer;
    lack_player_garbage_notice(0, kAmuletBoxOffer, 0);
}

}  // namespace skr
