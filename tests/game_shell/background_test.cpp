/*
 * Checks what going to the background and coming back does to the frame loop, the sound and the
 * static flags, and which values the state description exposes. Each test builds its own
 * SceneFixture, puts stored settings in place, starts a game and then drives f.app.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game_shell/scene_fixture.h"

namespace skr {
namespace {

using testing::SceneFixture;

TEST(Background, StopsTheFrameLoopAndSilencesTheGame) {
    SceneFixture f;
    f.start_game();
    HelloWorld::touchcount = 2;
    f.app.did_enter_background();
    EXPECT_TRUE(f.director.paused());
    EXPECT_TRUE(HelloWorld::on_background);
    // The count set to 2 above must fall to 0: fingers that were down when the app left are not
    // carried over.
    EXPECT_EQ(HelloWorld::touchcount, 0);
    EXPECT_FLOAT_EQ(f.audio.music_volume(), 0.0f);
    EXPECT_TRUE(f.audio.effects_paused());

    const double before = f.director.time();
    f.step(5.0);  // no time passes in the background
    EXPECT_EQ(f.director.time(), before);

    f.app.will_enter_foreground();
    EXPECT_FALSE(f.director.paused());
    EXPECT_FALSE(HelloWorld::on_background);
    EXPECT_FLOAT_EQ(f.audio.music_volume(), 1.0f);
    EXPECT_FALSE(f.audio.effects_paused());
}

TEST(Background, VideoOnScreenKeepsTheSoundAsItIs) {
    SceneFixture f;
    f.start_game();
    HelloWorld::hide_succeed = 1;
    f.audio.set_music_volume(0.6f);  // whatever the video left it at
    // Empties the record, so an event found at the end can only come from the two app calls below.
    f.audio.clear();
    f.app.did_enter_background();
    EXPECT_TRUE(HelloWorld::on_background);
    f.app.will_enter_foreground();
    EXPECT_FALSE(HelloWorld::on_background);
    EXPECT_FLOAT_EQ(f.audio.music_volume(), 0.6f);
    EXPECT_TRUE(f.audio.events().empty());
}

TEST(Background, MusicSwitchedOffStaysOffButEffectsResume) {
    SceneFixture f;
    f.store.set_bool("bgmsound_controll", false);
    f.start_game();
    f.app.did_enter_background();
    f.app.will_enter_foreground();
    // Music and effects are restored separately: the volume stays at 0 because the setting is off,
    // while the pause on effects is lifted regardless.
    EXPECT_FLOAT_EQ(f.audio.music_volume(), 0.0f);
    EXPECT_FALSE(f.audio.effects_paused());
}

TEST(DescribeState, NamesTheFlagsAndStatics) {
    SceneFixture f;
    f.start_game();
    f.scene().flags.map_button_blink = true;
    HelloWorld::share_succeed = 3;
    nlohmann::json out;
    f.app.describe_state(out);
    EXPECT_EQ(out["share_succeed"], 3);
    EXPECT_EQ(out["map_button_blink"], true);
    EXPECT_EQ(out["game_started"], true);
    EXPECT_EQ(out["popup_open"], false);
    EXPECT_EQ(out["player"]["stage"], 11);
    for (const char* name :
         {"on_background", "touchcount", "hide_succeed", "input_enabled", "player_down",
          "monster_attack_able", "awaiting_first_tap", "auto_tap_active", "tutorial_hint_shown",
          "stats_tab_open", "tap_locked", "tap_accepting", "final_blow_defended",
          "amulet_button_blink", "pending_purchase", "quit_dialog_open"}) {
        // contains adds nothing, unlike operator[] on a non-const json object, which would insert
        // a missing key as null.
        EXPECT_TRUE(out.contains(name)) << name;
    }
}

}  // namespace
}  // namespace skr
