/*
 * Drives the amulet screen in a started game: the tests prepare a save, start the scene, ask for
 * the screen, and then read or tap its nodes. Saved copies decide which amulet buttons are
 * enabled, the counter, the kind totals and the state of the box button. The info popup (z order
 * 11) and the lack notice (20) lie above the screen (10), and the screen refuses to close while
 * either is up. Until it closes, the main screen stays locked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/tables/amulet_catalogue.h"
#include "shop/shop_fixture.h"

namespace skr::testing {
namespace {

// The helpers look nodes up anew on each call and keep no pointers that could go stale. panel()
// gives null while the screen is closed, but the helpers that go through it dereference the
// result, so they need an open screen.
class AmuletScreenTest : public ::testing::Test {
  protected:
    void own(int kind, int slot, int copies = 1) {
        f.store.set_int(keys::accessory_key(kind, slot), copies);
    }
    void own_all() {
        for (int kind = 0; kind < kAmuletKinds; ++kind) {
            for (int slot = 0; slot < kAmuletSlots; ++slot) own(kind, slot);
        }
    }
    void open() {
        f.scene().amulet_collection.open_accessory_screen();
        f.step(0.1);
    }
    eng::Node* screen() { return f.scene().child_by_tag(0); }
    eng::Node* panel() { return screen() ? screen()->child_by_tag(0) : nullptr; }
    eng::Node* grid() {
        return static_cast<eng::ScrollView*>(panel()->child_by_tag(1))->container();
    }
    // Tags start at 6 and step by 10 per kind: kind 5 slot 2 is 58. The highest, kind 9 slot 4, is
    // 100, right below the totals that start at 101.
    eng::PushButton& amulet_button(int kind, int slot) {
        return *static_cast<eng::PushButton*>(grid()->child_by_tag(6 + 10 * kind + slot));
    }
    eng::Label& total(int kind) {
        return *static_cast<eng::Label*>(grid()->child_by_tag(101 + kind));
    }
    eng::Label& counter() { return *static_cast<eng::Label*>(panel()->child_by_tag(51)); }
    eng::PushButton& box_button() {
        return *static_cast<eng::PushButton*>(panel()->child_by_tag(2));
    }
    std::string box_price() {
        return static_cast<eng::Label*>(box_button().child_by_tag(200))->text();
    }
    // Only taps the button and does not check that the screen went away, because tests also use it
    // where closing must be refused.
    void close_screen() {
        f.tap_node(*panel()->find_by_name("amulet_screen_close"));
        f.step(0.1);
    }
    eng::Node* info() { return f.scene().child_by_tag(800); }
    // Scrolls the grid to the amulet's row, then taps it.
    void tap_amulet(int kind, int slot) {
        auto* view = static_cast<eng::ScrollView*>(panel()->child_by_tag(1));
        // Node positions count from the bottom and the scroll offset from the top, hence the
        // subtraction. Taking off half the view height puts the row mid-view: content 1000 high, y
        // 700 and a view of 400 give 300 - 200 = 100. The clamp keeps the top rows from asking for
        // a negative offset.
        const float from_top = view->inner_size().height - amulet_button(kind, slot).position().y;
        view->set_scroll_offset(std::max(0.0f, from_top - view->content_size().height * 0.5f));
        f.tap_node(amulet_button(kind, slot));
        f.step(0.1);
    }

    ShopFixture f;
};

TEST_F(AmuletScreenTest, ShowsTheCollectionWithOwnedAmuletsAndKindTotals) {
    f.prepare_hero(70);
    // Kind 0 gets 1, 2, 3 and 4 copies and kind 3 five single ones: 15 copies, but the counter
    // must show 9 different amulets.
    for (int slot = 0; slot < 4; ++slot) own(0, slot, slot + 1);  // four wealth, some doubled
    for (int slot = 0; slot < 5; ++slot) own(3, slot);
    f.start();
    open();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->z_order(), 10);
    EXPECT_FALSE(f.scene().flags.input_enabled);
    EXPECT_FALSE(f.scene().screen.amulet_button->enabled());
    EXPECT_TRUE(f.scene().screen.cover_panel->visible());

    EXPECT_EQ(counter().text(), "9/50");
    EXPECT_EQ(static_cast<eng::Label*>(panel()->child_by_name("amulet_crystal_label"))->text(),
              "70");
    EXPECT_TRUE(amulet_button(0, 3).enabled());
    EXPECT_FALSE(amulet_button(0, 4).enabled());
    // Picture numbers start at 1: 5 * kind + slot + 1, so kind 9 slot 4 is 50.
    EXPECT_EQ(amulet_button(0, 0).normal_picture(), "a001.png");
    EXPECT_EQ(amulet_button(9, 4).normal_picture(), "a050.png");
    EXPECT_EQ(total(0).text(), "Gold income +8%");
    EXPECT_EQ(total(0).color(), eng::kWhite);
    EXPECT_EQ(total(3).text(), "Critical attack damage +12%");
    // A complete kind gets its own color, while an incomplete one stays white.
    EXPECT_EQ(total(3).color(), (eng::Color3{255, 239, 167}));
    EXPECT_EQ(total(5).text(), "Revive 0 seconds faster");
    EXPECT_EQ(box_price(), "100");
    // 70 crystals do not cover the price of 100, yet the button stays enabled: a shortage is
    // answered when it is pressed.
    EXPECT_TRUE(box_button().enabled());
}

TEST_F(AmuletScreenTest, NotOpenedWhileTheHeroIsDown) {
    f.prepare_hero(0);
    f.start();
    f.scene().flags.player_down = true;
    open();
    EXPECT_EQ(screen(), nullptr);
    EXPECT_TRUE(f.scene().flags.input_enabled);
    EXPECT_TRUE(f.scene().screen.amulet_button->enabled());
}

TEST_F(AmuletScreenTest, InfoPopupDescribesAnOwnedAmuletAndHoldsTheScreenOpen) {
    f.prepare_hero(0);
    own(5, 2);
    f.start();
    open();

    tap_amulet(5, 1);  // not owned: a question mark that does nothing
    EXPECT_EQ(info(), nullptr);

    tap_amulet(5, 2);
    ASSERT_NE(info(), nullptr);
    EXPECT_EQ(info()->z_order(), 11);
    auto* name = static_cast<eng::Label*>(info()->find_by_name("amulet_info_name"));
    auto* description = static_cast<eng::Label*>(info()->find_by_name("amulet_info_description"));
    EXPECT_EQ(name->text(), "Pot of Revival");
    EXPECT_EQ(description->text(), "Revive 1 second faster");
    EXPECT_FLOAT_EQ(description->font_size(), 19);
    EXPECT_EQ(
        static_cast<eng::Sprite*>(info()->find_by_name("amulet_info_picture"))->picture_file(),
        "b028.png");

    close_screen();
    EXPECT_NE(screen(), nullptr) << "the close button waits for the info popup";

    f.tap_node(*info()->find_by_name("amulet_info_close"));
    f.step(0.1);
    EXPECT_EQ(info(), nullptr);
    close_screen();
    EXPECT_EQ(screen(), nullptr);
    EXPECT_TRUE(f.scene().flags.input_enabled);
    EXPECT_TRUE(f.scene().screen.amulet_button->enabled());
    EXPECT_FALSE(f.scene().screen.cover_panel->visible());
}

TEST_F(AmuletScreenTest, CompleteCollectionCannotBuyABox) {
    f.prepare_hero(500);
    own_all();
    f.start();
    open();
    EXPECT_EQ(counter().text(), "50/50");
    EXPECT_FALSE(box_button().enabled());
    EXPECT_EQ(box_price(), "COMPLETE");
    EXPECT_FALSE(box_button().child_by_tag(201)->visible());
    // Calls the handler directly to get past the disabled button; the handler has to refuse a full
    // collection by itself.
    f.scene().amulet_collection.push_buy_accessory_button();
    EXPECT_EQ(f.receipt(), nullptr);
}

TEST_F(AmuletScreenTest, BoxBoughtOnTheScreenRefreshesItInPlace) {
    f.prepare_hero(180);
    f.store.set_bool(keys::kDiscountStore, true);
    own_all();
    // Opens one gap after own_all(), so the box can only hold kind 2 slot 0 and no draw needs
    // scripting.
    f.store.set_int(keys::accessory_key(2, 0), 0);
    f.start();
    open();
    EXPECT_EQ(box_price(), "80");
    EXPECT_FALSE(amulet_button(2, 0).enabled());
    EXPECT_EQ(total(2).text(), "Spell double cast chance +8%");

    // The box button acts as soon as it is touched.
    f.touch_down(ShopFixture::center_of(box_button()));
    // Checked before the release, so a button that acted on touch up would fail here.
    ASSERT_NE(f.receipt(), nullptr);
    f.touch_up(ShopFixture::center_of(box_button()));
    f.step(0.1);
    EXPECT_EQ(f.receipt_text("receipt_line"), "Book of Energy");
    f.press_receipt_ok();

    // The coupon price applies: 180 - 80 = 100.
    EXPECT_EQ(f.saved_crystals(), 100);
    EXPECT_EQ(f.store.get_int(keys::accessory_key(2, 0), 0), 1);
    EXPECT_EQ(counter().text(), "50/50");
    EXPECT_TRUE(amulet_button(2, 0).enabled());
    EXPECT_EQ(total(2).text(), "Spell double cast chance +12%");
    EXPECT_EQ(total(2).color(), (eng::Color3{255, 239, 167}));
    EXPECT_EQ(box_price(), "COMPLETE");
    EXPECT_FALSE(box_button().enabled());
    EXPECT_EQ(static_cast<eng::Label*>(panel()->child_by_name("amulet_crystal_label"))->text(),
              "100");
    // The amulet screen is still up, so the main screen stays locked.
    EXPECT_FALSE(f.scene().flags.popup_open);
    EXPECT_FALSE(f.scene().flags.input_enabled);
    EXPECT_FALSE(f.scene().screen.map_button->enabled());
}

TEST_F(AmuletScreenTest, ShortCrystalsOnTheScreenOpenTheNotice) {
    f.prepare_hero(99);
    f.start();
    open();
    f.tap_node(box_button());
    f.step(0.1);
    ASSERT_NE(f.lack_notice(), nullptr);
    EXPECT_EQ(f.lack_notice()->z_order(), 20);
    close_screen();
    EXPECT_NE(screen(), nullptr) << "the screen waits for the notice";
    f.close_lack_notice();
    // Closing the notice must not unlock the main screen, since the amulet screen below it is
    // still open.
    EXPECT_FALSE(f.scene().screen.map_button->enabled());
    close_screen();
    EXPECT_EQ(screen(), nullptr);
}

}  // namespace
}  // namespace skr::testing
