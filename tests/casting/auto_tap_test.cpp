// Auto-tap: spending a scroll, its 200 counted seconds, the staff that never ends, and the repeat
// under a held finger.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "fight/fight_fixture.h"
#include "game/scene/combat/auto_tap_rules.h"
#include "game/scene/core/shop_nodes.h"
#include "game/scene/shop/shop_rules.h"
#include "game/state/save_keys.h"

namespace skr::testing {
namespace {

// Drives auto-tap through a real fight: the fixture's store is filled, the fight starts, and the
// tests tap nodes, hold a finger and step the clock, then read flags, timers, counters and the
// monster's lost hit points. A scroll switches auto-tap on and a timer counts it down, while the
// staff keeps it on without any timer. Attacks are counted from the damage taken, so the monster
// gets enough hit points to outlive the tests that count them.
constexpr int kToughMonster = 100000;

class AutoTapTest : public ::testing::Test {
  protected:
    // The stored values must be written before the fight starts, so that the scene begins with
    // them. The monster and the player are changed afterwards, because they are reached through
    // the running scene.
    void start(int scrolls, bool staff = false) {
        f.store.set_int(keys::kPlayerLevel, 5);
        f.store.set_int(keys::kAutoScroll, scrolls);
        f.store.set_bool(keys::kAutoStaff, staff);
        f.start_fight();
        HelloWorld& s = f.scene();
        // With no evasion every attack lands, which the counting of attacks relies on.
        s.monster.monster_evasion = 0.0f;
        s.player.player_dex = 0;  // no criticals: every attack deals the base damage
        s.monster.monster_max_hp = s.monster.monster_hp = kToughMonster;
    }
    HelloWorld& s() { return f.scene(); }
    eng::ImageButton& button() { return *s().screen.auto_tap_button; }
    eng::ToggleButton& toggle() { return *s().screen.auto_staff_toggle; }
    std::string count_text() { return s().screen.auto_tap_count_label->text(); }
    // Attacks the monster has taken, all of them plain hits.
    int attacks_taken() {
        // The division is exact only while every hit deals the plain weapon damage and the monster
        // began with kToughMonster. It says nothing once a test sets the hit points by hand or the
        // next monster has come.
        return (kToughMonster - s().monster.monster_hp) / s().player.weapon_damage;
    }
    FightFixture f;
};

TEST_F(AutoTapTest, AScrollIsSpentSavedAndRunsForTwoHundredSeconds) {
    start(3);
    ASSERT_TRUE(button().visible());
    ASSERT_TRUE(button().enabled());
    f.tap_node(button());
    EXPECT_TRUE(s().flags.auto_tap_active);
    EXPECT_EQ(s().player.auto_scroll_count, 2);
    // The fallback of -1 tells a key that was never saved from a saved count, which matters most
    // where the count is 0.
    EXPECT_EQ(f.store.get_int(keys::kAutoScroll, -1), 2);
    EXPECT_EQ(count_text(), "02");
    EXPECT_FALSE(button().enabled()) << "no second scroll while one runs";
    EXPECT_TRUE(s().timers.is_scheduled("reduce_auto_scroll_time"));

    // This call goes round the disabled button, so the rule itself has to refuse a second scroll
    // while one runs.
    s().auto_tap.use_auto_tab_item();
    EXPECT_EQ(s().player.auto_scroll_count, 2) << "a stray call spends nothing";

    // The time left falls in whole seconds: 199 of them have been counted after 199.5 s, and 200 -
    // 199 leaves 1.
    f.step(199.5);
    EXPECT_TRUE(s().flags.auto_tap_active);
    EXPECT_FLOAT_EQ(s().flags.auto_scroll_seconds, 1.0f);
    f.step(1.0);
    EXPECT_FALSE(s().flags.auto_tap_active);
    EXPECT_FALSE(s().timers.is_scheduled("reduce_auto_scroll_time"));
    // The counter is back at its full value, ready for the next scroll.
    EXPECT_FLOAT_EQ(s().flags.auto_scroll_seconds, kAutoScrollSeconds);
    EXPECT_TRUE(button().enabled()) << "two scrolls are left";
}

TEST_F(AutoTapTest, SpendingDownToNinetyScrollsPutsTheBundleBackOnSale) {
    // 91 is the smallest count above the limit, so a single use crosses it.
    start(91);
    // Offers are numbered from 1 and the array from 0.
    const ShopOfferNodes& bundle = s().shop.offers[kScrollOffer - 1];
    ASSERT_NE(bundle.button, nullptr);
    ASSERT_FALSE(bundle.button->enabled()) << "sold out above 90";
    f.tap_node(button());
    EXPECT_EQ(s().player.auto_scroll_count, 90);
    EXPECT_TRUE(bundle.button->enabled());
    EXPECT_EQ(bundle.price->text(), "100");
    EXPECT_TRUE(bundle.caption->visible());
    EXPECT_FALSE(bundle.sale_mark->visible()) << "no coupon held";
}

TEST_F(AutoTapTest, TheLastScrollLeavesTheButtonDisabled) {
    start(1);
    f.tap_node(button());
    EXPECT_EQ(count_text(), "00");
    EXPECT_EQ(f.store.get_int(keys::kAutoScroll, -1), 0);
    f.step(200.5);
    EXPECT_FALSE(s().flags.auto_tap_active);
    EXPECT_FALSE(button().enabled());
    // A tap on the disabled button must not start a scroll that is no longer there.
    f.tap_node(button());
    EXPECT_FALSE(s().flags.auto_tap_active);
}

TEST_F(AutoTapTest, TheScrollPausesWhileCombatInputIsOff) {
    start(2);
    f.tap_node(button());
    f.step(50.0);
    s().flags.input_enabled = false;  // a popup or the revive screen for 30 s
    f.step(30.0);
    // 200 - 50 = 150, and the 30 s with input off took nothing away.
    EXPECT_FLOAT_EQ(s().flags.auto_scroll_seconds, 150.0f);
    s().flags.input_enabled = true;
    f.step(149.5);
    EXPECT_TRUE(s().flags.auto_tap_active) << "230 s of wall time, 199 counted";
    f.step(1.0);
    EXPECT_FALSE(s().flags.auto_tap_active);
}

TEST_F(AutoTapTest, AHeldFingerAttacksEveryGapAndLiftingItStops) {
    start(1);
    f.tap_node(button());
    const int before = attacks_taken();
    f.touch_down(f.monster_middle());
    f.step(1.0);
    // The touch itself, then one attack per 0.1389 s: seven in the second.
    EXPECT_EQ(attacks_taken() - before, 8);
    // While the finger is down the flag stays false; lifting the finger sets it again.
    EXPECT_FALSE(s().flags.tap_accepting);

    f.touch_up(f.monster_middle());
    const int lifted = attacks_taken();
    EXPECT_TRUE(s().flags.tap_accepting);
    f.step(1.0);
    EXPECT_EQ(attacks_taken(), lifted) << "no repeat once every finger is up";
}

TEST_F(AutoTapTest, TheRepeatWaitsOutTheNextMonstersArrivalAndStartsItsFight) {
    start(1);
    f.tap_node(button());
    f.touch_down(f.monster_middle());
    // Set after the finger is down, so the kill has to come from the repeat and not from the touch
    // itself.
    s().monster.monster_hp = 1;
    f.step(0.2);
    ASSERT_FALSE(s().flags.monster_attack_able) << "the held finger killed it";
    f.step(3.0);
    ASSERT_TRUE(s().flags.monster_attack_able) << "the next monster is in";
    // Compared with the new monster's own maximum, since attacks_taken only fits the monster
    // prepared in start.
    EXPECT_LT(s().monster.monster_hp, s().monster.monster_max_hp)
        << "attacks resumed without lifting the finger";
    EXPECT_TRUE(s().timers.is_scheduled("monster_attack")) << "the repeat started the new fight";
    f.touch_up(f.monster_middle());
}

TEST_F(AutoTapTest, TheStaffKeepsAutoTapOnWhateverItsToggleShows) {
    start(0, true);
    EXPECT_TRUE(s().flags.auto_tap_active);
    ASSERT_TRUE(toggle().visible());
    EXPECT_FALSE(button().visible());

    // Two presses take the toggle through both of its pictures and back, and the repeat has to
    // work under each.
    for (int press = 1; press <= 2; ++press) {
        const int shown = toggle().selected_index();
        f.tap_node(toggle());
        EXPECT_NE(toggle().selected_index(), shown) << "press " << press << " flips the picture";
        EXPECT_TRUE(s().flags.auto_tap_active) << "press " << press;
        EXPECT_TRUE(toggle().enabled());

        const int before = attacks_taken();
        f.touch_down(f.monster_middle());
        f.step(1.0);
        f.touch_up(f.monster_middle());
        EXPECT_EQ(attacks_taken() - before, 8) << "press " << press << ": the held finger repeats";
    }
    EXPECT_FALSE(s().timers.is_scheduled("reduce_auto_scroll_time")) << "the staff never runs out";
}

TEST_F(AutoTapTest, AScrollEndingAfterTheStaffWasBoughtLeavesAutoTapOn) {
    start(3);
    f.tap_node(button());
    // Set directly and without the shop, so the end of the scroll alone has to notice the staff
    // and leave auto-tap on.
    s().player.auto_staff = true;  // bought in the shop while the scroll runs
    f.step(200.5);
    EXPECT_TRUE(s().flags.auto_tap_active);
    EXPECT_TRUE(toggle().enabled());
}

// Whatever the scroll button showed before, closing a screen leaves it usable exactly when a scroll
// can be spent.
TEST(AutoTapControls, AClosingScreenSetsTheScrollButtonByTheScrollRule) {
    const struct {
        const char* what;
        int scrolls;
        bool spend_one;
        bool usable;
    } cases[] = {
        {"a scroll runs", 3, true, false},
        {"scrolls held, none running", 2, false, true},
        {"no scroll left", 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FightFixture f;
        f.store.set_int(keys::kPlayerLevel, 5);
        f.store.set_int(keys::kAutoScroll, c.scrolls);
        f.start_fight();
        HelloWorld& s = f.scene();
        // Spends the scroll without the button, so the case depends only on the rule.
        if (c.spend_one) s.auto_tap.use_auto_tab_item();
        s.options_screen.open_option_screen();
        ASSERT_NE(f.node("option_close_button"), nullptr);
        // Puts the button in the opposite of the expected state first. Closing the screen then has
        // to set it, and a state merely left alone would fail.
        s.screen.auto_tap_button->set_enabled(!c.usable);
        f.tap_node(*f.node("option_close_button"));
        EXPECT_EQ(s.child_by_tag(3), nullptr) << "the options screen closed";
        EXPECT_EQ(s.screen.auto_tap_button->enabled(), c.usable);
    }
}

TEST_F(AutoTapTest, TheFirstUseEverExplainsAutoTapOnce) {
    start(3);
    f.tap_node(button());
    EXPECT_TRUE(f.store.get_bool(keys::kShownT8, false));
    EXPECT_EQ(f.count_named("tutorial_auto_tap_text"), 1);
    f.step(200.5);
    // The first text may or may not still be on screen by now, so the second use is measured
    // against this count and not against a fixed number.
    const int still_shown = f.count_named("tutorial_auto_tap_text");
    f.tap_node(button());
    EXPECT_TRUE(s().flags.auto_tap_active) << "the second scroll runs";
    EXPECT_EQ(f.count_named("tutorial_auto_tap_text"), still_shown) << "but explains nothing";
}

}  // namespace
}  // namespace skr::testing
