/*
 * Plays the tap-gold bonus from the revive onward. Setup dies on the offer, watches the video and
 * waits for a monster; the tests then tap it and follow the two periods that begin with the first
 * tap: five seconds without harm and ten seconds of coins. Time moves only through play(),
 * directly or inside tap_monster(), so the durations in a test add up to its position within those
 * periods.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/sprite.h"
#include "videos/video_fixture.h"

namespace skr::testing {
namespace {

// A hero revived by a tap-gold video, standing before a monster that has appeared.
class TapGoldBonus : public ::testing::Test {
  protected:
    void SetUp() override {
        // AdColony is ready and Unity Ads is not, which fixes the service that plays the video.
        f.start(true, false);
        f.die_on_offer(Roll::tap_gold);
        f.watch_video();
        f.play(6.1 + 0.5);  // the video, the collecting pause and the monster's appearance
        // Without a revived hero and a running bonus the tests below would mean nothing, so setup
        // stops here with a fatal failure.
        ASSERT_FALSE(f.scene().flags.player_down);
        ASSERT_TRUE(f.scene().video.tap_gold_active);
        // A monster that neither falls nor fells the hero while the bonus runs.
        f.scene().monster.monster_damage = 0;
        f.scene().monster.monster_max_hp = 1000000000;
        f.audio.clear();
    }
    // A tap on the monster, which stays alive to be tapped again.
    void tap_monster() {
        // Health is refilled before the tap so that damage from earlier taps cannot add up to a
        // kill.
        f.scene().monster.monster_hp = f.scene().monster.monster_max_hp;
        f.tap(SceneFixture::center_of(*f.scene().monster_nodes.monster_sprite));
        // Each tap costs 0.1 seconds of game time, which the timings below include.
        f.play(0.1);
    }
    int coins_in_flight() { return f.count_named("tap_gold_coin"); }
    VideoFixture f;
};

TEST_F(TapGoldBonus, TheFirstTapStartsTheGraceAndBringsTheSoundBack) {
    HelloWorld& scene = f.scene();
    // The sound is still muted from the video; the first tap is what brings it back.
    EXPECT_FLOAT_EQ(f.audio.music_volume(), 0.0f);
    tap_monster();
    EXPECT_TRUE(scene.video.ad_bonus_started);
    EXPECT_TRUE(scene.video.ad_invincible);
    EXPECT_TRUE(scene.timers.is_scheduled("stop_ad_invincible"));
    EXPECT_FLOAT_EQ(f.audio.music_volume(), 1.0f);
    EXPECT_EQ(f.audio.current_music(), "bgm2.ogg");
    EXPECT_FLOAT_EQ(f.audio.effects_volume(), 0.3f);

    // Later taps neither restart the grace nor the music.
    const uint64_t started = scene.video.tap_gold_started_ms;
    f.audio.clear();
    f.play(1.0);
    tap_monster();
    // The start time must not move, or tapping on would keep extending the bonus.
    EXPECT_EQ(scene.video.tap_gold_started_ms, started);
    for (const auto& e : f.audio.events()) EXPECT_NE(e.what, "music") << e.file;
}

TEST_F(TapGoldBonus, TheGraceEndsFiveSecondsAfterTheFirstTap) {
    const struct {
        const char* name;
        bool by_timer;
    } cases[] = {{"timer", true}, {"later tap", false}};
    for (const auto& c : cases) {
        VideoFixture& fx = f;
        HelloWorld& scene = fx.scene();
        // Both cases share one game, so the grace is put back to its state before the first tap.
        scene.video.ad_invincible = true;
        scene.video.ad_bonus_started = false;
        tap_monster();
        // With the timer gone, nothing but a later tap can end the grace, which tests the second
        // way out by itself.
        if (!c.by_timer) scene.timers.unschedule("stop_ad_invincible");
        // 0.1 + 4.8 = 4.9 seconds since the tap, just inside the five; the next 0.2 makes 5.1,
        // just past them.
        fx.play(4.8);
        EXPECT_TRUE(scene.video.ad_invincible) << c.name;
        fx.play(0.2);
        if (!c.by_timer) {
            EXPECT_TRUE(scene.video.ad_invincible) << c.name;
            tap_monster();
        }
        EXPECT_FALSE(scene.video.ad_invincible) << c.name;
    }
}

TEST_F(TapGoldBonus, TapsThrowCoinsForTenSecondsFromTheFirstTap) {
    HelloWorld& scene = f.scene();
    const uint64_t coin_gold = scene.video.ad_offer_gold;
    ASSERT_GT(coin_gold, 0u);
    tap_monster();
    EXPECT_EQ(coins_in_flight(), 1);
    // 0.1 + 9.7 = 9.8 seconds after the first tap, so the second one still falls within the ten.
    f.play(9.7);
    tap_monster();
    EXPECT_TRUE(scene.video.tap_gold_active);
    EXPECT_GE(coins_in_flight(), 1);
    // The clock now stands at 0.1 + 9.7 + 0.1 + 1.5 = 11.4 seconds, past the window.
    f.play(1.5);
    const uint64_t gold = scene.player.gold;
    tap_monster();
    EXPECT_FALSE(scene.video.tap_gold_active);
    EXPECT_EQ(coins_in_flight(), 0);
    // Leaves time for a coin thrown by mistake to land and be paid before gold is compared.
    f.play(2.0);
    EXPECT_EQ(scene.player.gold, gold) << "a tap after the window pays nothing";
}

}  // namespace
}  // namespace skr::testing
