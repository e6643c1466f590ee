/*
 * Runs shop purchases from the press to the save: a prepared save is loaded, an offer is pressed,
 * and the outcome is read from the save, the labels and the main screen. A press opens a receipt
 * if the crystals suffice, a notice if they do not, and nothing if the offer is sold out. The
 * receipt only announces the purchase; crystals and goods change at its OK button. A coupon takes
 * a fifth off the prices and is used up by one completed purchase.
 */
#include <gtest/gtest.h>

#include "game/tables/amulet_catalogue.h"
#include "game/tables/value_return.h"
#include "shop/shop_fixture.h"

namespace skr::testing {
namespace {

TEST(ShopPurchase, ScrollBundleAddsNineScrollsAndShowsTheAutoTapButton) {
    ShopFixture f;
    f.prepare_hero(250);
    f.start();
    ASSERT_EQ(f.price_text(kScrollOffer), "100");

    f.press_offer(kScrollOffer);
    ASSERT_NE(f.receipt(), nullptr);
    EXPECT_EQ(f.receipt_text("receipt_line"), "Auto Tap Scroll x 9");
    EXPECT_TRUE(f.scene().flags.popup_open);
    EXPECT_EQ(f.saved_crystals(), 250) << "nothing is bought before OK";

    f.press_receipt_ok();
    EXPECT_EQ(f.receipt(), nullptr);
    EXPECT_FALSE(f.scene().flags.popup_open);
    EXPECT_EQ(f.saved_crystals(), 150);
    EXPECT_EQ(f.store.get_int(keys::kAutoScroll, 0), 9);
    EXPECT_TRUE(f.store.get_bool(keys::kPurchaseAutoScroll, false));
    // The count label pads to two digits.
    EXPECT_EQ(f.scene().screen.auto_tap_count_label->text(), "09");
    EXPECT_TRUE(f.scene().screen.auto_tap_button->visible());
    EXPECT_TRUE(f.scene().screen.auto_tap_button->enabled());
    EXPECT_EQ(f.scene().shop.shop_crystal_label->text(), "150");
}

TEST(ShopPurchase, ScrollBundleSellsOutAboveNinety) {
    ShopFixture f;
    f.prepare_hero(500);
    // 85 + 9 = 94 passes ninety, so a single purchase is enough to turn the offer to sold out.
    f.store.set_int(keys::kAutoScroll, 85);
    f.start();

    f.buy(kScrollOffer);
    EXPECT_EQ(f.store.get_int(keys::kAutoScroll, 0), 94);
    EXPECT_EQ(f.price_text(kScrollOffer), "SOLD OUT");
    EXPECT_FALSE(f.offer(kScrollOffer).button->enabled());
    EXPECT_FALSE(f.offer(kScrollOffer).caption->visible());

    // A press on the sold out offer must open no receipt and spend nothing, so 500 - 100 = 400
    // stays.
    f.press_offer(kScrollOffer);
    EXPECT_EQ(f.receipt(), nullptr);
    EXPECT_EQ(f.saved_crystals(), 400);
}

// The staff costs 300, all the hero has, so what is left afterwards is the refund alone: 10
// crystals per held scroll, 120 for 12 scrolls and 0 for none.
TEST(ShopPurchase, StaffRefundsHeldScrollsAndSellsOutBothAutoTapOffers) {
    struct Case {
        int scrolls;
        int crystals_after;
    };
    for (const Case c : {Case{12, 120}, Case{5, 50}, Case{0, 0}}) {
        ShopFixture f;
        f.prepare_hero(300);
        f.store.set_int(keys::kAutoScroll, c.scrolls);
        f.start();

        f.press_offer(kStaffOffer);
        EXPECT_EQ(f.receipt_text("receipt_line"), "Auto Tap Scroll (Unlimited)");
        f.press_receipt_ok();
        EXPECT_EQ(f.saved_crystals(), c.crystals_after) << c.scrolls;
        // The default of -1 tells a saved 0 from a missing key.
        EXPECT_EQ(f.store.get_int(keys::kAutoScroll, -1), 0);
        EXPECT_TRUE(f.store.get_bool(keys::kAutoStaff, false));
        EXPECT_EQ(f.price_text(kScrollOffer), "SOLD OUT");
        EXPECT_EQ(f.price_text(kStaffOffer), "SOLD OUT");
        EXPECT_FALSE(f.scene().screen.auto_tap_button->visible());
        EXPECT_TRUE(f.scene().screen.auto_staff_toggle->visible());
        EXPECT_TRUE(f.scene().screen.auto_staff_toggle->enabled());
        // The staff switches auto tap on at once, without a scroll being used.
        EXPECT_TRUE(f.scene().flags.auto_tap_active);
    }
}

TEST(ShopPurchase, StaffBoughtDuringARunningScrollKeepsAutoTapOn) {
    ShopFixture f;
    f.prepare_hero(300);
    f.store.set_int(keys::kAutoScroll, 3);
    f.start();
    // Starts a scroll so that its timer is pending when the staff is bought. The purchase has to
    // remove that timer, or the scroll could still run out during the long step and end the auto
    // tap that the staff provides.
    f.scene().auto_tap.use_auto_tab_item();
    ASSERT_TRUE(f.scene().flags.auto_tap_active);

    f.buy(kStaffOffer);
    f.step(210);  // longer than one scroll lasts
    EXPECT_TRUE(f.scene().flags.auto_tap_active);
    EXPECT_FALSE(f.scene().timers.is_scheduled("reduce_auto_scroll_time"));
}

TEST(ShopPurchase, GoldPacksThreePerRecordStage) {
    ShopFixture f;
    f.prepare_hero(400);
    // Gold is saved as a decimal string. Starting from 7 shows that packs are added to the held
    // gold rather than written over it.
    f.store.set_string(keys::kGold, "7");
    f.start();
    const uint64_t pack = ValueReturn::return_store_gold(13);
    // With a pack of zero the sum checked below would hold even if no gold were granted.
    ASSERT_GT(pack, 0u);
    EXPECT_EQ(f.scene().shop.gold_offer_amount->text(), gold_amount_text(pack));

    // The record stage stays at 13, so the pack size and the counter key are the same in all three
    // rounds. The counter moves only after OK, by one per pack.
    for (int bought = 1; bought <= 3; ++bought) {
        f.press_offer(kGoldOffer);
        EXPECT_EQ(f.receipt_text("receipt_amount"), gold_amount_text(pack));
        f.press_receipt_ok();
        EXPECT_EQ(f.store.get_int("stage_1_3_store_gold_purchase_count", 0), bought);
    }
    EXPECT_EQ(f.store.get_string(keys::kGold, ""), std::to_string(7 + 3 * pack));
    EXPECT_EQ(f.saved_crystals(), 100);
    EXPECT_EQ(f.price_text(kGoldOffer), "SOLD OUT");

    f.press_offer(kGoldOffer);
    EXPECT_EQ(f.receipt(), nullptr) << "a fourth pack for the same stage";
}

TEST(ShopPurchase, GoldPackThatCannotBeCarriedTakesNoCrystals) {
    ShopFixture f;
    f.prepare_hero(400);
    // Leaves room for 1 gold, which is less than a pack.
    f.store.set_string(keys::kGold, std::to_string(kGoldMax - 1));
    f.start();

    f.press_offer(kGoldOffer);
    EXPECT_EQ(f.receipt_text("receipt_text"), "You cannot carry\nmore gold!");
    // The refusal uses the receipt window, with a notice code in pending_purchase in place of an
    // offer. OK then only dismisses it and clears the field, leaving crystals, gold and the stage
    // counter alone.
    EXPECT_EQ(f.scene().flags.pending_purchase, kGoldFullNotice);
    f.press_receipt_ok();
    EXPECT_EQ(f.saved_crystals(), 400);
    EXPECT_EQ(f.store.get_string(keys::kGold, ""), std::to_string(kGoldMax - 1));
    EXPECT_EQ(f.store.get_int("stage_1_3_store_gold_purchase_count", 0), 0);
    EXPECT_EQ(f.scene().flags.pending_purchase, 0);
}

TEST(ShopPurchase, AmuletBoxGrantsTheAmuletItsReceiptShows) {
    ShopFixture f;
    f.prepare_hero(150);
    for (int kind = 0; kind < kAmuletKinds; ++kind) {
        for (int slot = 0; slot < kAmuletSlots; ++slot) {
            // With one amulet missing the content of the box is certain, so the receipt and the
            // grant can be compared with fixed values.
            if (kind != 4 || slot != 3) f.store.set_int(keys::accessory_key(kind, slot), 1);
        }
    }
    f.start();
    ASSERT_EQ(f.price_text(kAmuletBoxOffer), "100");

    f.press_offer(kAmuletBoxOffer);
    EXPECT_EQ(f.receipt_text("receipt_line"), amulet_full_name(4, 3));
    EXPECT_EQ(f.receipt_text("receipt_detail"), "Auto attack speed +2%");
    // The amulet is already chosen when the receipt opens, but it is granted only at OK.
    EXPECT_EQ(f.store.get_int(keys::accessory_key(4, 3), 0), 0);
    f.press_receipt_ok();

    EXPECT_EQ(f.store.get_int(keys::accessory_key(4, 3), 0), 1);
    EXPECT_EQ(f.saved_crystals(), 50);
    EXPECT_TRUE(f.scene().amulet_collection.all_amulets_owned());
    EXPECT_EQ(f.price_text(kAmuletBoxOffer), "SOLD OUT");
    EXPECT_TRUE(f.scene().flags.amulet_button_blink);
    // The blink is temporary and must be over after this step.
    f.step(6.5);
    EXPECT_FALSE(f.scene().flags.amulet_button_blink);
}

TEST(ShopPurchase, StatResetReturnsPointsAtTheLevelPrice) {
    struct Case {
        bool coupon;
        int crystals_after;
    };
    for (const Case c : {Case{false, 50}, Case{true, 100}}) {
        ShopFixture f;
        // The reset price depends on the level: 250 at level 30, against 150 at level 10. The
        // coupon makes it 200, so 300 crystals leave 50 or 100.
        f.prepare_hero(300, 30);
        // The spent points 5 + 3 + 2 come back on top of the 1 still free, which gives 11.
        f.store.set_int(keys::kStr, 5);
        f.store.set_int(keys::kInt, 3);
        f.store.set_int(keys::kDex, 2);
        f.store.set_int(keys::kStatPoints, 1);
        f.store.set_bool(keys::kDiscountStore, c.coupon);
        f.start();
        EXPECT_EQ(f.price_text(kStatResetOffer), c.coupon ? "200" : "250");

        f.press_offer(kStatResetOffer);
        EXPECT_EQ(f.receipt_text("receipt_line"), "Stat Reset");
        f.press_receipt_ok();
        EXPECT_EQ(f.saved_crystals(), c.crystals_after) << c.coupon;
        EXPECT_EQ(f.store.get_int(keys::kStatPoints, 0), 11);
        for (const char* key : {keys::kStr, keys::kInt, keys::kDex}) {
            EXPECT_EQ(f.store.get_int(key, -1), 0) << key;
        }
        // The default of true makes a missing key fail, so false must really be in the save.
        EXPECT_FALSE(f.store.get_bool(keys::kDiscountStore, true));
        EXPECT_EQ(f.price_text(kStatResetOffer), "SOLD OUT");
    }
}

TEST(ShopPurchase, ShortCrystalsOpenTheNoticeInsteadOfTheReceipt) {
    // receipt tells which window must open: true for the receipt, false for the lack notice, never
    // both.
    struct Case {
        const char* what;
        int crystals;
        bool coupon;
        int offer;
        bool receipt;
    };
    // The amounts sit at the edge of the price. Exactly the price is enough, 80 with the coupon or
    // 100 without; one crystal less is not, as with 239 against 240.
    const Case cases[] = {
        {"99 for the scrolls", 99, false, kScrollOffer, false},
        {"80 for the scrolls with the coupon", 80, true, kScrollOffer, true},
        {"239 for the staff with the coupon", 239, true, kStaffOffer, false},
        {"100 for the box", 100, false, kAmuletBoxOffer, true},
        {"99 for a gold pack", 99, false, kGoldOffer, false},
    };
    for (const Case& c : cases) {
        ShopFixture f;
        f.prepare_hero(c.crystals);
        f.store.set_bool(keys::kDiscountStore, c.coupon);
        f.start();

        f.press_offer(c.offer);
        EXPECT_EQ(f.receipt() != nullptr, c.receipt) << c.what;
        EXPECT_EQ(f.lack_notice() != nullptr, !c.receipt) << c.what;
        EXPECT_TRUE(f.scene().flags.popup_open) << c.what;
        EXPECT_FALSE(f.scene().flags.input_enabled) << c.what;
        EXPECT_FALSE(f.scene().screen.map_button->enabled()) << c.what;
        // OK on a receipt would buy, so these cases end here. The rest is about closing the
        // notice, which has to unlock the main screen and leave both crystals and coupon as they
        // were.
        if (c.receipt) continue;

        f.close_lack_notice();
        EXPECT_EQ(f.lack_notice(), nullptr) << c.what;
        EXPECT_FALSE(f.scene().flags.popup_open) << c.what;
        EXPECT_TRUE(f.scene().flags.input_enabled) << c.what;
        EXPECT_TRUE(f.scene().screen.map_button->enabled()) << c.what;
        EXPECT_EQ(f.saved_crystals(), c.crystals) << c.what;
        EXPECT_EQ(f.store.get_bool(keys::kDiscountStore, false), c.coupon) << c.what;
    }
}

TEST(ShopCoupon, LowersEveryPriceUntilOnePurchaseUsesIt) {
    ShopFixture f;
    f.prepare_hero(500);
    f.store.set_bool(keys::kDiscountStore, true);
    // One spent point keeps the stat reset on sale; with none it would read SOLD OUT instead of a
    // price.
    f.store.set_int(keys::kStr, 1);
    f.start();
    ShopNodes& shop = f.scene().shop;
    EXPECT_TRUE(shop.shop_badge->visible());
    EXPECT_EQ(f.price_text(kScrollOffer), "80");
    EXPECT_EQ(f.price_text(kStaffOffer), "240");
    EXPECT_EQ(f.price_text(kGoldOffer), "80");
    EXPECT_EQ(f.price_text(kAmuletBoxOffer), "80");
    EXPECT_EQ(f.price_text(kStatResetOffer), "120");  // level 10: 4 * 30
    EXPECT_TRUE(f.offer(kScrollOffer).sale_mark->visible());
    EXPECT_EQ(f.offer(kStaffOffer).sale_mark->picture_file(), "sale_20p.png");

    // Which amulet comes out does not matter here, as only prices, marks and crystals are checked.
    f.buy(kAmuletBoxOffer);
    EXPECT_EQ(f.saved_crystals(), 420);
    EXPECT_FALSE(f.store.get_bool(keys::kDiscountStore, true));
    EXPECT_FALSE(shop.shop_badge->visible());
    EXPECT_EQ(f.price_text(kScrollOffer), "100");
    EXPECT_EQ(f.price_text(kStaffOffer), "300");
    EXPECT_EQ(f.price_text(kStatResetOffer), "150");
    EXPECT_FALSE(f.offer(kScrollOffer).sale_mark->visible());
    // The staff keeps a mark without the coupon, but with another picture, while the mark on the
    // scrolls disappears.
    EXPECT_TRUE(f.offer(kStaffOffer).sale_mark->visible());
    EXPECT_EQ(f.offer(kStaffOffer).sale_mark->picture_file(), "sale_hot.png");

    f.buy(kScrollOffer);
    EXPECT_EQ(f.saved_crystals(), 320) << "the next purchase pays the full price";
}

TEST(ShopCoupon, StatResetSoldOutWhileNoPointIsSpent) {
    ShopFixture f;
    f.prepare_hero(500);
    // 500 crystals would cover the reset at level 10, so it is the lack of spent points, not the
    // price, that keeps both windows closed.
    f.start();
    EXPECT_EQ(f.price_text(kStatResetOffer), "SOLD OUT");
    EXPECT_FALSE(f.offer(kStatResetOffer).button->enabled());
    f.press_offer(kStatResetOffer);
    EXPECT_EQ(f.receipt(), nullptr);
    EXPECT_EQ(f.lack_notice(), nullptr);
}

}  // namespace
}  // namespace skr::testing
