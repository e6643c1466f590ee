// The spell tab: buying and choosing spells, the meteor unlock and its levels, and the refresh of
// the upgrade buttons as gold arrives.

#include <gtest/gtest.h>

#include "game/format/gold_format.h"
#include "game/tables/value_return.h"
#include "growth/growth_fixture.h"

namespace skr::testing {
namespace {

// Tests the spell tab end to end: levels, the chosen spell and gold are saved first, the game is
// started from them, and then buttons are pressed or panel methods called directly. The results
// are read from the live player, the saved values, and the labels, marks and button pictures, so a
// purchase that updates just one of these fails. Prices come from the game's own tables and follow
// its tuning, while the damage texts are fixed numbers. In the chosen-spell number 1 is fire, 2 is
// ice and 4 is the meteor.
uint64_t spell_price(int level) { return ValueReturn::return_normal_magic_level_up_gold(level); }
uint64_t meteor_price(int level) { return ValueReturn::return_meteor_level_up_gold(level); }

class SpellPanelTest : public ::testing::Test {
  protected:
    // The levels go into the store before start_with_gold, because the panel under test is built
    // from the saved values. Meteor level 0, the default, means it is still locked.
    void start(int fire, int ice, int thunder, int magic_type, uint64_t gold, int meteor = 0) {
        f.store.set_int("player_level_magic_fire", fire);
        f.store.set_int("player_level_magic_ice", ice);
        f.store.set_int("player_level_magic_thunder", thunder);
        f.store.set_int("player_level_magic_meteor", meteor);
        f.store.set_int("player_magic_type", magic_type);
        f.start_with_gold(gold);
        f.scene().tab_bar.tab_screen_3_open();
    }
    // The mark is dereferenced unchecked, so call this only while the normal spell menu exists;
    // unlocking the meteor removes the marks and node() then returns null.
    bool mark_shown(const char* spell) {
        return f.node(std::string(spell) + "_selected_mark")->visible();
    }
    GrowthFixture f;
};

TEST_F(SpellPanelTest, TheFirstSpellBoughtBecomesTheCastSpell) {
    start(0, 0, 0, 0, 1000);
    f.press("fire_upgrade_button");
    HelloWorld& s = f.scene();
    EXPECT_EQ(s.player.fire_level, 1);
    EXPECT_EQ(f.saved_int("player_level_magic_fire"), 1);
    // Prices are looked up by the level owned before the purchase: going from level 0 to 1 costs
    // spell_price(0).
    EXPECT_EQ(f.saved_gold(), 1000 - spell_price(0));
    EXPECT_EQ(s.player.magic_type, 1);
    EXPECT_EQ(f.saved_int("player_magic_type"), 1);
    EXPECT_TRUE(mark_shown("fire"));
    EXPECT_FALSE(f.button("fire_select_button").enabled());
    EXPECT_EQ(f.label("fire_level_label").text(), "LV 1");
    EXPECT_EQ(f.label("fire_damage_label").text(), "DMG 11");
    // The cost and gain texts already describe the next purchase, from level 1 to 2.
    EXPECT_EQ(f.label("fire_cost_label").text(), spell_cost_text(1));
    EXPECT_EQ(f.label("fire_gain_label").text(), "DMG +11");

    // A second spell learnt later does not take over.
    f.press("ice_upgrade_button");
    EXPECT_EQ(s.player.ice_level, 1);
    EXPECT_EQ(s.player.magic_type, 1);
    EXPECT_FALSE(mark_shown("ice"));
}

TEST_F(SpellPanelTest, ChoosingSwitchesTheMarkAndTheLooksAndIsSaved) {
    start(3, 2, 0, 1, 0);
    EXPECT_TRUE(mark_shown("fire"));
    f.press("ice_select_button");
    EXPECT_EQ(f.saved_int("player_magic_type"), 2);
    EXPECT_TRUE(mark_shown("ice"));
    EXPECT_FALSE(mark_shown("fire"));
    EXPECT_FALSE(f.button("ice_select_button").enabled());
    EXPECT_TRUE(f.button("fire_select_button").enabled());
    EXPECT_EQ(f.label("ice_level_label").color(), eng::kWhite);
    // The spell no longer chosen is greyed, though it is learnt and can be chosen again.
    EXPECT_EQ(f.label("fire_damage_label").color(), (eng::Color3{170, 170, 170}));

    // A spell never learnt cannot be chosen.
    f.scene().spell_panel.tab_screen_3_thunder_magic_select();
    // Thunder is at level 0, so the direct call must leave ice (2) as the cast spell.
    EXPECT_EQ(f.scene().player.magic_type, 2);
    EXPECT_FALSE(mark_shown("thunder"));
}

TEST_F(SpellPanelTest, SpellsAreNeitherBoughtNorChosenWhileAPopupIsUp) {
    start(3, 2, 0, 1, 1000000);
    // Ice is learnt and the gold is ample, so the popup flag alone can explain why both calls do
    // nothing.
    f.scene().flags.popup_open = true;
    f.scene().spell_panel.tab_screen_3_ice_magic_select();
    f.scene().spell_panel.tab_screen_3_fire_magic_upgrade();
    EXPECT_EQ(f.scene().player.magic_type, 1);
    EXPECT_EQ(f.scene().player.fire_level, 3);
    EXPECT_EQ(f.saved_gold(), 1000000u);
}

TEST_F(SpellPanelTest, ButtonsGreyOutAsGoldRunsShortAndComeBackAsCoinsLand) {
    // The gold pays for exactly one step from level 1 to 2. Any of the three spells could take it,
    // and buying fire leaves 0, which must switch the others off too.
    start(1, 1, 1, 1, spell_price(1));
    EXPECT_TRUE(f.button("ice_upgrade_button").enabled());
    f.press("fire_upgrade_button");
    EXPECT_EQ(f.saved_gold(), 0u);
    // The weapon and shield buttons belong to another tab, yet spending here has to refresh them
    // as well.
    for (const char* name : {"fire_upgrade_button", "ice_upgrade_button", "thunder_upgrade_button",
                             "weapon_upgrade_button", "shield_upgrade_button"}) {
        EXPECT_FALSE(f.button(name).enabled()) << name;
    }
    EXPECT_EQ(f.label("thunder_cost_label").color(), (eng::Color3{170, 170, 170}));

    // A coin worth one spell level lands: what it pays for switches on, the rest stays off.
    f.scene().gold_coins.land_coin(nullptr, spell_price(2), "coin");
    // Fire is now at level 2 and needs spell_price(2), exactly the coin that landed; ice is still
    // at level 1 and needs spell_price(1).
    EXPECT_TRUE(f.button("fire_upgrade_button").enabled());
    EXPECT_TRUE(f.button("ice_upgrade_button").enabled());
    EXPECT_EQ(f.label("ice_cost_label").color(), eng::kWhite);
    // Whether this coin also pays for the weapon's first level depends on the tables, so the
    // expectation is worked out from them.
    EXPECT_EQ(f.button("weapon_upgrade_button").enabled(),
              f.scene().player.gold >= ValueReturn::return_item_upgrade_gold(0));
}

TEST_F(SpellPanelTest, AFinishedSpellKeepsAFinishedButton) {
    // With gold at its maximum, a disabled fire button can only mean that level 100 is the last
    // one.
    start(100, 40, 0, 2, kGoldMax);
    const eng::ImageButton& fire = f.button("fire_upgrade_button");
    EXPECT_FALSE(fire.enabled());
    // The disabled picture is what tells a finished spell from one that is merely too dear. The
    // cast gives null for any other node type, and the assert stops the test before it is used.
    auto* picture = dynamic_cast<eng::Sprite*>(fire.disabled_image());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->picture_file(), "magic_btn_comp.png");
    EXPECT_EQ(f.label("fire_cost_label").text(), "");
    EXPECT_EQ(f.label("fire_gain_label").text(), "");
    EXPECT_EQ(f.label("fire_level_label").text(), "LV MAX");

    // Landing a coin re-runs the gold rule on the buttons; it must not revive a finished one.
    f.scene().gold_coins.land_coin(nullptr, 1, "coin");
    EXPECT_FALSE(f.button("fire_upgrade_button").enabled());
    EXPECT_TRUE(f.button("ice_upgrade_button").enabled());
}

TEST_F(SpellPanelTest, TheLastNormalLevelUnlocksTheMeteorWhicheverSpellWasChosen) {
    // Ice is one level short and the gold covers that level with 5 left over. Those 5 do not pay
    // for meteor level 2, which is why its button is expected to be off below.
    start(100, 99, 100, 2, spell_price(99) + 5);
    EXPECT_FALSE(f.node("meteor_menu")->visible());
    f.press("ice_upgrade_button");

    HelloWorld& s = f.scene();
    EXPECT_EQ(s.player.meteor_level, 1);
    EXPECT_EQ(s.player.magic_type, 4);
    EXPECT_EQ(f.saved_int("player_level_magic_meteor"), 1);
    EXPECT_EQ(f.saved_int("player_magic_type"), 4);
    EXPECT_EQ(f.saved_int("player_level_magic_ice"), 100);
    EXPECT_EQ(s.player_stat.player_magic_attack_point(4), 1100);
    // The normal menu and its marks are removed, not hidden, so the lookups return null.
    EXPECT_EQ(f.node("spell_menu"), nullptr);
    for (const char* mark : {"fire_selected_mark", "ice_selected_mark", "thunder_selected_mark"}) {
        EXPECT_EQ(f.node(mark), nullptr) << mark;
    }
    EXPECT_TRUE(f.node("meteor_menu")->visible());
    EXPECT_EQ(f.label("meteor_level_label").text(), "LV 1");
    EXPECT_EQ(f.label("meteor_damage_label").text(), "DMG 1100");
    EXPECT_EQ(f.label("meteor_cost_label").text(), meteor_cost_text(1));
    // The next level adds 44 to the 1100 points of level 1.
    EXPECT_EQ(f.label("meteor_gain_label").text(), "DMG +44");
    EXPECT_FALSE(f.button("meteor_upgrade_button").enabled());

    // From now on the normal spells are closed, whatever is called.
    s.spell_panel.tab_screen_3_fire_magic_select();
    // Fire is fully learnt here, so only the unlocked meteor can be the reason for the refusal.
    EXPECT_EQ(s.player.magic_type, 4);
}

TEST_F(SpellPanelTest, MeteorLevelsUpToTheLastJump) {
    // The gold is the exact sum of the last two steps, 8 to 9 and 9 to 10, so it ends at 0.
    // Starting from a saved meteor level must show the meteor menu straight away.
    start(100, 100, 100, 4, meteor_price(8) + meteor_price(9), 8);
    EXPECT_EQ(f.node("spell_menu"), nullptr);
    EXPECT_TRUE(f.node("meteor_menu")->visible());
    f.press("meteor_upgrade_button");
    HelloWorld& s = f.scene();
    EXPECT_EQ(s.player.meteor_level, 9);
    // Eight steps of 44 on top of 1100 give 1452 at level 9. The last step jumps by 148 to 1600,
    // and the gain text announces it as MAX instead of a number.
    EXPECT_EQ(f.label("meteor_gain_label").text(), "DMG MAX");
    EXPECT_EQ(f.label("meteor_damage_label").text(), "1452 DMG");
    EXPECT_TRUE(f.button("meteor_upgrade_button").enabled());

    f.press("meteor_upgrade_button");
    EXPECT_EQ(s.player.meteor_level, 10);
    EXPECT_EQ(f.saved_int("player_level_magic_meteor"), 10);
    EXPECT_EQ(s.player_stat.player_magic_attack_point(4), 1600);
    EXPECT_EQ(f.label("meteor_level_label").text(), "LV MAX");
    EXPECT_EQ(f.label("meteor_cost_label").text(), "");
    EXPECT_EQ(f.label("meteor_gain_label").text(), "");
    EXPECT_FALSE(f.button("meteor_upgrade_button").enabled());
    auto* picture = dynamic_cast<eng::Sprite*>(f.button("meteor_upgrade_button").disabled_image());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->picture_file(), "magic_btn_comp.png");
    EXPECT_EQ(f.saved_gold(), 0u);

    // Even a full purse must not switch the finished button back on.
    f.scene().gold_coins.land_coin(nullptr, kGoldMax, "coin");
    EXPECT_FALSE(f.button("meteor_upgrade_button").enabled());
}

TEST_F(SpellPanelTest, ALockedMeteorIsNotForSale) {
    // Gold is no obstacle and the method is called directly, so the purchase itself has to refuse
    // a meteor at level 0.
    start(10, 0, 0, 1, kGoldMax);
    f.scene().spell_panel.tab_screen_3_meteor_magic_upgrade();
    EXPECT_EQ(f.scene().player.meteor_level, 0);
    EXPECT_EQ(f.saved_gold(), kGoldMax);
}

}  // namespace
}  // namespace skr::testing
