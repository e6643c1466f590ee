/*
 * Plays the part of the game against ScriptedServices and checks what it answers, what it logs and
 * when a video ends. The setters decide the answers, the service calls are written to calls() in
 * order, and time moves only through tick(), so no test here waits on a real clock.
 */
#include "host/headless/scripted_services.h"

#include <gtest/gtest.h>

namespace skr {
namespace {

// One frame at 60 per second; a video of 0.5 s therefore lasts 30 ticks.
constexpr double kFrame = 1.0 / 60;

TEST(ScriptedServices, ShareAnswersWhatTheScriptSaysAndWaitsOtherwise) {
    ScriptedServices s;
    EXPECT_EQ(s.share_result(), 0) << "no share started";
    EXPECT_EQ(s.display_share("text", "/tmp/screenShot.png"), 2);
    EXPECT_EQ(s.share_result(), 2);
    s.set_share_result(3);
    EXPECT_EQ(s.share_result(), 3);
    ASSERT_EQ(s.calls().size(), 1u);
    EXPECT_EQ(s.calls()[0].what, "share");
    EXPECT_EQ(s.calls()[0].arg, "text");
    EXPECT_EQ(s.calls()[0].arg2, "/tmp/screenShot.png");
}

TEST(ScriptedServices, ReadinessFollowsTheSettingsAndTheScript) {
    ServiceSettings settings;
    ScriptedServices s(settings, VideoReadiness{true, false});
    EXPECT_EQ(s.adcolony_zone_status(settings.adcolony_zone_id), 3);
    EXPECT_EQ(s.adcolony_zone_status("vz00000000000000000000"), 0) << "not our zone";
    EXPECT_FALSE(s.unity_ads_can_show());
    // Each call replaces both flags, so the second one takes the first service's readiness away
    // again while it makes the other ready.
    s.set_video_ready(/*adcolony=*/true, false);
    s.set_video_ready(/*adcolony=*/false, true);
    EXPECT_NE(s.adcolony_zone_status(settings.adcolony_zone_id), 3);
    EXPECT_TRUE(s.unity_ads_can_show());
}

TEST(ScriptedServices, UnityVideoShowsForItsLengthThenReportsTheScriptedResult) {
    ScriptedServices s({}, {}, /*video_seconds=*/0.5);
    s.set_video_result(-3);
    s.unity_ads_show();
    EXPECT_EQ(s.unity_ads_hide_result(), 1);
    EXPECT_FALSE(s.unity_ads_can_show()) << "one video at a time";
    int frames = 0;
    // The cap of 1000 frames turns a video that never ends into a failed check instead of a hang.
    while (s.unity_ads_hide_result() == 1 && frames < 1000) {
        s.tick(kFrame);
        ++frames;
    }
    EXPECT_EQ(s.unity_ads_hide_result(), -3);
    EXPECT_EQ(frames, 30);
    EXPECT_FALSE(s.video_showing());
}

TEST(ScriptedServices, AResultGivenWhileTheVideoPlaysIsTheOneReported) {
    ScriptedServices s({}, {}, /*video_seconds=*/0.1);
    s.unity_ads_show();
    // One tick is about 0.017 s of the 0.1 s video, so the result set next arrives while it still
    // plays; ten more ticks run past its end.
    s.tick(kFrame);
    s.set_video_result(4);
    for (int i = 0; i < 10; ++i) s.tick(kFrame);
    EXPECT_EQ(s.unity_ads_hide_result(), 4);
}

TEST(ScriptedServices, AdColonyEndIsReportedOnceOnALaterTick) {
    ServiceSettings settings;
    // Even a video of zero length must outlast the starting call and the first tick; the callback
    // comes on the second tick, and ten more must not repeat it.
    ScriptedServices s(settings, {}, /*video_seconds=*/0);
    int finished = 0;
    s.adcolony_show(settings.adcolony_zone_name, [&] { ++finished; });
    EXPECT_EQ(finished, 0) << "never inside the call that starts it";
    EXPECT_TRUE(s.video_showing());
    s.tick(kFrame);
    EXPECT_EQ(finished, 0);
    s.tick(kFrame);
    EXPECT_EQ(finished, 1);
    for (int i = 0; i < 10; ++i) s.tick(kFrame);
    EXPECT_EQ(finished, 1);

    s.adcolony_show("another_zone", [&] { ++finished; });
    for (int i = 0; i < 10; ++i) s.tick(kFrame);
    EXPECT_EQ(finished, 1) << "an unknown zone shows nothing";
}

TEST(ScriptedServices, ReviewAndAddressesAreLoggedInOrder) {
    ScriptedServices s;
    s.review_set_title("Skorrath");
    s.review_init();
    s.review_show();
    s.open_url("https://dev.example/");
    ASSERT_EQ(s.calls().size(), 4u);
    EXPECT_EQ(s.calls()[0].what, "review_title");
    EXPECT_EQ(s.calls()[0].arg, "Skorrath");
    EXPECT_EQ(s.calls()[2].what, "review_show");
    EXPECT_EQ(s.calls()[3].what, "open_url");
    EXPECT_EQ(s.calls()[3].arg, "https://dev.example/");
}

}  // namespace
}  // namespace skr
