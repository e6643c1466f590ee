// The boss popup's dismissal, the ending after the final boss or from the map, and the return to
// the first stage with everything else kept.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/sprite.h"
#include "engine/ports/null/recording_audio.h"
#include "game/state/monster_record.h"
#include "game/tables/monster_roster.h"
#include "stages/stage_fixture.h"

namespace skr::testing {
namespace {

// Puts a started game into the moment a boss popup is dismissed or cleared stage 75 is chosen on
// the map, then steps time and checks scene, flags, timers, store and recorded audio. The popup
// tests set up the popup's state by hand through freeze_for_boss_popup, so no boss fight is played
// out. The two ending tests arrive by different routes and then share
// expect_ending_runs_and_returns. That helper has to be called as the ending starts, because its
// moments count from the call, and its music checks read the audio log from the end backwards.
int ending_pictures(HelloWorld& s) {
    int n = 0;
    for (const auto& child : s.children()) n += child->name() == "ending_picture" ? 1 : 0;
    return n;
}

eng::Node* backdrop(HelloWorld& s) { return s.child_by_name("ending_backdrop"); }

// The state the boss popup leaves: battle frozen, main buttons off, a popup under tag 4.
void freeze_for_boss_popup(HelloWorld& s) {
    s.flags.input_enabled = false;
    s.flags.popup_open = true;
    // Stopped here so that finding it scheduled again later shows the dismissal restarted it.
    s.timers.unschedule("game_state");
    for (eng::ImageButton* b :
         {s.screen.map_button, s.screen.amulet_button, s.screen.option_button})
        b->set_enabled(false);
    // A plain node will do, since the tests look the popup up by tag alone. The guard matters
    // because a second node under tag 4 would still be found after the first was removed.
    if (!s.child_by_tag(4)) s.add_child(eng::Node::create(), 12, 4);
}

TEST(BossPopupTest, DismissingBringsTheBossChestAndUnfreezesTheScreen) {
    StageFixture f;
    f.prepare_save(12, 12);
    f.start_fight();
    HelloWorld& s = f.scene();
    freeze_for_boss_popup(s);
    const uint64_t gold = s.player.gold;

    s.stage_progression.pressed_cancel_button();
    EXPECT_EQ(s.child_by_tag(4), nullptr);
    EXPECT_TRUE(s.flags.input_enabled);
    EXPECT_FALSE(s.flags.popup_open);
    EXPECT_TRUE(s.timers.is_scheduled("game_state"));
    EXPECT_TRUE(s.rewards.boss_just_beaten);
    EXPECT_FALSE(s.share.share_in_progress);
    for (eng::ImageButton* b :
         {s.screen.map_button, s.screen.amulet_button, s.screen.option_button})
        EXPECT_TRUE(b->enabled()) << b->name();
    EXPECT_EQ(s.player.gold, gold) << "no thanks pays nothing";

    // The two steps bracket the 0.2 s delay: at 0.15 s the chest must not be there yet, at 0.25 s
    // it must.
    f.step(0.15);
    EXPECT_NE(s.monster.monster_kind, kMonsterKindChest);
    f.step(0.1);
    EXPECT_EQ(s.monster.monster_kind, kMonsterKindChest) << "the chest follows after 0.2 s";
}

TEST(BossPopupTest, LateShareAnswerAfterNoThanksBringsNoSecondChest) {
    StageFixture f;
    f.prepare_save(12, 12);
    f.start_fight();
    HelloWorld& s = f.scene();
    freeze_for_boss_popup(s);
    // Scheduled by hand to put the scene in the middle of waiting for a share. No time is stepped
    // before the dismissal, so this callback has not run when the answer below is already set.
    s.timers.schedule_every_frame("check_share_succeed",
                                  [&s](float dt) { s.share_menu.check_share_succeed(dt); });
    HelloWorld::share_succeed = 2;
    s.stage_progression.pressed_cancel_button();
    // The dismissal itself has to cancel the waiting. A poll left running would see the answer on
    // a later frame and could act on it after the popup is gone.
    EXPECT_FALSE(s.timers.is_scheduled("check_share_succeed"));
    EXPECT_FALSE(s.timers.is_scheduled("share_result_due"));
}

// Seconds into the ending and what shows then.
struct EndingMoment {
    double at;
    int pictures;        // ending pictures still in the scene
    int backdrop_alpha;  // -1: the backdrop is gone
    int stage;
};

void expect_ending_runs_and_returns(StageFixture& f, const char* how) {
    HelloWorld& s = f.scene();
    // Times count from the call. Opacity 127 at 1.0 s is about half of 255, so the backdrop is
    // caught halfway through its fade. The rows at 54.45 and 54.6 bracket the return to stage 11
    // at 54.5 s, and the last row checks that the backdrop is gone shortly after it.
    const EndingMoment moments[] = {{1.0, 8, 127, 75},   {9.5, 7, 255, 75},  {45.5, 1, 255, 75},
                                    {54.45, 0, 255, 75}, {54.6, 0, 255, 11}, {54.8, 0, -1, 11}};
    double now = 0;
    for (const EndingMoment& m : moments) {
        // step() takes a duration, so the differences are passed on: 1.0, then 8.5, then 36.0 and
        // so on.
        f.step(m.at - now);
        now = m.at;
        EXPECT_EQ(ending_pictures(s), m.pictures) << how << " at " << m.at;
        eng::Node* back = backdrop(s);
        if (m.backdrop_alpha < 0) {
            EXPECT_EQ(back, nullptr) << how << " at " << m.at;
        } else {
            ASSERT_NE(back, nullptr) << how << " at " << m.at;
            EXPECT_NEAR(back->opacity(), m.backdrop_alpha, 2) << how << " at " << m.at;
        }
        EXPECT_EQ(s.player.stage, m.stage) << how << " at " << m.at;
    }
    // The return moves the player to stage 11 but must leave the progress alone: the clear mark
    // and the record of 75 stay.
    EXPECT_EQ(f.store.get_int("player_stage", 0), 11) << how;
    EXPECT_EQ(f.store.get_int("stage_75_boss_clear", 0), 1) << how;
    EXPECT_EQ(s.player.stage_record, 75) << how;
    EXPECT_TRUE(s.flags.input_enabled) << how;
    EXPECT_FALSE(s.flags.popup_open) << how;
    EXPECT_TRUE(s.timers.is_scheduled("game_state")) << how;
    EXPECT_EQ(s.screen.world_background->picture_file(), "world01.png") << how;
    EXPECT_TRUE(s.screen.map_button->enabled()) << how;

    // The ending's own track 3 s in, once; the first world's track, looping, at the return.
    std::vector<eng::RecordingAudio::Event> music;
    for (const auto& e : f.audio.events()) {
        if (e.what == "music" || e.what == "stop_music") music.push_back(e);
    }
    // Without this check n - 3 would wrap around on a short list, as size_t is unsigned.
    ASSERT_GE(music.size(), 3u) << how;
    const size_t n = music.size();
    EXPECT_EQ(music[n - 3].what, "stop_music") << how;
    EXPECT_EQ(music[n - 2].file, "skr_ending.ogg") << how;
    EXPECT_EQ(music[n - 2].value, 0.0f) << "not looped " << how;
    // Both times are measured from the stop_music event, so it does not matter when the ending
    // began on the game's clock. The tolerance of 0.02 s is a little more than one frame at 60 per
    // second.
    EXPECT_NEAR(music[n - 2].time - music[n - 3].time, 3.0, 0.02) << how;
    EXPECT_EQ(music[n - 1].file, "bgm1.ogg") << how;
    EXPECT_EQ(music[n - 1].value, 1.0f) << how;
    EXPECT_NEAR(music[n - 1].time - music[n - 3].time, 54.5, 0.02) << how;

    // Brings the clock to 55.3 s, by which time the first monster must have faded in fully.
    f.step(0.5);
    // The expected level is read from the game's own table, so a rebalanced stage 11 does not
    // break the test.
    const StagePool* first = find_pool(11);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(s.monster.monster_kind, kMonsterKindBoss) << how;
    EXPECT_EQ(s.monster.monster_level, first->level) << "a monster of stage 11 " << how;
    EXPECT_EQ(f.monster_sprite().opacity(), 255) << how;
}

TEST(EndingTest, FinalBossDismissalPlaysTheEndingAndReturnsToTheFirstStage) {
    StageFixture f;
    f.prepare_save(75, 75);
    f.beat_boss(75);
    f.store.set_int("player_stage", 75);
    f.store.set_int("stage_75_boss_clear", 0);  // still to beat when the game starts
    f.start_fight();
    HelloWorld& s = f.scene();
    ASSERT_EQ(s.player.stage, 75);
    f.store.set_int("stage_75_boss_clear", 1);  // as the boss's death wrote it
    freeze_for_boss_popup(s);
    s.share.share_in_progress = true;
    // Drops the events of the game's start, so the log begins with the dismissal.
    f.audio.clear();

    // The same call that unfreezes the screen on stage 12 starts the ending on stage 75, so input
    // and popup flags are released at the return instead.
    s.stage_progression.pressed_cancel_button();
    EXPECT_EQ(s.child_by_tag(4), nullptr);
    EXPECT_FALSE(s.share.share_in_progress);
    EXPECT_TRUE(s.flags.popup_open) << "the ending keeps the popup's lock";
    ASSERT_NE(backdrop(s), nullptr);
    EXPECT_EQ(backdrop(s)->z_order(), 10);
    expect_ending_runs_and_returns(f, "after the final boss");
}

TEST(EndingTest, ChoosingTheClearedFinalStageReplaysTheEnding) {
    StageFixture f;
    f.prepare_save(23, 75);
    f.beat_boss(75);
    f.start_fight();
    HelloWorld& s = f.scene();
    f.open_map();
    f.audio.clear();
    f.press_stage(75);
    EXPECT_EQ(f.store.get_int("player_stage", 0), 75);
    // The helper's clock starts after this step. A longer step would use up part of the ending and
    // shift the moments in its table.
    f.step(0.05);  // the old monster's fade; the ending starts as it ends
    EXPECT_EQ(f.map(), nullptr);
    EXPECT_FALSE(s.flags.input_enabled) << "the map's lock holds through the ending";
    ASSERT_NE(backdrop(s), nullptr);
    expect_ending_runs_and_returns(f, "from the map");
    // Opening the map hid the tab panel, so this route also has to hand the tab back.
    EXPECT_TRUE(s.flags.stats_tab_open);
    EXPECT_TRUE(s.screen.bottom_panel->visible());
    EXPECT_FALSE(s.screen.cover_panel->visible());
}

}  // namespace
}  // namespace skr::testing
