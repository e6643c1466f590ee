/*
 * Follows a revive video from the tap on the offer to its outcome, on both video services. A test
 * chooses which services are ready, lets the hero die on a chosen bonus, sets how the video will
 * end, and plays time past the video and the pause after it. It then checks the revive, the bonus,
 * the sound and the stored turn of the services. Crystals and chest gold take a further step,
 * since the hero stays down until their notice is confirmed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/label.h"
#include "game/format/gold_format.h"
#include "game/tables/value_return.h"
#include "videos/video_fixture.h"

namespace skr::testing {
namespace {

constexpr double kVideoSeconds = 5.0;  // the stand-in video's length
constexpr double kCollect = 1.0;       // the pause after a video before its outcome is collected

// Lets one test body run against either service.
struct ServiceCase {
    const char* name;
    bool adcolony;  // AdColony ready (else only Unity Ads)
};
constexpr ServiceCase kServices[] = {{"adcolony", true}, {"unity", false}};

TEST(VideoOffer, WatchingStopsTheCountdownMutesAndClearsTheOffer) {
    for (const ServiceCase& s : kServices) {
        VideoFixture f;
        // Exactly one service is ready, so the one that must show the video is known in advance.
        f.start(s.adcolony, !s.adcolony);
        f.die_on_offer(Roll::tap_gold);
        HelloWorld& scene = f.scene();
        // A static member, set to a nonzero value so that the 0 expected below has to come from
        // watching the video.
        HelloWorld::touchcount = 2;
        // Taken before the video starts, to prove later that the countdown did not move.
        const int seconds_left = scene.death_screen.revive.revive_seconds;

        f.watch_video();
        EXPECT_TRUE(scene.video.ad_playing) << s.name;
        EXPECT_EQ(HelloWorld::hide_succeed, 1) << s.name;
        EXPECT_EQ(HelloWorld::touchcount, 0) << s.name;
        EXPECT_FLOAT_EQ(f.audio.music_volume(), 0.0f) << s.name;
        EXPECT_FLOAT_EQ(f.audio.effects_volume(), 0.0f) << s.name;
        EXPECT_EQ(f.calls(s.adcolony ? "adcolony_show" : "unity_show"), 1) << s.name;
        if (s.adcolony) {
            EXPECT_EQ(f.platform.calls().back().arg, "v4vc");
        }
        eng::Node* death_screen = f.death_screen();
        ASSERT_NE(death_screen, nullptr);
        EXPECT_EQ(death_screen->child_by_tag(kDeathPanelTag), nullptr) << s.name;
        EXPECT_EQ(death_screen->child_by_tag(kDeathCaptionTag), nullptr) << s.name;
        EXPECT_FALSE(death_screen->child_by_name("revive_count_label")->visible()) << s.name;

        // The countdown is over for good: the video's outcome alone revives.
        EXPECT_FALSE(scene.timers.is_scheduled("display_player_revive_time")) << s.name;
        // Stops at 4.5 of the 5 seconds, so the video is still running for these checks.
        f.play(kVideoSeconds - 0.5);
        EXPECT_EQ(scene.death_screen.revive.revive_seconds, seconds_left) << s.name;
        EXPECT_TRUE(scene.flags.player_down) << s.name;
        EXPECT_FALSE(scene.timers.is_scheduled("display_player_revive_time")) << s.name;
    }
}

// The outcome of a completed video, for each bonus, on each service.
TEST(VideoOffer, ACompletedVideoGrantsItsBonus) {
    const struct {
        Roll roll;
        bool revived_at_once;  // tap gold; the others wait on their reward notice
    } bonuses[] = {{Roll::crystals, false}, {Roll::chest_gold, false}, {Roll::tap_gold, true}};
    for (const ServiceCase& s : kServices) {
        for (const auto& b : bonuses) {
            VideoFixture f;
            f.start(s.adcolony, !s.adcolony);
            // Result 0 is a completed video; the test of unfinished videos uses 2 and -1.
            f.platform.set_video_result(0);
            f.die_on_offer(b.roll);
            HelloWorld& scene = f.scene();
            const std::string at =
                std::string(s.name) + " roll " + std::to_string(static_cast<int>(b.roll));
            f.watch_video();
            // 5.0 + 1.0 + 0.1 = 6.1 seconds, just after the outcome has been collected.
            f.play(kVideoSeconds + kCollect + 0.1);

            EXPECT_FALSE(scene.video.ad_offer_allowed) << at;
            EXPECT_TRUE(scene.video.ad_invincible) << at;
            EXPECT_FALSE(scene.video.ad_bonus_started) << at;
            EXPECT_EQ(f.death_screen(), nullptr) << at;
            EXPECT_EQ(scene.flags.player_down, !b.revived_at_once) << at;
            // For crystals and chest gold the video still counts as playing while the notice
            // waits; the OK handlers end that.
            EXPECT_EQ(scene.video.ad_playing, !b.revived_at_once) << at;
            EXPECT_EQ(HelloWorld::hide_succeed, 0) << at;
            // The stored turn passes to the other service: true after AdColony, false after Unity
            // Ads. The default is the opposite of the expected value, so an unwritten key fails.
            EXPECT_EQ(f.store.get_bool("ads_type_unity", !s.adcolony), s.adcolony) << at;
            EXPECT_FALSE(scene.timers.is_scheduled("check_unityads_hide")) << at;
            // Tap gold keeps the sound off until the first tap.
            if (b.revived_at_once) {
                EXPECT_TRUE(scene.video.tap_gold_active) << at;
                EXPECT_FLOAT_EQ(f.audio.music_volume(), 0.0f) << at;
            }
        }
    }
}

TEST(VideoOffer, AnUnfinishedUnityVideoRevivesWithoutBonus) {
    for (int code : {2, -1}) {
        VideoFixture f;
        f.start(false, true);
        // Turned off in the store, so the end of the test can tell restoring the saved setting
        // from simply switching all sound on.
        f.store.set_bool("sfxsound_controll", false);
        f.platform.set_video_result(code);
        f.die_on_offer(Roll::chest_gold);
        HelloWorld& scene = f.scene();
        const uint64_t gold = scene.player.gold;
        f.watch_video();
        // 5.1 seconds: the video is over, but its outcome is not collected until about 6.
        f.play(kVideoSeconds + 0.1);
        EXPECT_TRUE(scene.flags.player_down) << "the outcome waits a second";
        f.play(kCollect);

        const std::string at = "code " + std::to_string(code);
        EXPECT_FALSE(scene.flags.player_down) << at;
        EXPECT_EQ(f.death_screen(), nullptr) << at;
        EXPECT_FALSE(scene.video.ad_playing) << at;
        EXPECT_FALSE(scene.video.ad_invincible || scene.video.ad_offer_crystal ||
                     scene.video.ad_offer_chest_gold || scene.video.tap_gold_active)
            << at;
        // The offered amount is wiped too, so it cannot be paid out by a later step.
        EXPECT_EQ(scene.video.ad_offer_gold, 0u) << at;
        EXPECT_EQ(scene.player.gold, gold) << at;
        EXPECT_EQ(scene.child_by_tag(300), nullptr) << at;
        // An unfinished video uses up the service's turn just like a completed one.
        EXPECT_FALSE(f.store.get_bool("ads_type_unity", true)) << at;
        // The sound comes back by the keys: music on, effects left off.
        EXPECT_FLOAT_EQ(f.audio.music_volume(), 1.0f) << at;
        EXPECT_EQ(f.audio.current_music(), "bgm2.ogg") << at;
        EXPECT_FLOAT_EQ(f.audio.effects_volume(), 0.0f) << at;
    }
}

TEST(VideoOffer, TheServicesTakeTurnsWhenBothAreReady) {
    VideoFixture f;
    f.start(true, true);
    f.platform.set_video_result(0);
    HelloWorld& scene = f.scene();
    // AdColony goes first here because no turn has been stored before the first round.
    const char* expected[] = {"adcolony_show", "unity_show", "adcolony_show"};
    for (int round = 0; round < 3; ++round) {
        f.die_on_offer(Roll::tap_gold);
        f.watch_video();
        EXPECT_EQ(f.platform.calls().back().what, expected[round]) << round;
        f.play(kVideoSeconds + kCollect + 0.1);
        // Fatal, because the next round needs a living hero to die again.
        ASSERT_FALSE(scene.flags.player_down) << round;
        // After rounds 0 and 2, shown by AdColony, the next turn is Unity's; after round 1 it is
        // AdColony's.
        EXPECT_EQ(f.store.get_bool("ads_type_unity", false), round % 2 == 0) << round;
    }
}

TEST(VideoOffer, AFinishCallbackWithoutAVideoGrantsNothing) {
    VideoFixture f;
    f.start(true, false);
    f.die_on_offer(Roll::crystals);
    HelloWorld& scene = f.scene();
    // The callback is called directly while the offer is open but before any video was started.
    scene.rewarded_video.onAdColonyFinished();
    f.play(kCollect + 0.1);
    EXPECT_FALSE(scene.video.ad_invincible);
    EXPECT_FALSE(scene.timers.is_scheduled("ad_rewards_get"));
    // The turn must not change either, as no service has shown anything.
    EXPECT_FALSE(f.store.get_bool("ads_type_unity", false));
    EXPECT_NE(f.death_screen(), nullptr);
}

// The game may end while a video plays; the video's end must then reach nothing.
TEST(VideoOffer, AVideoEndingAfterItsSceneHasGoneTouchesNothing) {
    VideoFixture f;
    f.start(true, false);
    f.platform.set_video_result(0);
    f.die_on_offer(Roll::crystals);
    f.watch_video();
    ASSERT_EQ(f.platform.calls().back().what, "adcolony_show");
    // Removes the running scene in the middle of the video. No scene reference may be used from
    // here on.
    f.director.run_scene(nullptr);
    // The platform keeps ticking without a scene, so the video still reaches its end and fires its
    // callback.
    f.play(kVideoSeconds + kCollect + 0.1);
    // The key is written when an outcome is collected, so its absence shows that none was.
    EXPECT_FALSE(f.store.has("ads_type_unity"));
}

// The OK buttons of the crystal and chest-gold notices collect the bonus and revive.
TEST(VideoOffer, TheNoticeOkCollectsTheBonusAndRevives) {
    // Gold is held unsigned but capped at the largest signed 64-bit value.
    constexpr uint64_t kGoldMax = std::numeric_limits<int64_t>::max();
    const struct {
        // The last row starts 3 below the cap, so an offer of more than 3 must stop at the cap
        // instead of going past it.
        Roll roll;
        uint64_t gold_before;
    } cases[] = {{Roll::crystals, 500}, {Roll::chest_gold, 500}, {Roll::chest_gold, kGoldMax - 3}};
    for (const auto& c : cases) {
        VideoFixture f;
        f.start(true, false);
        f.die_on_offer(c.roll);
        HelloWorld& scene = f.scene();
        scene.player.gold = c.gold_before;
        const int crystals = scene.player.crystals;
        // Read before the video, as the amount to compare with what is paid afterwards.
        const uint64_t offer = scene.video.ad_offer_gold;
        f.watch_video();
        f.play(kVideoSeconds + kCollect + 0.1);
        // The handlers below are what revive the hero, so the hero must still be down here.
        ASSERT_TRUE(scene.flags.player_down);

        const std::string at = "gold " + std::to_string(c.gold_before);
        if (c.roll == Roll::crystals) {
            scene.rewarded_video.player_rewards_ad_crystal();
            EXPECT_EQ(scene.player.crystals, crystals + 3);
            EXPECT_EQ(f.store.get_int("player_garbage", 0), crystals + 3);
            EXPECT_FALSE(scene.video.ad_offer_crystal);
            // The shop label is checked if it exists; its absence is not a failure.
            if (auto* label = dynamic_cast<eng::Label*>(f.node("shop_crystal_label"))) {
                EXPECT_EQ(label->text(), std::to_string(crystals + 3));
            }
        } else {
            // The offer is the chest gold of stage 23, the stage set by the fixture's start().
            ASSERT_EQ(offer, ValueReturn::return_chest_box_gold(23));
            scene.rewarded_video.player_rewards_ad_gold();
            // Compares with the room left under the cap, so the result is chosen before any sum is
            // made.
            const uint64_t expected =
                c.gold_before > kGoldMax - offer ? kGoldMax : c.gold_before + offer;
            EXPECT_EQ(scene.player.gold, expected) << at;
            // The capped amount must reach the store and the counter on screen as well as the
            // player.
            EXPECT_EQ(f.store.get_string("s_player_cola", ""), std::to_string(expected)) << at;
            EXPECT_EQ(scene.hero.gold_label->text(), gold_counter_text(expected)) << at;
            EXPECT_FALSE(scene.video.ad_offer_chest_gold) << at;
        }
        EXPECT_FALSE(scene.video.ad_playing) << at;
        EXPECT_FALSE(scene.flags.player_down) << at;
        EXPECT_EQ(scene.child_by_tag(300), nullptr) << at;
        // The revive brings back the muted sound.
        EXPECT_FLOAT_EQ(f.audio.music_volume(), 1.0f) << at;
        EXPECT_FLOAT_EQ(f.audio.effects_volume(), 0.3f) << at;
    }
}

}  // namespace
}  // namespace skr::testing
