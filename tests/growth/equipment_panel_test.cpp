// The equipment tab: buying weapon and shield levels, what they change and save, level 100.

#include <gtest/gtest.h>

#include "game/tables/value_return.h"
#include "growth/growth_fixture.h"

namespace skr::testing {
namespace {

// Takes the level the item has now, so item_price(4) is the cost of going from 4 to 5. Weapon and
// shield share this price.
uint64_t item_price(int level) { return ValueReturn::return_item_upgrade_gold(level); }

class EquipmentPanelTest : public ::testing::Test {
  protected:
    // The levels go into the store before the game starts, because the scene reads them at launch.
    // The equipment tab is then opened, so that its labels and buttons can be looked up and
    // pressed.
    void start(int weapon, int shield, uint64_t gold) {
        f.store.set_int("player_level_weapon", weapon);
        f.store.set_int("player_level_shield", shield);
        f.start_with_gold(gold);
        f.scene().tab_bar.tab_screen_2_open();
    }
    GrowthFixture f;
};

TEST_F(EquipmentPanelTest, BuyingAWeaponLevelPaysRaisesDamageAndSavesBoth) {
    // The price plus 1000 leaves a round remainder, which shows that exactly item_price(4) was
    // taken, in memory, in the save and in the gold label.
    const uint64_t gold = item_price(4) + 1000;
    start(4, 0, gold);
    EXPECT_EQ(f.label("weapon_cost_label").text(), item_cost_text(4));
    f.press("weapon_upgrade_button");

    EXPECT_EQ(f.scene().player.gold, 1000u);
    EXPECT_EQ(f.saved_gold(), 1000u);
    EXPECT_EQ(f.saved_int("player_level_weapon"), 5);
    EXPECT_EQ(f.scene().player.weapon_damage, 12);
    EXPECT_EQ(f.label("weapon_damage_label").text(), "DMG 12");
    EXPECT_EQ(f.label("weapon_level_label").text(), "LV 5");
    EXPECT_EQ(f.label("weapon_cost_label").text(), item_cost_text(5));
    EXPECT_EQ(f.sprite("weapon_image").picture_file(), "w02.png");
    EXPECT_EQ(f.label("gold_label").text(), "1.00K");
    EXPECT_EQ(f.effects_named("upgrade_b.ogg"), 1);
}

TEST_F(EquipmentPanelTest, ShieldLevelRaisesMaxHpButNotTheCurrentHp) {
    start(0, 10, item_price(10));
    HelloWorld& s = f.scene();
    ASSERT_EQ(s.player.player_hp, 90);
    f.press("shield_upgrade_button");
    EXPECT_EQ(s.player.player_max_hp, 95);
    EXPECT_EQ(s.player.player_hp, 90);
    EXPECT_EQ(f.label("shield_hp_label").text(), "HP 95");
    // The bar shows current over maximum HP, so raising the maximum from 95 - 5 to 95 without
    // healing shrinks a full bar to 90/95, about 0.947.
    EXPECT_NEAR(s.hero.player_hp_fill->scale_x(), 90.0f / 95.0f, 1e-5);
    EXPECT_EQ(f.saved_int("player_level_shield"), 11);
    // Exactly the price was there: nothing is left, and both buttons go grey.
    EXPECT_EQ(f.saved_gold(), 0u);
    EXPECT_FALSE(f.button("shield_upgrade_button").enabled());
    EXPECT_FALSE(f.button("weapon_upgrade_button").enabled());
    EXPECT_EQ(f.label("weapon_cost_label").color(), (eng::Color3{170, 170, 170}));
}

TEST_F(EquipmentPanelTest, TooLittleGoldBuysNothing) {
    start(3, 3, item_price(3) - 1);
    EXPECT_FALSE(f.button("weapon_upgrade_button").enabled());
    // The buttons are disabled, so a press would not show whether the upgrade methods refuse by
    // themselves. Calling them directly tests their own gold check, with the purse one short for
    // either item.
    f.scene().equipment_panel.tab_screen_2_weapon_upgrade();
    f.scene().equipment_panel.tab_screen_2_shield_upgrade();
    EXPECT_EQ(f.scene().player.weapon_level, 3);
    EXPECT_EQ(f.scene().player.shield_level, 3);
    EXPECT_EQ(f.saved_gold(), item_price(3) - 1);
}

TEST_F(EquipmentPanelTest, APurchaseThatLeavesTooLittleForTheShieldSwitchesItOff) {
    // Enough for either item alone but one gold short of both: after the weapon is paid for,
    // item_price(10) - 1 remains. The weapon purchase must therefore refresh the shield's button
    // and label too.
    start(10, 10, item_price(10) + item_price(10) - 1);
    ASSERT_TRUE(f.button("shield_upgrade_button").enabled());
    f.press("weapon_upgrade_button");
    EXPECT_FALSE(f.button("shield_upgrade_button").enabled());
    EXPECT_EQ(f.label("shield_gain_label").color(), (eng::Color3{170, 170, 170}));
}

TEST_F(EquipmentPanelTest, NoPurchaseWhileAPopupIsUp) {
    // 1000 gold covers the first level, so it is the open popup that blocks the purchase.
    start(0, 0, 1000);
    f.scene().flags.popup_open = true;
    f.scene().equipment_panel.tab_screen_2_weapon_upgrade();
    EXPECT_EQ(f.scene().player.weapon_level, 0);
    EXPECT_EQ(f.saved_gold(), 1000u);
}

TEST_F(EquipmentPanelTest, TheLastTwoLevelsJumpAndTheFinishedItemIsPutAway) {
    // The last two levels cost more than half of all the gold there can be: one item at a time.
    const uint64_t last_two = item_price(98) + item_price(99);
    start(98, 98, last_two);
    f.press("weapon_upgrade_button");
    EXPECT_EQ(f.scene().player.weapon_damage, 200);
    // At level 99 the gain label announces the final step; at level 100 it is emptied along with
    // the cost, and the button is hidden.
    EXPECT_EQ(f.label("weapon_gain_label").text(), "DMG MAX");
    EXPECT_EQ(f.sprite("weapon_image").picture_file(), "w32.png");

    f.press("weapon_upgrade_button");
    EXPECT_EQ(f.scene().player.weapon_damage, 225);
    EXPECT_EQ(f.saved_int("player_level_weapon"), 100);
    EXPECT_EQ(f.label("weapon_level_label").text(), "LV MAX");
    EXPECT_EQ(f.label("weapon_cost_label").text(), "");
    EXPECT_EQ(f.label("weapon_gain_label").text(), "");
    EXPECT_FALSE(f.button("weapon_upgrade_button").visible());
    EXPECT_EQ(f.sprite("weapon_image").picture_file(), "w33.png");
    // A further call on the finished weapon must leave it at level 100.
    f.scene().equipment_panel.tab_screen_2_weapon_upgrade();
    EXPECT_EQ(f.scene().player.weapon_level, 100);

    EXPECT_EQ(f.scene().player.gold, 0u);
    // The weapon used up the whole purse, so the same amount is paid in again for the shield's two
    // levels, which cost the same.
    f.scene().gold_coins.land_coin(nullptr, last_two, "coin");
    f.scene().equipment_panel.tab_screen_2_shield_upgrade();
    EXPECT_EQ(f.label("shield_gain_label").text(), "HP MAX");
    f.scene().equipment_panel.tab_screen_2_shield_upgrade();
    EXPECT_EQ(f.scene().player.player_max_hp, 600);
    EXPECT_EQ(f.label("shield_hp_label").text(), "HP 600");
    EXPECT_EQ(f.scene().player.gold, 0u);
}

TEST_F(EquipmentPanelTest, FinishedItemsStartPutAway) {
    // Separates the two ways a button can be unavailable: the finished weapon's is hidden, while
    // the shield's stays visible but disabled because there is no gold.
    start(100, 57, 0);
    EXPECT_FALSE(f.button("weapon_upgrade_button").visible());
    EXPECT_EQ(f.label("weapon_level_label").text(), "LV MAX");
    EXPECT_EQ(f.label("weapon_damage_label").text(), "DMG 225");
    EXPECT_TRUE(f.button("shield_upgrade_button").visible());
    EXPECT_FALSE(f.button("shield_upgrade_button").enabled());
    EXPECT_EQ(f.sprite("shield_image").picture_file(), "s19.png");
}

}  // namespace
}  // namespace skr::testing
