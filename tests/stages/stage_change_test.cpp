// Choosing another stage on the map: music, background, save, shop offer and the new monster.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/sprite.h"
#include "game/state/monster_record.h"
#include "stages/stage_fixture.h"

namespace skr::testing {
namespace {

// Chooses stages on the map as a player would and checks what changes at once and what waits for
// the old monster to fade. Stage, save, music and background are expected right after the press;
// the map closes and the new monster appears within 0.1 s, and it can be attacked by 0.4 s. The
// parameterised test walks through moves within and between worlds, while the single tests cover
// muted music, a second press, a cancelled touch and the tab that was open before the map.
struct StageChangeCase {
    int from, record, to;
    const char* music;  // nullptr: the music goes on
    const char* background;
    bool boss;  // the new stage is met by its boss
    const char* boss_name;
};

class StageChangeTest : public ::testing::TestWithParam<StageChangeCase> {};

TEST_P(StageChangeTest, NewStageBringsItsWorldAndItsMonster) {
    const StageChangeCase& c = GetParam();
    StageFixture f;
    f.prepare_save(c.from, c.record);
    // Marks every number from 11 up to the record, so a chosen stage at or below the record counts
    // as beaten and one above it does not.
    for (int id = 11; id <= c.record; ++id) f.beat_boss(id);
    f.start_fight();
    f.open_map();
    // Cleared after the map is open, so the calls counted below come from the choice.
    f.audio.clear();

    f.press_stage(c.to);
    HelloWorld& s = f.scene();
    EXPECT_EQ(s.player.stage, c.to);
    EXPECT_EQ(f.store.get_int("player_stage", 0), c.to);
    EXPECT_EQ(s.screen.world_background->picture_file(), c.background);
    // the bars beside the play area follow the world
    const auto* bars = dynamic_cast<const eng::Sprite*>(f.director.backdrop());
    ASSERT_NE(bars, nullptr);
    const std::string background = c.background;
    // Cuts the four characters of ".png" and adds the suffix: "world02.png" gives
    // "world02_bars.png".
    EXPECT_EQ(bars->picture_file(), background.substr(0, background.size() - 4) + "_bars.png");
    EXPECT_FALSE(s.flags.monster_attack_able);
    EXPECT_TRUE(s.flags.awaiting_first_tap);
    EXPECT_NE(f.map(), nullptr) << "the map stays while the old monster fades";

    int music_calls = 0;
    for (const auto& e : f.audio.events()) {
        if (e.what != "music") continue;
        ++music_calls;
        // A null music must not reach the string comparison. The empty name stands in for it, and
        // the count below then expects no call.
        EXPECT_EQ(e.file, c.music ? c.music : "");
        EXPECT_EQ(e.value, 1.0f) << "looping";
    }
    EXPECT_EQ(music_calls, c.music ? 1 : 0);

    f.step(0.1);
    EXPECT_EQ(f.map(), nullptr) << "the map closes once the new monster is set up";
    EXPECT_TRUE(s.flags.input_enabled);
    EXPECT_FALSE(s.screen.cover_panel->visible());
    EXPECT_TRUE(s.screen.bottom_panel->visible());
    // Compared as a truth value, so a boss turning up on a beaten stage fails as well.
    EXPECT_EQ(s.monster.monster_kind == kMonsterKindBoss, c.boss);
    if (c.boss) {
        EXPECT_EQ(s.monster.monster_name, c.boss_name);
    }
    f.step(0.3);
    EXPECT_EQ(f.monster_sprite().opacity(), 255);
    EXPECT_TRUE(s.flags.monster_attack_able);
}

// Music is null where both stages lie in the same world, as in 13 to 14; 33 to 23 changes world
// and gets bgm2.ogg. A boss is expected exactly when the new stage is above the record: 21 with
// record 15 has one, 23 with record 45 does not.
INSTANTIATE_TEST_SUITE_P(
    Moves, StageChangeTest,
    ::testing::Values(StageChangeCase{13, 14, 14, nullptr, "world01.png", false, ""},
                      StageChangeCase{15, 15, 21, "bgm2.ogg", "world02.png", true, "Wyvern"},
                      StageChangeCase{11, 11, 12, nullptr, "world01.png", true, "Queen Fly"},
                      StageChangeCase{33, 45, 23, "bgm2.ogg", "world02.png", false, ""},
                      StageChangeCase{21, 74, 75, "bgm7.ogg", "world07_02.png", true, "???"}));

TEST(StageChangeTest, MusicOffStaysOffOnANewWorld) {
    StageFixture f;
    f.prepare_save(15, 15);
    f.beat_boss(15);
    f.store.set_bool("bgmsound_controll", false);
    f.start_fight();
    f.open_map();
    f.audio.set_music_volume(0.0f);
    f.press_stage(21);
    // The new world's track is still requested; the silence comes from the volume, which the
    // change must leave at 0.
    EXPECT_EQ(f.audio.current_music(), "bgm2.ogg");
    EXPECT_EQ(f.audio.music_volume(), 0.0f);
}

TEST(StageChangeTest, SecondChoiceWhileTheFirstIsUnderWayIsIgnored) {
    StageFixture f;
    f.prepare_save(13, 15);
    f.start_fight();
    f.open_map();
    f.press_stage(14);
    // One frame is short enough that the map is still up and stage 12 can really be pressed.
    f.step(1.0 / 60);
    f.press_stage(12);
    // Long enough for a second change to finish, had it been accepted.
    f.step(0.5);
    EXPECT_EQ(f.scene().player.stage, 14);
    EXPECT_EQ(f.store.get_int("player_stage", 0), 14);
    EXPECT_EQ(f.map(), nullptr);
}

TEST(StageChangeTest, FingerSlidingOffAStageButtonChoosesNothing) {
    StageFixture f;
    f.prepare_save(13, 15);
    f.start_fight();
    f.open_map();
    eng::PushButton* button = f.stage_button(14);
    const eng::Vec2 at = StageFixture::center_of(*button);
    f.touch_down(at);
    f.touch_up({at.x + 200, at.y + 5});
    // A real choice closes the map within 0.1 s, so a map still open after 0.2 s means none was
    // made.
    f.step(0.2);
    EXPECT_EQ(f.scene().player.stage, 13);
    EXPECT_NE(f.map(), nullptr);
}

TEST(StageChangeTest, OpenedTabIsHandedBack) {
    StageFixture f;
    f.prepare_save(13, 15);
    f.start_fight();
    HelloWorld& s = f.scene();
    s.tab_bar.tab_screen_3_open();
    ASSERT_TRUE(s.flags.spell_tab_open);
    f.open_map();
    EXPECT_FALSE(s.screen.spell_panel->visible());
    f.press_stage(12);
    f.step(0.2);
    // The tab open before the map comes back, not the stats tab with its bottom panel.
    EXPECT_TRUE(s.flags.spell_tab_open);
    EXPECT_TRUE(s.screen.spell_panel->visible());
    EXPECT_FALSE(s.screen.bottom_panel->visible());
    for (eng::ImageButton* other :
         {s.screen.stats_tab_button, s.screen.equipment_tab_button, s.screen.shop_tab_button}) {
        EXPECT_TRUE(other->enabled()) << other->name();
    }
}

}  // namespace
}  // namespace skr::testing
