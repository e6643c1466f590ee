// The world map: what opens with it, which stages it offers, how it looks for a given record, and
// what closing it gives back.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "stages/stage_fixture.h"

namespace skr::testing {
namespace {

// Opens the world map over a running fight and checks what it locks, what it draws for a given
// save and what is restored when it goes. Most tests prepare the store first, start the fight and
// then open the map, because stage and record are taken from the save. Tests that need the exact
// moment of opening, or a refused opening, call open_map_screen directly instead of tapping the
// button. The parameterised test compares a whole map against one row of expected looks per
// record.
bool enabled(eng::Node* node) {
    if (auto* button = dynamic_cast<eng::ImageButton*>(node)) return button->enabled();
    return false;
}

TEST(WorldMapTest, OpeningTakesTheMainScreenAwayAndClosingGivesItBack) {
    StageFixture f;
    f.prepare_save(13, 13);
    f.start_fight();
    HelloWorld& s = f.scene();
    ASSERT_TRUE(s.flags.stats_tab_open);

    f.open_map();
    ASSERT_NE(f.map(), nullptr);
    EXPECT_EQ(f.map()->z_order(), 10);
    EXPECT_FALSE(s.flags.input_enabled);
    EXPECT_TRUE(s.screen.cover_panel->visible());
    EXPECT_FALSE(s.screen.bottom_panel->visible());
    EXPECT_FALSE(s.screen.tab_scroll_view->visible());
    for (const char* name :
         {"stats_tab_button", "equipment_tab_button", "spell_tab_button", "shop_tab_button",
          "map_button", "amulet_button", "option_button", "auto_tap_button", "auto_staff_toggle"}) {
        EXPECT_FALSE(enabled(f.node(name))) << name;
    }
    const int hp = s.monster.monster_hp;
    f.tap(f.monster_middle());
    EXPECT_EQ(s.monster.monster_hp, hp) << "the fight waits while the map is open";

    // Cleared before the press, so the empty log at the end covers the press on the close button
    // as well as the closing.
    f.audio.clear();
    f.press_close();
    f.step(0.1);
    EXPECT_EQ(f.map(), nullptr);
    EXPECT_TRUE(s.flags.input_enabled);
    EXPECT_FALSE(s.screen.cover_panel->visible());
    EXPECT_TRUE(s.screen.bottom_panel->visible());
    // Shorter than the list above: stats_tab_button, whose tab was open before the map, and the
    // two auto buttons are left out, so nothing is claimed about their state here.
    for (const char* name : {"equipment_tab_button", "spell_tab_button", "shop_tab_button",
                             "map_button", "amulet_button", "option_button"}) {
        EXPECT_TRUE(enabled(f.node(name))) << name;
    }
    EXPECT_EQ(s.player.stage, 13);
    EXPECT_TRUE(f.audio.events().empty()) << "closing the map plays nothing";
}

TEST(WorldMapTest, ClosingIsTheSameAsChoosingTheCurrentStage) {
    // Each way of leaving the map gets a fresh fixture, so the second pass inherits nothing from
    // the first.
    for (bool by_close : {true, false}) {
        StageFixture f;
        f.prepare_save(33, 45);
        f.start_fight();
        const std::string monster = f.scene().monster.monster_name;
        f.open_map();
        // The running scene keeps 33 in player.stage, so the odd value in the store does not move
        // the player. A save on leaving would turn 99 back into 33.
        f.store.set_int("player_stage", 99);  // any write of the stage would replace it
        f.audio.clear();
        if (by_close) {
            f.press_close();
        } else {
            f.press_stage(33);
        }
        // Longer than the 0.4 s in which a real stage change has its new monster faded in, so a
        // wrongly started change would show.
        f.step(0.5);
        EXPECT_EQ(f.map(), nullptr) << by_close;
        EXPECT_TRUE(f.scene().flags.input_enabled) << by_close;
        EXPECT_EQ(f.scene().player.stage, 33) << by_close;
        EXPECT_EQ(f.scene().monster.monster_name, monster) << "no new monster " << by_close;
        EXPECT_EQ(f.store.get_int("player_stage", 0), 99) << "nothing saved " << by_close;
        EXPECT_TRUE(f.audio.events().empty()) << "no music change " << by_close;
        EXPECT_EQ(f.monster_sprite().opacity(), 255) << by_close;
    }
}

struct MapLookCase {
    int record;
    std::vector<int> beaten_world_ends;  // "stage_N5_boss_clear" keys set to 1
    // The last stage id that can be pressed, itself included: 21 means 11 to 15 and 21.
    int selectable_until;
    int world_pictures;  // worlds shown with their own strip; the rest are placeholders
    int bridges;
    const char* final_picture;
    bool final_caption;
};

class MapLookTest : public ::testing::TestWithParam<MapLookCase> {};

TEST_P(MapLookTest, RecordDecidesSelectableStagesStripsBridgesAndTheFinalButton) {
    const MapLookCase& c = GetParam();
    StageFixture f;
    // The player stays on stage 11 in every case, so differences between the maps come from the
    // record and the beaten bosses.
    f.prepare_save(11, c.record);
    for (int stage : c.beaten_world_ends) f.beat_boss(stage);
    f.start_fight();
    f.open_map();
    ASSERT_NE(f.map(), nullptr);

    for (int world = 1; world <= 7; ++world) {
        for (int area = 1; area <= 5; ++area) {
            const int id = world * 10 + area;
            eng::PushButton* button = f.stage_button(id);
            ASSERT_NE(button, nullptr) << id;
            EXPECT_EQ(button->tag(), id);
            // Ids grow with world and area, so one comparison covers the whole map. With a limit
            // of 24, stages 11 to 15 and 21 to 24 are enabled and 25 is not.
            EXPECT_EQ(button->enabled(), id <= c.selectable_until) << id;
            // The final stage has a caption in just one of its looks and is checked separately
            // after the loops.
            if (id != 75) {
                auto* caption =
                    dynamic_cast<eng::Label*>(button->child_by_name("map_stage_caption"));
                ASSERT_NE(caption, nullptr) << id;
                EXPECT_EQ(caption->text(), std::to_string(world) + "-" + std::to_string(area));
            }
        }
    }
    // Seven strips are expected whatever the record. With record 15 two worlds show their own
    // picture, which leaves 7 - 2 = 5 placeholders.
    EXPECT_EQ(f.pictures_named("map_world_strip_", "s_world_u.png"), 7 - c.world_pictures);
    // An empty picture name makes pictures_named count every sprite with the prefix, whatever it
    // shows.
    EXPECT_EQ(f.pictures_named("map_world_strip_", ""), 7);
    EXPECT_EQ(f.pictures_named("map_bridge", "map_bridge.png"), c.bridges);
    eng::PushButton* final_button = f.stage_button(75);
    EXPECT_EQ(final_button->normal_picture(), c.final_picture);
    EXPECT_EQ(final_button->child_by_name("map_stage_caption") != nullptr, c.final_caption);
}

// The limit is the stage after the record: 12 after 11, 21 after 15, and 75 stays 75. Bridges join
// neighbouring selectable stages of one world, so a full world has 4: limit 24 gives 4 + 3 = 7,
// and limit 75 gives 7 * 4 = 28. The final button has three looks: locked up to record 73, an
// ordinary captioned button at 74, and the cleared picture at 75.
INSTANTIATE_TEST_SUITE_P(
    Records, MapLookTest,
    ::testing::Values(MapLookCase{11, {}, 12, 1, 1, "map_final.png", false},
                      MapLookCase{15, {15}, 21, 2, 4, "map_final.png", false},
                      MapLookCase{23, {15}, 24, 2, 7, "map_final.png", false},
                      MapLookCase{73, {15, 25, 35, 45, 55, 65}, 74, 7, 27, "map_final.png", false},
                      MapLookCase{74, {15, 25, 35, 45, 55, 65}, 75, 7, 28, "map_o.png", true},
                      MapLookCase{
                          75, {15, 25, 35, 45, 55, 65}, 75, 7, 28, "map_final_clear.png", false}));

TEST(WorldMapTest, MarkerStandsOnTheCurrentStageNotTheRecord) {
    StageFixture f;
    f.prepare_save(23, 45);
    f.start_fight();
    // Called directly because the fixture's open_map also steps 0.05 s, which would have moved the
    // marker before its starting height is read.
    f.scene().world_map.open_map_screen();
    eng::Node* marker = f.node("map_here");
    ASSERT_NE(marker, nullptr);
    const eng::Vec2 button = f.stage_button(23)->position();
    const eng::Vec2 here = marker->position();
    EXPECT_NEAR(here.x, button.x, 0.01);
    EXPECT_GT(here.y, button.y - 48) << "the marker stands on the button";
    EXPECT_LT(here.y, button.y + 48);
    const float start = here.y;
    // Half a second takes the marker 5 units down and the next half brings it back, so the two
    // checks cover one full bob.
    f.step(0.5);
    EXPECT_NEAR(marker->position().y, start - 5, 0.01) << "it bobs";
    f.step(0.5);
    EXPECT_NEAR(marker->position().y, start, 0.01);
}

TEST(WorldMapTest, DoesNotOpenForTheDeadOrTwice) {
    StageFixture f;
    f.prepare_save(12, 12);
    f.start_fight();
    // A refused opening must also leave input enabled; a lock taken before the check would stay
    // with no map to close.
    f.scene().flags.player_down = true;
    f.scene().world_map.open_map_screen();
    EXPECT_EQ(f.map(), nullptr);
    EXPECT_TRUE(f.scene().flags.input_enabled);

    f.scene().flags.player_down = false;
    f.scene().world_map.open_map_screen();
    f.scene().world_map.open_map_screen();
    int maps = 0;
    // Counted by hand, since child_by_tag returns a single node and would hide a second map.
    for (const auto& child : f.scene().children()) maps += child->tag() == 1 ? 1 : 0;
    EXPECT_EQ(maps, 1);
}

TEST(WorldMapTest, OpeningEndsTheMapHintAndTheButtonsGlow) {
    StageFixture f;
    f.prepare_save(12, 12);
    // Undoes what prepare_save wrote, and has to come before start_fight so that the game starts
    // with the hint still to show. The assertion on tag -102 confirms that it did.
    f.store.set_bool("shown_t5_text", false);
    f.start_fight();
    eng::Node* map_button = f.node("map_button");
    ASSERT_NE(map_button->child_by_tag(-102), nullptr);
    f.scene().flags.map_button_blink = true;
    f.open_map();
    EXPECT_EQ(map_button->child_by_tag(-102), nullptr);
    EXPECT_FALSE(f.scene().flags.map_button_blink);
    // Ending the blink must leave the button showing, even if it stops at a moment when the button
    // is hidden.
    EXPECT_TRUE(map_button->visible());
    // The hint may be removed or just hidden; both are accepted.
    if (eng::Node* hint = f.scene().child_by_tag(-500)) {
        EXPECT_FALSE(hint->visible());
    }
}

}  // namespace
}  // namespace skr::testing
