/*
 * Pure rules for the crystal shop: prices, sold-out tests and the balance after a purchase are
 * worked out from the arguments alone, and no save is touched. Price and availability are separate
 * questions, so a sold-out offer still has a price, while an unknown offer number costs 0 and
 * counts as sold out.
 */
#include "game/scene/shop/shop_rules.h"

#include <algorithm>
#include <limits>

namespace skr {

int shop_offer_price(int offer, bool coupon, int player_level) {
    switch (offer) {
        case kScrollOffer:
        case kGoldOffer:
        case kAmuletBoxOffer:
            return coupon ? 80 : 100;
        case kStaffOffer:
            return coupon ? 240 : 300;
        case kStatResetOffer:
            // 4 * (L + 20) is exactly 0.8 of 5 * L + 100, kept in integers.
            return coupon ? 4 * (player_level + 20) : 5 * player_level + 100;
        default:
            return 0;
    }
}

bool shop_offer_sold_out(int offer, const ShopStanding& s) {
    switch (offer) {
        case kScrollOffer:
            // Owning the staff closes the scroll bundle too. The limit is strict: with exactly 90
            // scrolls one more bundle of 9 can still be bought, reaching 99.
            return s.auto_staff || s.auto_scroll_count > kScrollBundleLimit;
        case kStaffOffer:
            return s.auto_staff;
        case kGoldOffer:
            return s.gold_packs_bought >= kGoldPacksPerStage;
        case kAmuletBoxOffer:
            return s.all_amulets_owned;
        case kStatResetOffer:
            return s.stats_spent <= 0;
        default:
            return true;
    }
}

int gold_pack_stage(int stage_record) { return stage_record == 75 ? 74 : stage_record; }

int32_t crystals_after_payment(int32_t crystals, int price, int64_t refund) {
    // The refund is added before clamping, so 50 - 300 + 400 gives 150; clamping after the price
    // alone would give 400.
    const int64_t after = int64_t{crystals} - price + refund;
    return static_cast<int32_t>(std::clamp<int64_t>(after, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace skr
