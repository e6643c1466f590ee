// The four bottom tabs: which panel shows, the pictures of the tab buttons, and who may switch.

#include <gtest/gtest.h>

#include <array>

#include "engine/ui/scroll_view.h"
#include "growth/growth_fixture.h"

namespace skr::testing {
namespace {

// Drives the four bottom tabs by taps and by direct calls, and after each step checks that flags,
// panels and button pictures agree on a single open tab. Tabs are numbered from 1 while these
// arrays start at 0, so lookups use tab - 1 and all four arrays must keep the same order.
constexpr std::array<const char*, 4> kTabButtons = {"stats_tab_button", "equipment_tab_button",
                                                    "spell_tab_button", "shop_tab_button"};
constexpr std::array<const char*, 4> kPanels = {"bottom_panel", "equipment_panel", "spell_panel",
                                                "shop_panel"};
constexpr std::array<const char*, 4> kOpenPictures = {"main_menu_a_on.png", "main_menu_b_on.png",
                                                      "main_menu_c_on.png", "main_menu_d_on.png"};
constexpr std::array<const char*, 4> kPlainPictures = {
    "main_menu_a_off.png", "main_menu_b_off.png", "main_menu_c_off.png", "main_menu_d_off.png"};

class TabBarTest : public ::testing::Test {
  protected:
    void SetUp() override { f.start_with_gold(0); }

    // An image that is not a sprite gives an empty name, which fails the comparison instead of
    // dereferencing null.
    std::string normal_picture(int tab) {
        auto* picture = dynamic_cast<eng::Sprite*>(f.button(kTabButtons[tab - 1]).normal_image());
        return picture ? picture->picture_file() : "";
    }
    // Exactly tab `open` is marked, shown and pictured open; the others are plain and enabled.
    void expect_open(int open) {
        const bool tab_flags[4] = {f.scene().flags.stats_tab_open,
                                   f.scene().flags.equipment_tab_open,
                                   f.scene().flags.spell_tab_open, f.scene().flags.shop_tab_open};
        for (int tab = 1; tab <= 4; ++tab) {
            const bool is_open = tab == open;
            EXPECT_EQ(tab_flags[tab - 1], is_open) << "tab " << tab;
            EXPECT_EQ(f.node(kPanels[tab - 1])->visible(), is_open) << "panel of tab " << tab;
            EXPECT_EQ(normal_picture(tab),
                      is_open ? kOpenPictures[tab - 1] : kPlainPictures[tab - 1]);
            // Nothing is claimed about the open tab's own button; only the others must be ready to
            // press.
            if (!is_open) {
                EXPECT_TRUE(f.button(kTabButtons[tab - 1]).enabled()) << "tab " << tab;
            }
        }
        // The scroll view is a separate node from the panels and belongs to the shop tab alone.
        EXPECT_EQ(f.node("tab_scroll_view")->visible(), open == 4);
    }

    GrowthFixture f;
};

TEST_F(TabBarTest, StatsTabIsOpenAtStartAndEachPressOpensItsOwnTab) {
    expect_open(1);
    // The sequence also goes backwards and presses 4 twice, since pressing the open tab must leave
    // it open.
    for (int tab : {2, 3, 4, 1, 4, 4, 2}) {
        f.tap_node(f.button(kTabButtons[tab - 1]));
        f.step(0.05);
        SCOPED_TRACE(::testing::Message() << "after pressing tab " << tab);
        expect_open(tab);
    }
}

TEST_F(TabBarTest, NothingSwitchesWhileAPopupIsUp) {
    f.scene().flags.popup_open = true;
    for (int tab = 1; tab <= 4; ++tab) f.tap_node(f.button(kTabButtons[tab - 1]));
    // The direct call shows that the refusal sits in the tab bar and not just in its buttons.
    f.scene().tab_bar.tab_screen_3_open();
    expect_open(1);
}

TEST_F(TabBarTest, UnderATutorialPointerOnlyTheSpellAndShopTabsOpen) {
    // Tab 3 is opened first because from the starting tab a refused switch to tab 1 would look
    // like a successful one.
    f.scene().tab_bar.tab_screen_3_open();
    f.scene().flags.tutorial_hint_shown = true;
    f.scene().tab_bar.tab_screen_1_open();
    f.scene().tab_bar.tab_screen_2_open();
    expect_open(3);
    f.scene().tab_bar.tab_screen_4_open();
    expect_open(4);
    f.scene().tab_bar.tab_screen_3_open();
    expect_open(3);
}

TEST_F(TabBarTest, HandingTheBarBackKeepsTheOpenTabAndEnablesTheOthers) {
    f.scene().tab_bar.tab_screen_3_open();
    // All four buttons are switched off, so expect_open(3) passes only if tabs 1, 2 and 4 were
    // switched on again.
    for (const char* name : kTabButtons) f.button(name).set_enabled(false);
    f.scene().tab_bar.reopen_open_tab();
    expect_open(3);
}

}  // namespace
}  // namespace skr::testing
