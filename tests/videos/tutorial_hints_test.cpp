/*
 * Checks which tutorial hints, tabs and pointers appear for a stored stage of progress, and when
 * they go away again. Each case seeds the key store with a level, kill counts and "already shown"
 * flags, starts a game, and inspects the resulting nodes by tag or name. Time is then stepped to
 * see texts change and vanish. The one-time hints are also asked for a second time, because the
 * stored flag has to keep them from returning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "fight/fight_fixture.h"
#include "game/scene/monsters/tutorial_nodes.h"

namespace skr::testing {
namespace {

// The order matters: the tables below use positions in this array both as the open tab and as the
// number of tabs shown from the left.
constexpr const char* kTabs[4] = {"stats_tab_button", "equipment_tab_button", "spell_tab_button",
                                  "shop_tab_button"};

// A node that was never created and one that is hidden both count as not shown.
bool shown(SceneFixture& f, const char* name) {
    eng::Node* n = f.node(name);
    return n && n->visible();
}

// Gives the file of the button's normal picture, or an empty string if the button or its sprite is
// missing, which matches none of the expected names.
std::string normal_picture(SceneFixture& f, const char* name) {
    auto* button = dynamic_cast<eng::ImageButton*>(f.node(name));
    auto* sprite = button ? dynamic_cast<eng::Sprite*>(button->normal_image()) : nullptr;
    return sprite ? sprite->picture_file() : "";
}

TEST(TutorialHints, TheThirdKillAtLevelOneTakesTheArrowAway) {
    FightFixture f;
    // Two kills are already stored, so the single kill below is the third.
    f.store.set_int("t1_defeat_monster_count", 2);
    f.start_fight();
    ASSERT_NE(f.scene().child_by_tag(kTutorialArrowTag), nullptr);
    // One health point and a hit of one make the kill certain.
    f.scene().monster.monster_hp = 1;
    f.scene().tap_attack.hit_monster(1);
    EXPECT_EQ(f.scene().tutorial.t1_kills, 3);
    // The count is saved as well as kept in the scene, so a restart resumes from 3.
    EXPECT_EQ(f.store.get_int("t1_defeat_monster_count", 0), 3);
    EXPECT_EQ(f.scene().child_by_tag(kTutorialArrowTag), nullptr);
}

// Level 2: the tabs come one at a time, with a pointer at the control to use.
TEST(TutorialHints, LevelTwoRevealsTheTabsStepByStep) {
    // Each row is a saved moment of level 2. The third, with t3 at 2 and t4 at 1, is the pause
    // between the equipment and the spell pointer: the tab is open but nothing points.
    const struct {
        int t3, t4;
        bool step3;
        int open;  // index into kTabs
        int visible_tabs;
        int overlay_tag, arrow_tag;  // 0: no pointer
        // The arrow's offset from the middle of the screen, then the upper and lower ends of its
        // bounce.
        float arrow_dx, rest_y, bounce_y;
    } cases[] = {
        {0, 0, false, 0, 1, kStatsHintOverlayTag, kStatsHintArrowTag, 233, 382, 310},
        {2, 0, false, 1, 2, kEquipmentHintOverlayTag, kEquipmentHintArrowTag, 177, 382, 342},
        {2, 1, true, 1, 2, 0, 0, 0, 0, 0},
        {2, 2, true, 2, 3, kSpellHintOverlayTag, kSpellHintArrowTag, -198, 272, 180},
    };
    const char* open_pictures[3] = {"main_menu_a_on.png", "main_menu_b_on.png",
                                    "main_menu_c_on.png"};
    const char* panels[3] = {"bottom_panel", "equipment_panel", "spell_panel"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.t3) + "/" + std::to_string(c.t4));
        SceneFixture f;
        f.store.set_int("player_level", 2);
        // One unspent stat point gives the first row something for its pointer to point at.
        f.store.set_int("player_extra_stat", 1);
        f.store.set_int("t1_defeat_monster_count", 3);
        f.store.set_int("t3_defeat_monster_count", c.t3);
        f.store.set_int("t4_defeat_monster_count", c.t4);
        f.store.set_bool("tuto_step_3", c.step3);
        f.store.set_string("s_player_cola", "100");  // a pointer only points at what gold can buy
        f.start_game();
        HelloWorld& scene = f.scene();

        // With visible_tabs at 2, the first two tabs are shown and the last two hidden.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(shown(f, kTabs[i]), i < c.visible_tabs) << kTabs[i];
        EXPECT_FALSE(shown(f, "map_button"));
        EXPECT_FALSE(shown(f, "amulet_button"));
        EXPECT_EQ(normal_picture(f, kTabs[c.open]), open_pictures[c.open]);
        // Exactly one of the three panels is shown, and the flags below must agree with it.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(f, panels[i]), i == c.open) << panels[i];
        EXPECT_FALSE(shown(f, "shop_panel"));
        const bool* flags[3] = {&scene.flags.stats_tab_open, &scene.flags.equipment_tab_open,
                                &scene.flags.spell_tab_open};
        for (int i = 0; i < 3; ++i) EXPECT_EQ(*flags[i], i == c.open) << i;

        const bool pointer = c.overlay_tag != 0;
        EXPECT_EQ(scene.flags.tutorial_hint_shown, pointer);
        // Input stays locked while a pointer is up.
        EXPECT_EQ(scene.flags.input_enabled, !pointer);
        if (!pointer) {
            for (int tag : {kStatsHintOverlayTag, kEquipmentHintOverlayTag, kSpellHintOverlayTag})
                EXPECT_EQ(scene.child_by_tag(tag), nullptr);
            // The remaining checks read the overlay and the arrow, which this row does not have.
            continue;
        }
        EXPECT_TRUE(scene.flags.awaiting_first_tap);
        EXPECT_FALSE(scene.screen.option_button->enabled());
        auto* overlay = dynamic_cast<eng::Sprite*>(scene.child_by_tag(c.overlay_tag));
        ASSERT_NE(overlay, nullptr);
        // 153 of 255 is 60 percent opaque.
        EXPECT_EQ(overlay->opacity(), 153);
        EXPECT_EQ(overlay->z_order(), 7);
        EXPECT_FLOAT_EQ(overlay->position().y, scene.main_screen.bottom_panel_top());
        EXPECT_FLOAT_EQ(overlay->content_size().width,
                        scene.screen.bottom_panel->content_size().width);

        eng::Node* arrow = scene.child_by_tag(c.arrow_tag);
        ASSERT_NE(arrow, nullptr);
        // Measured from the centre, so the expected place follows the visible width.
        const float x = f.visible_size().width * 0.5f + c.arrow_dx;
        EXPECT_FLOAT_EQ(arrow->position().x, x);
        // It bounces for ever between its two heights.
        float low = arrow->position().y, high = low;
        const eng::Label& digit = *scene.growth.stats.point_label;
        // Takes the top edge of the digit in world coordinates. It is measured anew each frame
        // because the digit pulses and its top moves.
        auto top_of_digit = [&] { return digit.to_world({0, digit.content_size().height}).y; };
        float digit_top = top_of_digit();  // the highest it pulses to
        // Long enough for the arrow to reach both ends of its bounce, since low and high are
        // compared with those ends afterwards.
        for (int frame = 0; frame < 150; ++frame) {
            f.step(SceneFixture::kFrame);
            low = std::min(low, arrow->position().y);
            high = std::max(high, arrow->position().y);
            digit_top = std::max(digit_top, top_of_digit());
        }
        if (c.arrow_tag == kStatsHintArrowTag) {
            // Raised where it would dip onto the stat-point digit: it points at it from just
            // above, bouncing as far as the others.
            EXPECT_GE(low, digit_top);
            // The low end may sit up to 6 units above the digit, or at its usual 310 if that is
            // higher still.
            EXPECT_LE(low, std::max(digit_top + 6, c.bounce_y));
            // The whole bounce is shifted, not squeezed: its travel stays 382 - 310 = 72.
            EXPECT_NEAR(high - low, c.rest_y - c.bounce_y, 0.01);
        } else {
            // Arrows that are not raised keep to the table: the equipment arrow moves between 342
            // and 382, the spell arrow between 180 and 272.
            EXPECT_NEAR(low, c.bounce_y, 0.01);
            EXPECT_NEAR(high, c.rest_y, 0.01);
        }
        // The bounce is purely vertical; x is the same after all the frames.
        EXPECT_FLOAT_EQ(arrow->position().x, x);
    }
}

TEST(TutorialHints, LevelThreeHidesTheShopTheMapAndTheAmulets) {
    SceneFixture f;
    f.store.set_int("player_level", 3);
    f.start_game();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(shown(f, kTabs[i])) << kTabs[i];
    EXPECT_FALSE(shown(f, "shop_tab_button"));
    EXPECT_FALSE(shown(f, "map_button"));
    EXPECT_FALSE(shown(f, "amulet_button"));
    // The tab must be closed as well as hidden, so both the button and the flag are checked.
    EXPECT_FALSE(f.scene().flags.shop_tab_open);
}

// Level 4 and above: the map hint once, and the shop and amulets once stage 12's boss is beaten.
TEST(TutorialHints, LaterLevelsShowTheMapAndAmuletHintsOnce) {
    // Runs with and without the stage-12 boss beaten. The map hint is expected both times, the
    // amulet hint and the shop just in the second run.
    for (bool boss_12 : {false, true}) {
        SCOPED_TRACE(boss_12);
        SceneFixture f;
        f.store.set_int("player_level", 5);
        if (boss_12) f.store.set_int("stage_12_boss_clear", 1);
        f.start_game();
        HelloWorld& scene = f.scene();

        auto* map_text = dynamic_cast<eng::Label*>(scene.child_by_tag(kMapHintTextTag));
        ASSERT_NE(map_text, nullptr);
        EXPECT_EQ(map_text->text(), "Open the map to go to a new area.");
        EXPECT_FLOAT_EQ(map_text->position().y, 810);
        // The flag is stored as soon as the hint appears, not when it ends, so quitting halfway
        // does not bring it back.
        EXPECT_TRUE(f.store.get_bool("shown_t5_text", false));
        EXPECT_TRUE(shown(f, "map_button"));
        EXPECT_TRUE(scene.flags.map_button_blink);

        auto* amulet_text = dynamic_cast<eng::Label*>(scene.child_by_tag(kAmuletHintTextTag));
        EXPECT_EQ(amulet_text != nullptr, boss_12);
        if (amulet_text) {
            EXPECT_EQ(amulet_text->text(), "Amulets provide bonus effects.");
        }
        EXPECT_EQ(f.store.get_bool("shown_t6_text", false), boss_12);
        EXPECT_EQ(scene.flags.amulet_button_blink, boss_12);
        EXPECT_EQ(shown(f, "shop_tab_button"), boss_12);
        EXPECT_EQ(shown(f, "amulet_button"), boss_12);

        // At 6 seconds the blinking has stopped but the text is still up; one second later the
        // text is gone too.
        f.step(6.0);
        EXPECT_FALSE(scene.flags.map_button_blink);
        EXPECT_FALSE(scene.flags.amulet_button_blink);
        EXPECT_NE(scene.child_by_tag(kMapHintTextTag), nullptr);
        f.step(1.0);
        EXPECT_EQ(scene.child_by_tag(kMapHintTextTag), nullptr);
        EXPECT_EQ(scene.child_by_tag(kAmuletHintTextTag), nullptr);

        // A new monster is when hints could be shown again, so it is the moment to check that they
        // are not.
        scene.monster_life.create_monster(1);
        EXPECT_EQ(scene.child_by_tag(kMapHintTextTag), nullptr);
        EXPECT_EQ(scene.child_by_tag(kAmuletHintTextTag), nullptr);
        EXPECT_FALSE(scene.flags.map_button_blink);
    }
}

TEST(TutorialHints, ShortScreensHangTheHintsBelowTheGoldCounter) {
    // A 640 by 960 frame gives a visible height below 1136, which the assertion below confirms
    // before the positions are checked.
    SceneFixture f({.frame_width = 640, .frame_height = 960});
    f.store.set_int("player_level", 5);
    f.store.set_int("stage_12_boss_clear", 1);
    f.start_game();
    HelloWorld& scene = f.scene();
    ASSERT_LT(f.visible_size().height, 1136);
    const float gold_y = scene.hero.gold_icon->position().y;
    // The two texts hang 172 and 133 units below the gold icon, which leaves 172 - 133 = 39
    // between them.
    EXPECT_FLOAT_EQ(scene.child_by_tag(kMapHintTextTag)->position().y, gold_y - 172);
    EXPECT_FLOAT_EQ(scene.child_by_tag(kAmuletHintTextTag)->position().y, gold_y - 133);
}

// The map and amulet hints arrive on the same monster when the stage-12 boss fell before the map
// hint was ever shown: each must stay readable, on tall and short screens alike.
TEST(TutorialHints, HintsShownTogetherDoNotDrawOverEachOther) {
    for (int frame_height : {1136, 960}) {
        SCOPED_TRACE(frame_height);
        SceneFixture f({.frame_width = 640, .frame_height = frame_height});
        f.store.set_int("player_level", 5);
        f.store.set_int("stage_12_boss_clear", 1);
        f.start_game();
        HelloWorld& scene = f.scene();
        auto* map_text = dynamic_cast<eng::Label*>(scene.child_by_tag(kMapHintTextTag));
        auto* amulet_text = dynamic_cast<eng::Label*>(scene.child_by_tag(kAmuletHintTextTag));
        ASSERT_NE(map_text, nullptr);
        ASSERT_NE(amulet_text, nullptr);
        // Both lines share one x, so the vertical gap alone has to keep them apart.
        EXPECT_EQ(map_text->position().x, amulet_text->position().x);
        const float apart = std::fabs(map_text->position().y - amulet_text->position().y);
        // The distance between the two positions must be at least one line's height. On the short
        // screen that distance is 39.
        EXPECT_GE(apart, map_text->content_size().height) << "the two lines overlap";
    }
}

TEST(TutorialHints, TheStageFourteenBossWarnsOfItsResistanceOnce) {
    SceneFixture f;
    f.store.set_int("player_level", 8);
    f.store.set_int("player_stage", 14);
    f.store.set_int("player_stage_record", 13);
    // Marks the map hint as seen, so that it does not appear alongside the hint under test.
    f.store.set_bool("shown_t5_text", true);
    f.start_game();
    HelloWorld& scene = f.scene();
    // Kind 0 is the boss that the hint is about; the video fixture uses kind 1 for an ordinary
    // monster.
    ASSERT_EQ(scene.monster.monster_kind, 0);
    auto* hint = dynamic_cast<eng::Label*>(f.node(kResistHintName));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "This monster resists FIRE spell.");
    EXPECT_TRUE(f.store.get_bool("shown_t7_text", false));
    // The hint lasts 7 seconds: the first sentence for half of it, the second for the rest.
    f.step(3.5);
    // Read through the pointer taken earlier, so the same label must change its text; replacing
    // the node would leave this pointer dangling.
    EXPECT_EQ(hint->text(), "Change your spell!");
    f.step(3.5);
    EXPECT_EQ(f.node(kResistHintName), nullptr);

    scene.monster_life.create_monster(1);
    EXPECT_EQ(f.node(kResistHintName), nullptr);
}

TEST(TutorialHints, TheAutoTapHintShowsOncePerInstall) {
    SceneFixture f;
    f.store.set_int("player_level", 5);
    f.store.set_bool("shown_t5_text", true);
    f.start_game();
    HelloWorld& scene = f.scene();
    scene.tutorial_hints.show_auto_tap_hint();
    auto* hint = dynamic_cast<eng::Label*>(f.node(kAutoTapHintName));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "Auto-attack is enabled!");
    EXPECT_TRUE(f.store.get_bool("shown_t8_text", false));
    // Two sentences of 2.5 seconds each, 5 seconds in total.
    f.step(2.5);
    EXPECT_EQ(hint->text(), "Keep your finger on screen.");
    f.step(2.5);
    EXPECT_EQ(f.node(kAutoTapHintName), nullptr);

    // The first call stored the flag, so this one must add no label even though the earlier one is
    // gone.
    scene.tutorial_hints.show_auto_tap_hint();
    EXPECT_EQ(f.node(kAutoTapHintName), nullptr);
}

}  // namespace
}  // namespace skr::testing
