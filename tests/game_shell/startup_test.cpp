/*
 * Runs whole scenes on simulated time and checks what launch does at once, what waits for the
 * three-second start sequence, and what the one-second game_state timer does afterwards. A test
 * writes its save values into the store first, then launches, steps frames of 1/60 s and reads the
 * scene, the scheduler or the recorded audio and platform calls. The order matters, because the
 * scene is built from the store at launch. Several HelloWorld fields are static and are reset by
 * the fixture's constructor, so a test that wants other starting values sets them after creating
 * the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/sprite.h"
#include "engine/ports/null/recording_audio.h"
#include "engine/ui/image_button.h"
#include "game_shell/scene_fixture.h"

namespace skr {
namespace {

using testing::SceneFixture;

// Keeps the order in which the events were recorded, so comparing the result with a list checks
// the sequence as well as the contents.
std::vector<std::string> recorded(const eng::RecordingAudio& audio, const std::string& what) {
    std::vector<std::string> files;
    for (const auto& e : audio.events())
        if (e.what == what) files.push_back(e.file);
    return files;
}

TEST(StartUp, LoadingPictureCoversTheFirstThreeSeconds) {
    SceneFixture f;
    f.launch();
    eng::Node* loading = f.node("loading_image");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->z_order(), 20);
    EXPECT_EQ(loading->anchor(), (eng::Vec2{0.5f, 0.0f}));
    EXPECT_FLOAT_EQ(loading->position().x, f.visible_size().width * 0.5f);
    EXPECT_TRUE(f.director.scheduler().is_scheduled("checkSettingGame"));

    // 2.9 s is 174 frames and the 0.1 s below adds 6, which makes the 180 frames of the start
    // sequence. The first check therefore sits just before the switch and the second right on it.
    f.step(2.9);
    EXPECT_NE(f.node("loading_image"), nullptr);
    EXPECT_FALSE(f.scene().shell.game_started);
    EXPECT_FALSE(f.director.scheduler().is_scheduled("game_state"));

    f.step(0.1);
    // The node is looked up again by name because the pointer taken above must not be used once
    // the picture has left the scene.
    EXPECT_EQ(f.node("loading_image"), nullptr);
    EXPECT_TRUE(f.scene().shell.game_started);
    EXPECT_FALSE(f.director.scheduler().is_scheduled("checkSettingGame"));
    // Stays false when no timer called game_state exists, so a missing timer fails the test as
    // surely as a wrong kind or interval.
    bool repeating_every_second = false;
    for (const auto& t : f.director.scheduler().timers()) {
        if (t.name == "game_state") {
            repeating_every_second =
                t.kind == eng::Scheduler::Kind::Repeating && t.interval == 1.0f;
        }
    }
    EXPECT_TRUE(repeating_every_second);
}

TEST(StartUp, InputIsIgnoredUntilTheStartSequence) {
    SceneFixture f;
    f.store.set_bool("shown_t6_text", true);
    f.launch();
    // One second in, the scene exists but has no touch listener yet, so the tap goes uncounted and
    // the back key opens no dialog.
    f.step(1.0);
    f.tap({320, 800});
    f.back_key();
    EXPECT_EQ(HelloWorld::touchcount, 0);
    EXPECT_EQ(f.scene().touch_listener(), nullptr);
    EXPECT_FALSE(f.scene().shell.quit_dialog_open);
    EXPECT_EQ(f.scene().child_by_tag(900), nullptr);

    // Completes the three seconds; the same back key that did nothing before now opens the quit
    // dialog.
    f.step(2.0);
    EXPECT_NE(f.scene().touch_listener(), nullptr);
    f.back_key();
    EXPECT_TRUE(f.scene().shell.quit_dialog_open);
}

TEST(StartUp, PreloadsEveryTrackAndEffectInOrder) {
    SceneFixture f;
    // No frame is stepped here, so the preloading has to happen inside launch itself.
    f.launch();
    const std::vector<std::string> music = {"bgm1.ogg", "bgm2.ogg", "bgm3.ogg", "bgm4.ogg",
                                            "bgm5.ogg", "bgm6.ogg", "bgm7.ogg", "skr_ending.ogg"};
    EXPECT_EQ(recorded(f.audio, "preload_music"), music);
    const std::vector<std::string> effects = {
        "big_death.ogg",     "big_pain.ogg",     "coin.ogg",       "critical.ogg",
        "death.ogg",         "got_item.ogg",     "hit_001.ogg",    "hit_003.ogg",
        "hit_006.ogg",       "hit_008.ogg",      "hit_013.ogg",    "hit_015.ogg",
        "hit_016.ogg",       "levelup.ogg",      "magic_fire.ogg", "magic_ice.ogg",
        "magic_thunder.ogg", "magic_meteor.ogg", "punch1.ogg",     "punch2.ogg",
        "punch3.ogg",        "small_death.ogg",  "small_pain.ogg", "treasure_open.ogg",
        "upgrade_b.ogg"};
    EXPECT_EQ(recorded(f.audio, "preload_effect"), effects);
    EXPECT_TRUE(recorded(f.audio, "music").empty());  // the music waits for the start sequence
}

TEST(StartUp, PlaysTheMusicOfTheCurrentWorld) {
    struct Case {
        int stored_stage;
        int final_boss_clear;
        const char* music;
    };
    const Case cases[] = {
        {11, 0, "bgm1.ogg"},
        {34, 0, "bgm3.ogg"},
        {75, 0, "bgm7.ogg"},
        {75, 1, "bgm1.ogg"},  // after the final boss the hero is back on stage 11
    };
    // Each case needs its own fixture, since the stage and the boss flag must be in the store
    // before launch. In the first three rows the tens digit of the stage matches the track number:
    // 34 plays bgm3.
    for (const Case& c : cases) {
        SceneFixture f;
        f.store.set_int("player_stage", c.stored_stage);
        f.store.set_int("stage_75_boss_clear", c.final_boss_clear);
        f.start_game();
        EXPECT_EQ(f.audio.current_music(), c.music) << c.stored_stage;
        ASSERT_FALSE(f.audio.events().empty());
        // The last music event decides the result; a recorded value of 1 stands for a looping
        // track.
        bool looping = false;
        for (const auto& e : f.audio.events())
            if (e.what == "music") looping = e.value == 1.0f;
        EXPECT_TRUE(looping);
    }
}

TEST(StartUp, NamesTheGameToTheReviewPrompt) {
    SceneFixture f;
    f.start_game();
    bool titled = false, initialised = false;
    for (const auto& call : f.platform.calls()) {
        if (call.what == "review_title") titled = call.arg == "Skorrath";
        // Copying titled instead of setting true checks the order: an init call that comes before
        // the title leaves initialised false.
        if (call.what == "review_init") initialised = titled;  // after the title
    }
    EXPECT_TRUE(titled);
    EXPECT_TRUE(initialised);
}

TEST(StartUp, AppliesTheStoredSoundSwitches) {
    struct Case {
        bool music, effects;
        float music_volume, effects_volume;
    };
    const Case cases[] = {
        {true, true, 1.0f, 0.3f}, {false, false, 0.0f, 0.0f}, {true, false, 1.0f, 0.0f}};
    // Launching is enough, because the volumes are applied before the start sequence. Effects play
    // at 0.3 when switched on, while music plays at full volume.
    for (const Case& c : cases) {
        SceneFixture f;
        f.store.set_bool("bgmsound_controll", c.music);
        f.store.set_bool("sfxsound_controll", c.effects);
        f.launch();
        EXPECT_FLOAT_EQ(f.audio.music_volume(), c.music_volume);
        EXPECT_FLOAT_EQ(f.audio.effects_volume(), c.effects_volume);
    }
}

TEST(StartUp, SetsTheTransientFlagsAndReadsTheTutorialCounters) {
    SceneFixture f;
    f.store.set_int("t1_defeat_monster_count", 3);
    f.store.set_int("t3_defeat_monster_count", 2);
    f.store.set_int("t4_defeat_monster_count", 1);
    f.store.set_int("player_level", 5);
    // Both statics are dirtied after the fixture has cleared them, so the zero and the false
    // expected below can only come from the launch.
    HelloWorld::touchcount = 4;
    HelloWorld::on_background = true;
    f.launch();
    const HelloWorld& s = f.scene();
    EXPECT_EQ(s.tutorial.t1_kills, 3);
    EXPECT_EQ(s.tutorial.t3_kills, 2);
    EXPECT_EQ(s.tutorial.t4_kills, 1);
    EXPECT_EQ(HelloWorld::touchcount, 0);
    EXPECT_FALSE(HelloWorld::on_background);
    EXPECT_TRUE(s.flags.input_enabled);
    EXPECT_FALSE(s.flags.popup_open);
    EXPECT_TRUE(s.flags.player_down);
    EXPECT_TRUE(s.flags.awaiting_first_tap);
    EXPECT_FALSE(s.flags.monster_attack_able);
    EXPECT_TRUE(s.flags.tap_accepting);
    EXPECT_FALSE(s.flags.tap_locked);
    EXPECT_TRUE(s.flags.stats_tab_open);
    EXPECT_EQ(s.flags.pending_purchase, 0);
    EXPECT_FALSE(s.video.ad_playing);
}

TEST(StartUp, FirstMonsterIsLoadedForTheCurrentStage) {
    SceneFixture f;
    f.store.set_int("player_stage", 12);
    f.start_game();
    // Stage 12's boss has not fallen, so it is the boss that comes.
    EXPECT_EQ(f.scene().monster.monster_kind, 0);
    // Without this check the next one would also pass for a monster that was never loaded, with
    // both values at 0.
    EXPECT_GT(f.scene().monster.monster_max_hp, 0);
    EXPECT_EQ(f.scene().monster.monster_hp, f.scene().monster.monster_max_hp);
    EXPECT_TRUE(f.scene().video.ad_offer_allowed);
}

TEST(StartUp, TutorialArrowBouncesBetweenItsTwoHeights) {
    SceneFixture f;
    f.launch();
    eng::Node* arrow = f.scene().child_by_tag(-100);
    ASSERT_NE(arrow, nullptr);
    const float x = f.visible_size().width * 0.5f;
    EXPECT_EQ(arrow->position(), (eng::Vec2{x, 293}));
    // The arrow climbs from 293 to 382 in half a second and returns in the next half. A quarter
    // second into the second round it is midway, at 337.5, where the check allows a whole unit
    // because it is caught in motion.
    f.step(0.5);
    EXPECT_NEAR(arrow->position().y, 382, 1e-3);
    f.step(0.5);
    EXPECT_NEAR(arrow->position().y, 293, 1e-3);
    f.step(0.25);
    EXPECT_NEAR(arrow->position().y, (382 + 293) / 2.0, 1.0);
    EXPECT_FLOAT_EQ(arrow->position().x, x);
}

TEST(GameState, BlinksTheFlaggedButtonsEverySecond) {
    struct Case {
        bool map, amulet;
    };
    for (const Case c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        SceneFixture f;
        f.store.set_int("player_level", 5);
        f.store.set_int("stage_12_boss_clear", 1);  // the tutorial shows the amulet button
        f.start_game();
        HelloWorld& s = f.scene();
        // The flags are set after the start sequence and before the timer's first tick, which
        // falls within the one-second step below. The row with both flags off shows that the tick
        // leaves unflagged buttons alone.
        s.flags.map_button_blink = c.map;
        s.flags.amulet_button_blink = c.amulet;
        f.step(1.0);
        EXPECT_EQ(s.screen.map_button->running_action_count() > 0, c.map);
        EXPECT_EQ(s.screen.amulet_button->running_action_count() > 0, c.amulet);
        f.step(0.5);  // one blink of half a second, and the button shows again
        EXPECT_TRUE(s.screen.map_button->visible());
        EXPECT_TRUE(s.screen.amulet_button->visible());
    }
}

TEST(GameState, BlinkEndTimersClearTheFlags) {
    SceneFixture f;
    f.start_game();
    HelloWorld& s = f.scene();
    s.flags.map_button_blink = s.flags.amulet_button_blink = true;
    // The end callbacks are scheduled by hand with different delays, so at six seconds one flag is
    // already cleared while the other still stands.
    s.timers.schedule_once(
        "m_button_blink_end", [&s](float dt) { s.m_button_blink_end(dt); }, 6.0f);
    s.timers.schedule_once(
        "a_button_blink_end", [&s](float dt) { s.a_button_blink_end(dt); }, 7.0f);
    f.step(6.0);
    EXPECT_FALSE(s.flags.map_button_blink);
    EXPECT_TRUE(s.flags.amulet_button_blink);
    f.step(1.0);
    EXPECT_FALSE(s.flags.amulet_button_blink);
}

TEST(GameState, NoticesCountersChangedWithoutBeingSaved) {
    SceneFixture f;
    f.start_game();
    HelloWorld& s = f.scene();
    f.step(2.0);
    EXPECT_FALSE(s.shell.tamper_detected);

    // Changing the counter and saving it belong together: the timer takes a value that differs
    // from the last saved one as tampering. Both steps happen before the next tick, so this gain
    // goes unreported.
    s.player.gold += 1000;  // a legitimate gain is saved
    s.saves.save_gold(s.player.gold);
    s.player.crystals += 5;
    s.saves.save_int("player_garbage", s.player.crystals);
    f.step(1.0);
    EXPECT_FALSE(s.shell.tamper_detected);
    EXPECT_EQ(f.store.get_string("s_player_cola", ""), "1000");
    EXPECT_FALSE(f.store.has_unflushed_writes());

    // No save follows this assignment, so the next tick finds 99999 in memory against a smaller
    // saved amount.
    s.player.crystals = 99999;  // edited behind the game's back
    f.step(1.0);
    EXPECT_TRUE(s.shell.tamper_detected);
    EXPECT_EQ(s.player.crystals, 99999);  // reported, not undone
}

TEST(AppClose, EndsTheFrameLoop) {
    SceneFixture f;
    f.start_game();
    EXPECT_FALSE(f.director.end_requested());
    // The request shows up as soon as the callback returns; no further frame is needed.
    f.scene().app_close_callback();
    EXPECT_TRUE(f.director.end_requested());
}

}  // namespace
}  // namespace skr
