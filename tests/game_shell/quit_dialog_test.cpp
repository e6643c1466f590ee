/*
 * Runs the whole game scene in a fixture and opens the quit dialog with the back key, then closes
 * or confirms it by real touches on its named buttons. Opening puts a dimmer with tag 900 on the
 * scene, sets popup_open and, where the main screen is in charge, switches off its input and
 * buttons. Closing must give back only what the dialog took, judged by what is on screen at that
 * moment. Many tests therefore put something else up first: a receipt, the death screen, the world
 * map or a running auto-tap.
 */
#include <gtest/gtest.h>

#include "defeat/defeat_fixture.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "game/scene/core/shop_nodes.h"
#include "game/scene/revive/revive_nodes.h"
#include "game/scene/shop/shop_rules.h"
#include "game_shell/scene_fixture.h"

namespace skr {
namespace {

using testing::SceneFixture;

// Counts matches instead of fetching one child, since a lookup by tag could not reveal a second
// dialog stacked on the first.
int children_with_tag(const eng::Node& parent, int tag) {
    int n = 0;
    for (const auto& c : parent.children()) n += c->tag() == tag;
    return n;
}

// A player past the tutorial, with the main buttons unlocked.
class QuitDialog : public ::testing::Test {
  protected:
    // The store has to be filled before start_game, because the player is loaded from it then. The
    // scrolls matter too: with none and no staff, the auto-tap button would stay disabled even
    // after closing.
    void SetUp() override {
        f.store.set_int("player_level", 5);
        f.store.set_bool("shown_t6_text", true);
        f.store.set_int("player_auto_scroll", 3);
        f.start_game();
    }
    HelloWorld& s() { return f.scene(); }
    void close() { f.tap_node(*f.node("quit_dialog_close")); }
    // Not the exact opposite of main_buttons_disabled: the staff toggle is left out, because it
    // stays disabled for a player without the staff. With only some buttons enabled, both helpers
    // return false.
    bool main_buttons_enabled() {
        const MainScreenNodes& n = s().screen;
        return n.map_button->enabled() && n.amulet_button->enabled() &&
               n.option_button->enabled() && n.auto_tap_button->enabled();
    }
    bool main_buttons_disabled() {
        const MainScreenNodes& n = s().screen;
        return !n.map_button->enabled() && !n.amulet_button->enabled() &&
               !n.option_button->enabled() && !n.auto_tap_button->enabled() &&
               !n.auto_staff_toggle->enabled();
    }
    SceneFixture f;
};

TEST_F(QuitDialog, BackOpensOneDialogThatStopsTheMainScreen) {
    f.back_key();
    f.back_key();  // a second press while it shows changes nothing
    ASSERT_EQ(children_with_tag(s(), 900), 1);
    eng::Node* dimmer = s().child_by_tag(900);
    EXPECT_EQ(dimmer->z_order(), 20);
    EXPECT_EQ(dimmer->opacity(), 155);
    EXPECT_EQ(dimmer->color(), eng::kBlack);
    const eng::Size vs = f.visible_size();
    EXPECT_EQ(dimmer->position(), (eng::Vec2{vs.width * 0.5f, vs.height * 0.5f}));
    // The cover is as wide as the world background, not the visible area, so a wider picture
    // leaves no bright strip at its sides.
    EXPECT_FLOAT_EQ(dimmer->content_size().width,
                    s().screen.world_background->content_size().width);
    EXPECT_FLOAT_EQ(dimmer->content_size().height, vs.height);

    EXPECT_TRUE(s().shell.quit_dialog_open);
    EXPECT_TRUE(s().flags.popup_open);
    EXPECT_FALSE(s().flags.input_enabled);
    EXPECT_TRUE(s().flags.awaiting_first_tap);
    EXPECT_TRUE(main_buttons_disabled());
    EXPECT_TRUE(s().screen.tab_scroll_view->paused());
}

TEST_F(QuitDialog, ShowsItsTextsAndButtonsWhereTheyBelong) {
    f.back_key();
    auto* panel = static_cast<eng::Sprite*>(f.node("quit_dialog_panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->picture_file(), "half_popup_bg.png");
    const eng::Size ps = panel->content_size();

    auto* text = static_cast<eng::Label*>(f.node("quit_dialog_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Quit game?");
    EXPECT_FLOAT_EQ(text->font_size(), 21);
    EXPECT_EQ(text->font_file(), "fonts/brisak_bold.ttf");
    EXPECT_FLOAT_EQ(text->line_height(), 40);
    EXPECT_EQ(text->anchor(), (eng::Vec2{0.5f, 1.0f}));
    // Anchored at its top edge, the text hangs 53 below the panel's top however many lines it has.
    EXPECT_EQ(text->position(), (eng::Vec2{ps.width * 0.5f, ps.height - 53}));

    auto* close_button = static_cast<eng::PushButton*>(f.node("quit_dialog_close"));
    ASSERT_NE(close_button, nullptr);
    EXPECT_EQ(close_button->normal_picture(), "close.png");
    EXPECT_EQ(close_button->position(), (eng::Vec2{45, ps.height - 45}));

    auto* ok = static_cast<eng::PushButton*>(f.node("quit_dialog_ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->normal_picture(), "ok_bg.png");
    EXPECT_EQ(ok->position(), (eng::Vec2{ps.width * 0.5f, 81}));
    bool ok_caption = false;
    // The caption is looked for by type among the button's children.
    for (const auto& c : ok->children()) {
        if (auto* l = dynamic_cast<eng::Label*>(c.get()))
            ok_caption = l->text() == "OK" && l->font_size() == 35;
    }
    EXPECT_TRUE(ok_caption);
}

TEST_F(QuitDialog, CloseRestoresTheMainScreenAndBackOpensItAgain) {
    f.back_key();
    close();
    EXPECT_EQ(s().child_by_tag(900), nullptr);
    EXPECT_FALSE(s().shell.quit_dialog_open);
    EXPECT_FALSE(s().flags.popup_open);
    EXPECT_TRUE(s().flags.input_enabled);
    EXPECT_TRUE(main_buttons_enabled());
    EXPECT_FALSE(s().screen.tab_scroll_view->paused());

    // Lets some time pass with the dialog gone, so the second opening starts from a main screen
    // that has been running again.
    f.step(0.1);
    f.back_key();
    EXPECT_EQ(children_with_tag(s(), 900), 1);
    EXPECT_TRUE(s().shell.quit_dialog_open);
}

TEST_F(QuitDialog, ReleasingOffTheCloseButtonKeepsTheDialog) {
    f.back_key();
    f.touch_down(SceneFixture::center_of(*f.node("quit_dialog_close")));
    // The release lands near the bottom edge of the screen, away from the button, so the press
    // does not count as a tap.
    f.touch_up({f.visible_size().width * 0.5f, 5});
    EXPECT_NE(s().child_by_tag(900), nullptr);
    EXPECT_TRUE(s().shell.quit_dialog_open);
}

TEST_F(QuitDialog, OkEndsTheGame) {
    f.back_key();
    f.tap_node(*f.node("quit_dialog_ok"));
    // The director only records the request, which lets the test go on and read it.
    EXPECT_TRUE(f.director.end_requested());
}

TEST_F(QuitDialog, PopupThatWasOpenStaysInCharge) {
    // A shop receipt is up: it has disabled the main buttons and set popup_open.
    s().crystal_shop.lack_player_garbage_notice(0, kScrollOffer, 0);
    ASSERT_TRUE(s().flags.popup_open);
    ASSERT_TRUE(main_buttons_disabled());
    // The dialog opens and closes over the receipt, and every lock the receipt holds must outlast
    // it. Releasing them here would free the main screen while a popup is still up.
    f.back_key();
    close();
    EXPECT_TRUE(s().flags.popup_open);
    EXPECT_FALSE(s().flags.input_enabled);
    EXPECT_TRUE(main_buttons_disabled());
    EXPECT_FALSE(s().shell.quit_dialog_open);
    EXPECT_EQ(s().child_by_tag(900), nullptr);
}

// The dialog is modal: under it neither a popup's own button nor the monster takes a tap.
TEST_F(QuitDialog, NothingUnderTheDialogTakesATouch) {
    // Enough crystals and a pending purchase make the receipt's OK button really able to buy.
    // Without them the unchanged counts below would prove nothing about the dialog blocking the
    // tap.
    s().player.crystals = 500;
    s().flags.pending_purchase = kScrollOffer;
    s().crystal_shop.lack_player_garbage_notice(0, kScrollOffer, 0);
    const int scrolls = s().player.auto_scroll_count;
    const int monster_hp = s().monster.monster_hp;
    f.back_key();
    f.tap_node(*f.node("receipt_ok_button"));
    // Hitting the monster would lower its health, so an unchanged value shows that the tap did not
    // get through.
    f.tap_node(*s().monster_nodes.monster_sprite);
    EXPECT_EQ(s().player.auto_scroll_count, scrolls);
    EXPECT_EQ(s().player.crystals, 500);
    EXPECT_EQ(s().monster.monster_hp, monster_hp);
    ASSERT_NE(s().child_by_tag(kReceiptTag), nullptr);

    close();
    EXPECT_TRUE(s().flags.popup_open);
    f.tap_node(*f.node("receipt_ok_button"));  // the receipt works again once the dialog is gone
    EXPECT_GT(s().player.auto_scroll_count, scrolls);
}

// Timers go on under the dialog; closing it must leave popup_open telling the truth, or the
// tabs and upgrade buttons refuse for good.
TEST_F(QuitDialog, ClosingFollowsWhatIsReallyOnScreen) {
    // The death screen is up when the dialog opens, and the countdown revives the hero under it.
    testing::kill_hero(f);
    ASSERT_NE(s().child_by_tag(kDeathScreenTag), nullptr);
    f.back_key();
    // Puts the countdown at its end, so the one-second step below revives the hero while the
    // dialog is still open.
    s().death_screen.revive.revive_seconds = 0;
    f.step(1.0);
    ASSERT_EQ(s().child_by_tag(kDeathScreenTag), nullptr);
    // The death screen that was up at opening is gone by now, so closing has to look at the scene
    // afresh. Flags remembered from the opening would be stale.
    close();
    EXPECT_FALSE(s().flags.popup_open);
    EXPECT_TRUE(s().flags.input_enabled);
    EXPECT_TRUE(main_buttons_enabled());
}

TEST_F(QuitDialog, FullScreenOpenLeavesTheMainButtonsToIt) {
    auto map_screen = eng::Node::create();
    // An empty node with tag 1 is enough to pass for the open map. Its z-order of 10 keeps it
    // below the dialog, which sits at 20.
    s().add_child(map_screen, 10, 1);  // the world map is open
    f.back_key();
    EXPECT_TRUE(s().flags.input_enabled);
    // The buttons were never disabled here, so finding them enabled with the dialog up shows that
    // it left them alone.
    EXPECT_TRUE(main_buttons_enabled());
    close();
    EXPECT_FALSE(s().flags.popup_open);
    EXPECT_TRUE(main_buttons_enabled());
}

TEST(QuitDialogTutorial, BeforeTheButtonsUnlockNothingIsDisabled) {
    SceneFixture f;
    // Level 3, without the shown_t6_text mark, keeps the player in the tutorial. The dialog still
    // claims popup_open, but input and buttons stay as they were, and closing clears the flag
    // again.
    f.store.set_int("player_level", 3);
    f.start_game();
    HelloWorld& s = f.scene();
    f.back_key();
    EXPECT_TRUE(s.flags.popup_open);
    EXPECT_TRUE(s.flags.input_enabled);
    EXPECT_TRUE(s.screen.option_button->enabled());
    f.tap_node(*f.node("quit_dialog_close"));
    EXPECT_FALSE(s.flags.popup_open);
    EXPECT_EQ(s.child_by_tag(900), nullptr);
}

TEST(QuitDialogAutoTap, ClosingReenablesOnlyTheUsableAutoTapControl) {
    struct Case {
        bool staff;
        int scrolls;
        bool scroll_running;
        bool button_enabled;
        bool toggle_enabled;
    };
    // At most one of the two controls comes back. The staff brings back the toggle even with 0
    // scrolls; without it, 2 scrolls bring back the button, unless a scroll is already running.
    // With neither staff nor scrolls both stay off.
    const Case cases[] = {
        {true, 0, false, false, true},   // the staff's toggle
        {false, 2, false, true, false},  // scrolls to spend
        {false, 2, true, false, false},  // one is running: its button waits for the end
        {false, 0, false, false, false},
    };
    for (const Case& c : cases) {
        // A new fixture for each row, because the staff and scroll counts are taken from the store
        // only when the game starts.
        SceneFixture f;
        f.store.set_int("player_level", 5);
        f.store.set_bool("shown_t6_text", true);
        f.store.set_bool("player_auto_staff", c.staff);
        f.store.set_int("player_auto_scroll", c.scrolls);
        f.store.set_bool("purchase_auto_scroll", true);
        f.start_game();
        HelloWorld& s = f.scene();
        // Setting the flag directly stands for a running scroll without spending one, so the count
        // stays at 2 and only the flag can keep the button off.
        if (c.scroll_running) s.flags.auto_tap_active = true;
        f.back_key();
        f.tap_node(*f.node("quit_dialog_close"));
        EXPECT_EQ(s.screen.auto_tap_button->enabled(), c.button_enabled)
            << "staff " << c.staff << " scrolls " << c.scrolls << " running " << c.scroll_running;
        EXPECT_EQ(s.screen.auto_staff_toggle->enabled(), c.toggle_enabled)
            << "staff " << c.staff << " scrolls " << c.scrolls << " running " << c.scroll_running;
    }
}

}  // namespace
}  // namespace skr
