// The stats tab: spending points, what is saved, and the panel's texts and gauges.

#include <gtest/gtest.h>

#include "engine/core/sprite.h"
#include "engine/ui/push_button.h"
#include "growth/growth_fixture.h"

namespace skr::testing {
namespace {

// Checks that spending a stat point changes the live player, the saved values and the panel
// together, and that nothing is spent without points or under a popup. A table ties each stat's
// plus button to its saved key, labels and gauge, so one loop can check all three stats. Points
// and stats are saved before the game starts; tests then press a button, or call the panel's
// method directly where the method's own guard is being checked. The last test follows a spent
// point into the shop, where the stat reset becomes available.
struct StatRow {
    const char* plus;
    const char* key;
    const char* value_label;
    const char* bonus_label;
    const char* bar;
};
// The order matters: a row's index is cast to StatKind below, so a new or moved row must keep
// matching that enum.
constexpr StatRow kRows[] = {
    {"stat_str_plus_button", "player_str", "stat_str_label", "stat_str_bonus_label",
     "stat_str_bar"},
    {"stat_int_plus_button", "player_int", "stat_int_label", "stat_int_bonus_label",
     "stat_int_bar"},
    {"stat_dex_plus_button", "player_dex", "stat_dex_label", "stat_dex_bonus_label",
     "stat_dex_bar"},
};

class StatsPanelTest : public ::testing::Test {
  protected:
    // Everything is stored before start_with_gold so that the panel's first drawing already uses
    // it.
    void start(int points, int str = 0, int intel = 0, int dex = 0) {
        f.store.set_int("player_extra_stat", points);
        f.store.set_int("player_str", str);
        f.store.set_int("player_int", intel);
        f.store.set_int("player_dex", dex);
        f.start_with_gold(0);
    }
    bool points_shown() {
        return f.node("stat_point_label")->visible() && f.node("stat_point_caption")->visible() &&
               f.node("stat_badge")->visible();
    }
    // This is not the negation of points_shown(): each demands that all three nodes agree, so a
    // half-switched panel fails both.
    bool points_hidden() {
        return !f.node("stat_point_label")->visible() && !f.node("stat_point_caption")->visible() &&
               !f.node("stat_badge")->visible();
    }

    GrowthFixture f;
};

TEST_F(StatsPanelTest, PanelShowsTheSavedStats) {
    start(4, 12, 0, 3);
    EXPECT_EQ(f.label("stats_level_label").text(), "LV.10");
    // Numbers are padded to two digits, here and in the stat labels.
    EXPECT_EQ(f.label("stat_point_label").text(), "04");
    EXPECT_EQ(f.label("stat_str_label").text(), "12");
    EXPECT_EQ(f.label("stat_str_bonus_label").text(), "(+12% WEAPON DMG)");
    EXPECT_EQ(f.label("stat_int_label").text(), "00");
    // Each point of dexterity gives 0.5 hit and 1 crit, so 3 points read 1.5 and 3.
    EXPECT_EQ(f.label("stat_dex_bonus_label").text(), "(+1.5 HIT% , +3 CRIT%)");
    EXPECT_FLOAT_EQ(f.sprite("stat_int_bar").scale_x(), 0.0f);
    // A gauge is full at 99 points, so 12 points scale it to 12/99, about 0.12.
    EXPECT_NEAR(f.sprite("stat_str_bar").scale_x(), 12 / 99.0f, 1e-6);
    EXPECT_TRUE(points_shown());
    for (const StatRow& row : kRows) EXPECT_TRUE(f.button(row.plus).enabled());
}

TEST_F(StatsPanelTest, EachPlusButtonSpendsAPointOnItsStatAndSavesBoth) {
    // Three points allow one press per stat, and strength starts at 98 so that its press lands
    // exactly on the full gauge.
    start(3, 98, 5, 0);
    for (int i = 0; i < 3; ++i) {
        const StatRow& row = kRows[i];
        const int before = f.saved_int(row.key);
        f.press(row.plus);
        // The points left run 2, 1, 0 over the three presses.
        EXPECT_EQ(f.saved_int("player_extra_stat"), 2 - i) << row.plus;
        EXPECT_EQ(f.saved_int(row.key), before + 1) << row.plus;
        EXPECT_EQ(f.label(row.value_label).text(), two_digit_text(before + 1));
        EXPECT_EQ(f.label(row.bonus_label).text(),
                  stat_bonus_text(static_cast<StatKind>(i), before + 1));
        EXPECT_NEAR(f.sprite(row.bar).scale_x(), (before + 1) / 99.0f, 1e-6);
    }
    EXPECT_EQ(f.scene().player.player_str, 99);
    EXPECT_FLOAT_EQ(f.sprite("stat_str_bar").scale_x(), 1.0f);
    // One upgrade sound is expected for each press.
    EXPECT_EQ(f.effects_named("upgrade_b.ogg"), 3);
}

TEST_F(StatsPanelTest, SpendingTheLastPointSwitchesThePanelToNoPoints) {
    start(1);
    f.press("stat_dex_plus_button");
    EXPECT_EQ(f.label("stat_point_label").text(), "00");
    EXPECT_TRUE(points_hidden());
    for (const StatRow& row : kRows) EXPECT_FALSE(f.button(row.plus).enabled()) << row.plus;

    // The button is off by now, so the method is called directly to show that it checks the points
    // itself and does not run them below 0.
    f.scene().stats_panel.tab_screen_1_str_plus();
    EXPECT_EQ(f.scene().player.player_str, 0);
    EXPECT_EQ(f.saved_int("player_extra_stat"), 0);
}

TEST_F(StatsPanelTest, WithoutPointsThePanelStartsWithNothingToSpend) {
    start(0, 4, 4, 4);
    EXPECT_TRUE(points_hidden());
    for (const StatRow& row : kRows) EXPECT_FALSE(f.button(row.plus).enabled()) << row.plus;
}

TEST_F(StatsPanelTest, NoPointIsSpentWhileAPopupIsUp) {
    start(2);
    // Two points are available, so only the popup can stop the spending.
    f.scene().flags.popup_open = true;
    f.scene().stats_panel.tab_screen_1_int_plus();
    EXPECT_EQ(f.scene().player.stat_points, 2);
    EXPECT_EQ(f.scene().player.player_int, 0);
    EXPECT_EQ(f.saved_int("player_int"), 0);
}

TEST_F(StatsPanelTest, SpendingAPointDuringTheStatsHintEndsTheHint) {
    start(1);
    // The hint is set up by hand: two nodes under the tags the test expects to be removed, the
    // hint flag, and input and the option button switched off. Spending a point has to undo all of
    // it, or the player would stay locked out.
    for (int tag : {-150, -200}) f.scene().add_child(eng::Sprite::create("tab_button.png"), 7, tag);
    f.scene().flags.tutorial_hint_shown = true;
    f.scene().flags.input_enabled = false;
    f.scene().screen.option_button->set_enabled(false);

    f.scene().stats_panel.tab_screen_1_str_plus();
    EXPECT_EQ(f.scene().child_by_tag(-150), nullptr);
    EXPECT_EQ(f.scene().child_by_tag(-200), nullptr);
    EXPECT_FALSE(f.scene().flags.tutorial_hint_shown);
    EXPECT_TRUE(f.scene().flags.input_enabled);
    EXPECT_TRUE(f.scene().screen.option_button->enabled());
}

TEST_F(StatsPanelTest, RefreshAfterAResetShowsTheReturnedPoints) {
    start(0, 5, 6, 7);
    HelloWorld& s = f.scene();
    // The 5 + 6 + 7 spent points come back as 18. Only the live player is changed here, not the
    // store, so the texts below must come from the player's fields after the refresh.
    s.player.stat_points = 18;
    s.player.player_str = s.player.player_int = s.player.player_dex = 0;
    s.stats_panel.refresh_stats_panel();
    EXPECT_EQ(f.label("stat_point_label").text(), "18");
    EXPECT_EQ(f.label("stat_dex_bonus_label").text(), "(+0.0 HIT% , +0 CRIT%)");
    EXPECT_FLOAT_EQ(f.sprite("stat_int_bar").scale_x(), 0.0f);
    EXPECT_TRUE(points_shown());
    for (const StatRow& row : kRows) EXPECT_TRUE(f.button(row.plus).enabled()) << row.plus;
}

}  // namespace
}  // namespace skr::testing

namespace skr::testing {
namespace {

// The first point spent puts the shop's stat reset on sale, at its price for the player's level.
TEST(StatResetOfferTest, SpendingAPointOffersTheResetWithOrWithoutTheCoupon) {
    for (const bool coupon : {false, true}) {
        GrowthFixture f;
        f.store.set_int("player_extra_stat", 1);
        f.store.set_bool("discount_store", coupon);
        f.start_with_gold(0, 10);
        // The stat reset is the offer at index 4.
        const ShopOfferNodes& offer = f.scene().shop.offers[4];
        ASSERT_NE(offer.button, nullptr);
        ASSERT_NE(offer.price, nullptr);
        EXPECT_FALSE(offer.button->enabled()) << "nothing spent yet";

        f.scene().stats_panel.tab_screen_1_dex_plus();
        EXPECT_TRUE(offer.button->enabled());
        // The coupon lowers the level 10 price from 150 to 120, a fifth off.
        EXPECT_EQ(offer.price->text(), coupon ? "120" : "150");
        // The sale mark may be absent, so it is checked only when there is one.
        if (offer.sale_mark) {
            EXPECT_EQ(offer.sale_mark->visible(), coupon);
        }
    }
}

}  // namespace
}  // namespace skr::testing
