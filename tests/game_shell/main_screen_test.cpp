/*
 * Checks how the main screen is laid out and which of its parts show for a given saved game. Each
 * test makes a SceneFixture, writes saved values into its store, calls launch() to build the
 * scene, and then reads positions, pictures and visibility from the nodes in scene().screen. The
 * values have to be stored before launch(), because the state under test is the one the scene
 * starts with. Every test but the new-game one stores a player_level, which gives the normal
 * screen without the tutorial cover. Loops over cases make a new fixture each time, so no saved
 * value or node carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"
#include "game_shell/scene_fixture.h"

namespace skr {
namespace {

using testing::SceneFixture;
using testing::SceneOptions;

// A null node and a node that is not a sprite both give an empty string, so a wrong or missing
// picture shows up as a failed comparison.
std::string picture_of(const eng::Node* n) {
    auto* s = dynamic_cast<const eng::Sprite*>(n);
    return s ? s->picture_file() : "";
}

// Converting a local point to world coordinates takes the node's anchor, scale and parents into
// account, so the edges of differently anchored nodes can be compared directly.
float left_edge(const eng::Node& n) { return n.to_world({0, 0}).x; }
float right_edge(const eng::Node& n) { return n.to_world({n.content_size().width, 0}).x; }

TEST(MainScreen, ButtonsSitInsideTheBackgroundOnEveryFrame) {
    // The four frames have different proportions, from 0.563 (640x1136) to 0.75 (768x1024), so an
    // offset that only suits one shape of screen fails on another.
    for (SceneOptions frame : {SceneOptions{480, 800}, SceneOptions{640, 1136},
                               SceneOptions{768, 1024}, SceneOptions{600, 1024}}) {
        SceneFixture f(frame);
        f.store.set_int("player_level", 5);
        f.store.set_int("player_auto_scroll", 1);
        f.launch();
        const MainScreenNodes& n = f.scene().screen;
        // The side buttons are measured from the background's edges rather than the window's, so
        // the expected places hold even where the two widths differ.
        const float bg_left = left_edge(*n.world_background);
        const float bg_right = right_edge(*n.world_background);
        const float panel_top = f.scene().main_screen.bottom_panel_top();
        const float h = f.visible_size().height;
        const std::string at =
            std::to_string(frame.frame_width) + "x" + std::to_string(frame.frame_height);

        EXPECT_FLOAT_EQ(SceneFixture::center_of(*n.map_button).x, bg_left + 44) << at;
        EXPECT_FLOAT_EQ(SceneFixture::center_of(*n.amulet_button).x, bg_left + 44) << at;
        EXPECT_FLOAT_EQ(SceneFixture::center_of(*n.option_button).x, bg_right - 44) << at;
        EXPECT_FLOAT_EQ(SceneFixture::center_of(*n.auto_tap_button).x, bg_right - 44) << at;
        // The toggle has the same x as the auto-tap button. They can share the place because
        // AutoTapControlsByWhatIsOwned expects at most one of them to be visible.
        EXPECT_FLOAT_EQ(SceneFixture::center_of(*n.auto_staff_toggle).x, bg_right - 44) << at;
        // The lower buttons hang on the panel's top edge and the upper ones on the top of the
        // visible area, so the gap between the rows changes with the frame while the distances 54
        // and 60 stay.
        EXPECT_FLOAT_EQ(SceneFixture::center_of(*n.map_button).y, panel_top + 54) << at;
        EXPECT_FLOAT_EQ(SceneFixture::center_of(*n.auto_tap_button).y, panel_top + 54) << at;
        EXPECT_FLOAT_EQ(SceneFixture::center_of(*n.amulet_button).y, h - 60) << at;
        EXPECT_FLOAT_EQ(SceneFixture::center_of(*n.option_button).y, h - 60) << at;
    }
}

// Follows the stack from the bottom up: the tab bar at y 0, the panels at the tab picture's
// height, and the background where the bottom panel ends. Heights are read from the pictures, so
// new artwork of another size moves the expected places too.
TEST(MainScreen, PanelsStandOnTheTabBarAndTheBackgroundOnThePanels) {
    SceneFixture f({480, 800});
    f.store.set_int("player_level", 5);
    f.launch();
    const MainScreenNodes& n = f.scene().screen;
    const float w = f.visible_size().width;
    const float tab_height = f.pictures.size_of("main_menu_a_off.png").height;

    for (eng::Sprite* panel :
         {n.bottom_panel, n.equipment_panel, n.spell_panel, n.shop_panel, n.cover_panel}) {
        EXPECT_EQ(panel->z_order(), 7) << panel->name();
        // With the anchor at the middle of the bottom edge, the position is the point the panel
        // stands on, which is why y can be the tab height itself.
        EXPECT_EQ(panel->anchor(), (eng::Vec2{0.5f, 0}));
        EXPECT_EQ(panel->position(), (eng::Vec2{w * 0.5f, tab_height})) << panel->name();
    }
    EXPECT_EQ(picture_of(n.bottom_panel), "main_menu_bg.png");
    EXPECT_EQ(picture_of(n.equipment_panel), "main_menu_b_bg.png");
    EXPECT_EQ(picture_of(n.spell_panel), "main_menu_bg.png");
    EXPECT_EQ(picture_of(n.shop_panel), "main_menu_bg.png");
    // The top is the foot plus the picture's height: a tab bar 100 high under a panel picture 400
    // high would give 500.
    EXPECT_FLOAT_EQ(f.scene().main_screen.bottom_panel_top(),
                    tab_height + f.pictures.size_of("main_menu_bg.png").height);

    EXPECT_EQ(n.world_background->z_order(), 0);
    EXPECT_EQ(n.world_background->anchor(), (eng::Vec2{0.5f, 0}));
    EXPECT_EQ(n.world_background->position(),
              (eng::Vec2{w * 0.5f, f.scene().main_screen.bottom_panel_top()}));

    // The tab menu's order of 8 is one above the panels' 7, and the background's 0 is below both.
    EXPECT_EQ(n.tab_menu->z_order(), 8);
    EXPECT_EQ(n.tab_menu->position(), (eng::Vec2{w * 0.5f, 0}));
    EXPECT_EQ(n.main_menu->z_order(), 7);
    EXPECT_EQ(n.main_menu->position(), (eng::Vec2{w * 0.5f, 0}));
}

// Positions are relative to the tab menu, which itself stands at the middle of the screen. The two
// left buttons are anchored at their right edge and the two right ones at their left edge, so
// equipment and spell touch at x -3. The outer pair lies 156 further out on each side: -3 - 156 =
// -159 and -3 + 156 = 153.
TEST(MainScreen, TabButtonsMeetAroundTheCentre) {
    SceneFixture f;
    f.store.set_int("player_level", 5);
    f.launch();
    const MainScreenNodes& n = f.scene().screen;
    struct Case {
        eng::ImageButton* button;
        eng::Vec2 position, anchor;
    };
    const Case cases[] = {{n.stats_tab_button, {-159, 0}, {1, 0}},
                          {n.equipment_tab_button, {-3, 0}, {1, 0}},
                          {n.spell_tab_button, {-3, 0}, {0, 0}},
                          {n.shop_tab_button, {153, 0}, {0, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.button->position(), c.position) << c.button->name();
        EXPECT_EQ(c.button->anchor(), c.anchor) << c.button->name();
        EXPECT_EQ(c.button->parent(), n.tab_menu);
    }
    // A player with a level starts on the stats tab, so that button's normal picture is its "on"
    // one while the equipment button's is its "off" one. The last two lines sample the other
    // states: "on" when disabled, "off" when pressed.
    EXPECT_EQ(picture_of(n.stats_tab_button->normal_image()), "main_menu_a_on.png");
    EXPECT_EQ(picture_of(n.equipment_tab_button->normal_image()), "main_menu_b_off.png");
    EXPECT_EQ(picture_of(n.spell_tab_button->disabled_image()), "main_menu_c_on.png");
    EXPECT_EQ(picture_of(n.shop_tab_button->pressed_image()), "main_menu_d_off.png");
}

// The tens of the current stage pick the world, so stage 34 shows world03 even with a record of
// 41. The final picture appears once either number reaches 75: 34/75 and 75/74 both get
// world07_02, but 71/74 still gets world07.
TEST(MainScreen, BackgroundFollowsTheWorldAndTheFinalStage) {
    struct Case {
        int stage, record;
        const char* picture;
    };
    const Case cases[] = {{11, 11, "world01.png"},    {34, 41, "world03.png"},
                          {34, 75, "world07_02.png"}, {75, 75, "world07_02.png"},
                          {71, 74, "world07.png"},    {75, 74, "world07_02.png"}};
    for (const Case& c : cases) {
        SceneFixture f;
        f.store.set_int("player_level", 5);
        f.store.set_int("player_stage", c.stage);
        f.store.set_int("player_stage_record", c.record);
        f.launch();
        EXPECT_EQ(picture_of(f.scene().screen.world_background), c.picture)
            << c.stage << "/" << c.record;
    }
}

TEST(MainScreen, ReturningPlayerStartsOnTheStatsTab) {
    SceneFixture f;
    // Level 2 with no other progress stored is already enough to count as a returning player.
    f.store.set_int("player_level", 2);
    f.launch();
    const HelloWorld& s = f.scene();
    const MainScreenNodes& n = s.screen;
    EXPECT_TRUE(s.flags.stats_tab_open);
    EXPECT_FALSE(s.flags.equipment_tab_open || s.flags.spell_tab_open || s.flags.shop_tab_open);
    EXPECT_TRUE(n.bottom_panel->visible());
    EXPECT_FALSE(n.equipment_panel->visible());
    EXPECT_FALSE(n.spell_panel->visible());
    EXPECT_FALSE(n.shop_panel->visible());
    // The scroll view is a node of its own beside the shop panel, so hiding the panel alone would
    // not prove that it is hidden as well.
    EXPECT_FALSE(n.tab_scroll_view->visible());
    EXPECT_FALSE(n.cover_panel->visible());
    for (eng::ImageButton* b :
         {n.stats_tab_button, n.equipment_tab_button, n.spell_tab_button, n.shop_tab_button})
        EXPECT_TRUE(b->visible());
    EXPECT_TRUE(n.map_button->visible());
    EXPECT_TRUE(n.amulet_button->visible());
    // Tags -100 and -101 are the tutorial's arrow and cover, which
    // NewGameHidesTheTabsAndSideButtons looks up in the same way; a returning player must get
    // neither.
    EXPECT_EQ(s.child_by_tag(-100), nullptr);
    EXPECT_EQ(s.child_by_tag(-101), nullptr);
}

// No player_level is stored, so the scene starts as a new game. The kill counts lie on both sides
// of the limit of 3: the arrow is there at 0 and 2 and gone at 3, while the cover and the hidden
// tabs stay the same for all three.
TEST(MainScreen, NewGameHidesTheTabsAndSideButtons) {
    for (int t1_kills : {0, 2, 3}) {
        SceneFixture f;
        f.store.set_int("t1_defeat_monster_count", t1_kills);
        f.launch();
        const HelloWorld& s = f.scene();
        const MainScreenNodes& n = s.screen;
        EXPECT_FALSE(s.flags.stats_tab_open || s.flags.equipment_tab_open ||
                     s.flags.spell_tab_open || s.flags.shop_tab_open);
        for (eng::ImageButton* b :
             {n.stats_tab_button, n.equipment_tab_button, n.spell_tab_button, n.shop_tab_button})
            EXPECT_FALSE(b->visible()) << b->name();
        // With no tab open even the stats button has its "off" picture, unlike the start of a
        // returning player.
        EXPECT_EQ(picture_of(n.stats_tab_button->normal_image()), "main_menu_a_off.png");
        // The casts bring the panels and the scroll view to one pointer type, which the list needs
        // before the loop can deduce it.
        for (eng::Node* panel :
             {static_cast<eng::Node*>(n.bottom_panel), static_cast<eng::Node*>(n.equipment_panel),
              static_cast<eng::Node*>(n.spell_panel), static_cast<eng::Node*>(n.shop_panel),
              static_cast<eng::Node*>(n.tab_scroll_view)})
            EXPECT_FALSE(panel->visible()) << panel->name();
        EXPECT_FALSE(n.map_button->visible());
        EXPECT_FALSE(n.amulet_button->visible());
        // The options button is the exception among the side buttons and stays visible in a new
        // game.
        EXPECT_TRUE(n.option_button->visible());

        const float w = f.visible_size().width;
        eng::Node* cover = s.child_by_tag(-101);
        // Stops the test here if the cover is missing, since the lines after it read through the
        // pointer.
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->name(), "tutorial_bg");
        EXPECT_EQ(picture_of(cover), "tutorial_bg.png");
        EXPECT_EQ(cover->z_order(), 8);
        EXPECT_EQ(cover->anchor(), (eng::Vec2{0.5f, 0}));
        EXPECT_EQ(cover->position(), (eng::Vec2{w * 0.5f, 0}));

        eng::Node* arrow = s.child_by_tag(-100);
        if (t1_kills < 3) {
            ASSERT_NE(arrow, nullptr) << t1_kills;
            EXPECT_EQ(arrow->name(), "tutorial_arrow");
            EXPECT_EQ(picture_of(arrow), "up_arrow.png");
            // One above the cover's 8, so the arrow is not ordered beneath it.
            EXPECT_EQ(arrow->z_order(), 9);
            EXPECT_EQ(arrow->anchor(), (eng::Vec2{0.5f, 1}));
        } else {
            EXPECT_EQ(arrow, nullptr);
        }
    }
}

// The expected columns follow three rules. The staff shows the toggle, hides the button and starts
// auto-tapping, whatever else is owned. Without it the button shows if there are scrolls, an
// earlier purchase or a record of at least 15, which the rows with 15 and 14 pin down. The button
// is enabled by the staff or by at least one scroll, so it can be visible yet disabled.
TEST(MainScreen, AutoTapControlsByWhatIsOwned) {
    struct Case {
        bool staff;
        int scrolls;
        bool bought_before;
        int record;
        bool button_visible, button_enabled, toggle_visible, active;
    };
    const Case cases[] = {
        {true, 0, false, 11, false, true, true, true},  // the staff: only the toggle
        {true, 5, true, 30, false, true, true, true},
        {false, 3, false, 11, true, true, false, false},    // scrolls to spend
        {false, 0, true, 11, true, false, false, false},    // bought before, none left
        {false, 0, false, 15, true, false, false, false},   // far enough to have seen the shop
        {false, 0, false, 14, false, false, false, false},  // never had one, early stages
    };
    for (const Case& c : cases) {
        SceneFixture f;
        f.store.set_int("player_level", 5);
        f.store.set_bool("player_auto_staff", c.staff);
        f.store.set_int("player_auto_scroll", c.scrolls);
        f.store.set_bool("purchase_auto_scroll", c.bought_before);
        f.store.set_int("player_stage_record", c.record);
        f.launch();
        const HelloWorld& s = f.scene();
        const std::string at = "staff " + std::to_string(c.staff) + " scrolls " +
                               std::to_string(c.scrolls) + " record " + std::to_string(c.record);
        EXPECT_EQ(s.screen.auto_tap_button->visible(), c.button_visible) << at;
        EXPECT_EQ(s.screen.auto_tap_button->enabled(), c.button_enabled) << at;
        EXPECT_EQ(s.screen.auto_staff_toggle->visible(), c.toggle_visible) << at;
        EXPECT_EQ(s.flags.auto_tap_active, c.active) << at;
        // The same starting time is expected in every case, with or without scrolls or the staff.
        EXPECT_FLOAT_EQ(s.flags.auto_scroll_seconds, 200.0f);
    }
}

TEST(MainScreen, AutoTapButtonShowsTheScrollCount) {
    SceneFixture f;
    f.store.set_int("player_level", 5);
    f.store.set_int("player_auto_scroll", 7);
    f.launch();
    const MainScreenNodes& n = f.scene().screen;
    ASSERT_NE(n.auto_tap_count_label, nullptr);
    // Counts below ten are padded to two digits, so 7 reads "07".
    EXPECT_EQ(n.auto_tap_count_label->text(), "07");
    EXPECT_FLOAT_EQ(n.auto_tap_count_label->font_size(), 28);
    EXPECT_EQ(n.auto_tap_count_label->outline_width(), 2);
    EXPECT_EQ(n.auto_tap_count_label->parent(), n.auto_tap_button);
    EXPECT_EQ(n.auto_tap_count_label->position(),
              (eng::Vec2{n.auto_tap_button->content_size().width / 2 - 1, 96}));

    // Looked up by name, as it is checked apart from the nodes in screen. No staff is stored here,
    // yet the sign must already exist under the toggle.
    eng::Node* unlimited = f.node("unlimited");
    ASSERT_NE(unlimited, nullptr);
    EXPECT_EQ(picture_of(unlimited), "unlimited.png");
    EXPECT_EQ(unlimited->parent(), n.auto_staff_toggle);
    // Centred by the width of the button picture, 2 to the left of its middle; the count label
    // above is only 1 to the left of its own button's middle.
    EXPECT_EQ(unlimited->position(),
              (eng::Vec2{f.pictures.size_of("main_btn_spell.png").width / 2 - 2, 96}));
}

// The pressed look reuses the normal picture at opacity 128 of 255, so no second image file is
// expected. Only the auto-tap button also needs a dimmed disabled look, as it can be shown while
// there are no scrolls to spend; for the others the disabled image must be null.
TEST(MainScreen, PressedLooksAreTheSamePictureAtHalfOpacity) {
    SceneFixture f;
    f.store.set_int("player_level", 5);
    f.launch();
    const MainScreenNodes& n = f.scene().screen;
    struct Case {
        eng::ImageButton* button;
        const char* picture;
        bool dim_when_disabled;
    };
    const Case cases[] = {{n.map_button, "main_btn_map.png", false},
                          {n.amulet_button, "main_btn_ring.png", false},
                          {n.option_button, "main_btn_set.png", false},
                          {n.auto_tap_button, "main_btn_spell.png", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(picture_of(c.button->normal_image()), c.picture);
        EXPECT_EQ(c.button->normal_image()->opacity(), 255);
        EXPECT_EQ(picture_of(c.button->pressed_image()), c.picture);
        EXPECT_EQ(c.button->pressed_image()->opacity(), 128);
        if (c.dim_when_disabled) {
            // An assertion rather than an expectation, because the next two lines read the image
            // and would crash on null.
            ASSERT_NE(c.button->disabled_image(), nullptr);
            EXPECT_EQ(picture_of(c.button->disabled_image()), c.picture);
            EXPECT_EQ(c.button->disabled_image()->opacity(), 128);
        } else {
            EXPECT_EQ(c.button->disabled_image(), nullptr) << c.picture;
        }
    }
}

TEST(MainScreen, GlowsUntilTheirHintsWereShown) {
    struct Case {
        bool t5, t6;
    };
    // The middle case has one hint shown and the other not, which proves that each glow depends on
    // its own flag; the two outer cases alone would pass if a single flag ruled both.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SceneFixture f;
        f.store.set_int("player_level", 5);
        f.store.set_bool("shown_t5_text", c.t5);
        f.store.set_bool("shown_t6_text", c.t6);
        f.launch();
        const MainScreenNodes& n = f.scene().screen;
        eng::Node* map_glow = n.map_button->child_by_tag(-102);
        eng::Node* ring_glow = n.amulet_button->child_by_tag(-103);
        EXPECT_EQ(map_glow != nullptr, !c.t5);
        EXPECT_EQ(ring_glow != nullptr, !c.t6);
        // A glow is rightly null once its hint was shown, and the expectation above does not stop
        // the test, so the pointer is tested before use.
        if (map_glow) {
            EXPECT_EQ(picture_of(map_glow), "glow_map.png");
            EXPECT_EQ(map_glow->z_order(), -1);
        }
        if (ring_glow) {
            EXPECT_EQ(picture_of(ring_glow), "glow_ring.png");
            EXPECT_EQ(ring_glow->z_order(), -1);
        }
    }
}

// The view stands 12 above the panel's foot and is 72 shorter than the panel, which leaves 60 free
// at the top: with a panel 400 high it is 328 high and ends at 340. The inner height is that of
// the store picture plus 12, independent of the panel, so the content may be taller than the view
// and scroll.
TEST(MainScreen, ShopScrollViewFitsTheShopPanel) {
    SceneFixture f;
    f.store.set_int("player_level", 5);
    f.launch();
    const MainScreenNodes& n = f.scene().screen;
    const eng::Size panel = n.shop_panel->content_size();
    const float tab_height = n.stats_tab_button->content_size().height;
    EXPECT_FALSE(n.tab_scroll_view->bounce_enabled());
    EXPECT_EQ(n.tab_scroll_view->z_order(), 7);
    EXPECT_EQ(n.tab_scroll_view->content_size(), (eng::Size{panel.width, panel.height - 72}));
    EXPECT_EQ(n.tab_scroll_view->inner_size(),
              (eng::Size{panel.width, f.pictures.size_of("tab4_store.png").height + 12}));
    // The panel is centred on the screen, so half the screen's width less half the panel's is its
    // left edge: 320 - 300 = 20 for a panel 600 wide on a screen of 640.
    EXPECT_EQ(n.tab_scroll_view->position(),
              (eng::Vec2{f.visible_size().width * 0.5f - panel.width * 0.5f, tab_height + 12}));
}

}  // namespace
}  // namespace skr
