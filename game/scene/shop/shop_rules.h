#pragma once

#include <cstdint>

namespace skr {

// The five crystal offers, numbered as their buttons are tagged.
enum ShopOffer : int {
    kScrollOffer = 1,
    kStaffOffer = 2,
    kGoldOffer = 3,
    kAmuletBoxOffer = 4,
    kStatResetOffer = 5,
};
inline constexpr int kShopOfferCount = 5;

// The receipt that refuses a gold pack the hero could not carry.
inline constexpr int kGoldFullNotice = 10001;

inline constexpr int kGoldPacksPerStage = 3;
inline constexpr int kScrollsPerBundle = 9;
inline constexpr int kScrollBundleLimit = 90;  // above this many scrolls the bundle is sold out
inline constexpr int kStaffRefundPerScroll = 10;

// Crystal price of an offer, with or without the 20%-off coupon; 0 for a number that is no offer.
// The stat reset grows with the hero's level.
int shop_offer_price(int offer, bool coupon, int player_level);

// What decides whether an offer can still be bought.
struct ShopStanding {
    bool auto_staff = false;
    int auto_scroll_count = 0;
    int gold_packs_bought = 0;  // for the stage the gold pack is sized to
    bool all_amulets_owned = false;
    int stats_spent = 0;  // STR + INT + DEX
};

bool shop_offer_sold_out(int offer, const ShopStanding& standing);

// The stage whose gold the pack delivers: the record stage, the last stage counting as the one
// before it, as it has no gold of its own.
int gold_pack_stage(int stage_record);

// Crystals after paying `price` and getting `refund` back, never below 0 nor past the counter.
int32_t crystals_after_payment(int32_t crystals, int price, int64_t refund);

}  // namespace skr
