/*
 * Checks the shop's rules as plain functions of numbers, without a scene or a save. The tables
 * place their values on both sides of a limit, so a comparison that is off by one fails a named
 * case. Prices, availability and the balance after payment are tested apart here, while the
 * purchase tests show them working together.
 */
#include "game/scene/shop/shop_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace skr {
namespace {

TEST(ShopRules, PricesWithAndWithoutTheCoupon) {
    struct Case {
        int offer;
        int level;
        int normal;
        int coupon;
    };
    // The level matters only for the stat reset in these cases, at 100 + 5 * level: level 30 gives
    // 250, and a fifth off makes 200.
    const Case cases[] = {
        {kScrollOffer, 1, 100, 80},       {kStaffOffer, 1, 300, 240},
        {kGoldOffer, 50, 100, 80},        {kAmuletBoxOffer, 99, 100, 80},
        {kStatResetOffer, 1, 105, 84},    {kStatResetOffer, 30, 250, 200},
        {kStatResetOffer, 100, 600, 480},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shop_offer_price(c.offer, false, c.level), c.normal) << c.offer << " " << c.level;
        EXPECT_EQ(shop_offer_price(c.offer, true, c.level), c.coupon) << c.offer << " " << c.level;
        // The coupon takes exactly a fifth off every offer.
        EXPECT_EQ(c.coupon * 5, c.normal * 4) << c.offer;
    }
    // Offer numbers outside the range cost 0. The sold-out rule treats an unknown offer as sold
    // out, so a price of 0 does not put it on sale.
    EXPECT_EQ(shop_offer_price(0, false, 10), 0);
    EXPECT_EQ(shop_offer_price(6, true, 10), 0);
}

TEST(ShopRules, SoldOutStates) {
    struct Case {
        const char* what;
        int offer;
        ShopStanding standing;
        bool sold_out;
    };
    // Fields left out of a standing keep their defaults, so a row shows the effect of the field it
    // names. The staff row with 99 scrolls shows that the scroll limit does not block the staff.
    const Case cases[] = {
        {"scrolls at 90 can still be bought", kScrollOffer, {.auto_scroll_count = 90}, false},
        {"scrolls above 90", kScrollOffer, {.auto_scroll_count = 91}, true},
        {"scrolls after 85 + 9", kScrollOffer, {.auto_scroll_count = 94}, true},
        {"scrolls with the staff", kScrollOffer, {.auto_staff = true}, true},
        {"staff", kStaffOffer, {.auto_scroll_count = 99}, false},
        {"staff owned", kStaffOffer, {.auto_staff = true}, true},
        {"two gold packs", kGoldOffer, {.gold_packs_bought = 2}, false},
        {"third gold pack bought", kGoldOffer, {.gold_packs_bought = 3}, true},
        {"box while amulets are missing", kAmuletBoxOffer, {}, false},
        {"box with every amulet", kAmuletBoxOffer, {.all_amulets_owned = true}, true},
        {"reset with nothing spent", kStatResetOffer, {.stats_spent = 0}, true},
        {"reset with one point spent", kStatResetOffer, {.stats_spent = 1}, false},
        {"no such offer", 7, {}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shop_offer_sold_out(c.offer, c.standing), c.sold_out) << c.what;
    }
}

TEST(ShopRules, GoldPackStageAndPayment) {
    EXPECT_EQ(gold_pack_stage(11), 11);
    EXPECT_EQ(gold_pack_stage(74), 74);
    // Stage 75 uses the pack of stage 74.
    EXPECT_EQ(gold_pack_stage(75), 74);

    struct Case {
        int crystals, price;
        int64_t refund;
        int after;
    };
    // The result is crystals - price + refund, held between 0 and the largest 32-bit int. 10 - 100
    // would be -90 and becomes 0. In the last row the sum passes the maximum by 685, so it has to
    // be formed in a wider type before it is cut back.
    const Case cases[] = {
        {300, 300, 120, 120},  // the staff with 12 scrolls held
        {300, 300, 50, 50},    // the staff with 5 scrolls held
        {80, 80, 0, 0},
        {10, 100, 0, 0},  // never below zero
        {std::numeric_limits<int32_t>::max() - 5, 300, 990, std::numeric_limits<int32_t>::max()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(crystals_after_payment(c.crystals, c.price, c.refund), c.after)
            << c.crystals << " " << c.price << " " << c.refund;
    }
}

}  // namespace
}  // namespace skr
