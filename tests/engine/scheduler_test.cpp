/*
 * Drives Scheduler by hand with fixed time steps and checks which callbacks run, on which update,
 * and with what elapsed time. Callbacks write into local vectors or counters, and the expectations
 * read those after the updates. Named timers come in three kinds, repeating, one-shot and
 * every-frame, and advance only when update is called, so no test depends on real time. Several
 * later tests change the timer list from inside a callback, while an update is still running.
 */
#include "engine/core/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Frames (1-based) on which a timer fired.
struct Firings {
    std::vector<int> frames;
    std::vector<float> dts;
};

// The counter goes up before the update, so a callback reading it during the update sees the
// 1-based number of the current frame. It is passed by pointer because the callbacks capture the
// caller's variable.
void run(Scheduler& s, int frames, float dt, int* frame) {
    for (int i = 0; i < frames; ++i) {
        ++*frame;
        s.update(dt);
    }
}

TEST(Scheduler, RepeatingFiresOnExactFramesWithRemainderCarried) {
    struct Case {
        float interval, dt;
        int frames;
        std::vector<int> expected;
    };
    // Sixty float steps of 1/60 need not sum to exactly 1, so the first row also checks that
    // rounding does not delay a firing by a frame. In the 0.35 row three intervals fit into one
    // step, yet one firing is expected.
    const std::vector<Case> cases = {
        {1.0f, kFrame, 180, {60, 120, 180}},
        // 0.1-s steps towards 0.25: 0.3 (0.05 over), 0.5 (0 over), 0.8, 1.0
        {0.25f, 0.1f, 10, {3, 5, 8, 10}},
        // Steps longer than the interval still fire once a frame.
        {0.1f, 0.35f, 3, {1, 2, 3}},
        {0.0f, 0.5f, 3, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        Scheduler s;
        Firings f;
        int frame = 0;
        s.schedule(
            "t", [&](float) { f.frames.push_back(frame); }, c.interval);
        run(s, c.frames, c.dt, &frame);
        EXPECT_EQ(f.frames, c.expected) << "interval " << c.interval << " dt " << c.dt;
    }
}

// The argument is the real time since the last firing, not the interval: three steps of 0.1 give
// 0.3, then two more give 0.2, although 0.05 was carried over.
TEST(Scheduler, CallbackReceivesTimeSinceItsLastFiring) {
    Scheduler s;
    std::vector<float> got;
    s.schedule(
        "t", [&](float dt) { got.push_back(dt); }, 0.25f);
    int frame = 0;
    run(s, 5, 0.1f, &frame);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0], 0.3f, 1e-6);
    EXPECT_NEAR(got[1], 0.2f, 1e-6);
}

TEST(Scheduler, OneShotFiresOnceThenIsGone) {
    Scheduler s;
    Firings f;
    int frame = 0;
    s.schedule_once(
        "once",
        [&](float dt) {
            f.frames.push_back(frame);
            f.dts.push_back(dt);
        },
        3.0f);
    // 400 frames run past frame 360, where a repeating 3 s timer would fire a second time.
    run(s, 400, kFrame, &frame);
    EXPECT_EQ(f.frames, std::vector<int>{180});
    EXPECT_NEAR(f.dts[0], 3.0f, 1e-4);
    EXPECT_FALSE(s.is_scheduled("once"));
}

TEST(Scheduler, EveryFrameTimerGetsEachStep) {
    Scheduler s;
    std::vector<float> dts;
    s.schedule_every_frame("f", [&](float dt) { dts.push_back(dt); });
    s.update(0.1f);
    s.update(0.2f);
    EXPECT_EQ(dts, (std::vector<float>{0.1f, 0.2f}));
}

TEST(Scheduler, ReschedulingReplacesIntervalAndKeepsElapsed) {
    Scheduler s;
    std::vector<std::string> log;
    s.schedule(
        "t", [&](float) { log.push_back("old"); }, 1.0f);
    s.update(0.6f);
    // The same name replaces the timer instead of adding one. The 0.6 s already counted go towards
    // the new 0.8 s, so two more steps of 0.1 are enough.
    s.schedule(
        "t", [&](float) { log.push_back("new"); }, 0.8f);
    ASSERT_EQ(s.timers().size(), 1u);
    EXPECT_EQ(s.timers()[0].interval, 0.8f);
    EXPECT_NEAR(s.timers()[0].elapsed, 0.6f, 1e-6);
    s.update(0.1f);
    EXPECT_TRUE(log.empty());
    s.update(0.1f);  // 0.8 reached
    EXPECT_EQ(log, std::vector<std::string>{"new"});
}

TEST(Scheduler, UnschedulingUnknownNameDoesNothing) {
    Scheduler s;
    int fired = 0;
    s.schedule(
        "a", [&](float) { ++fired; }, 0.5f);
    s.unschedule("b");
    s.update(0.5f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(s.is_scheduled("a"));
}

TEST(Scheduler, CallbacksMayUnscheduleThemselvesAndOthers) {
    Scheduler s;
    int a = 0, b = 0;
    // Both timers are due in the same update and a was scheduled first, so a has to take b off
    // before b's turn comes. The second update shows that neither returns.
    s.schedule(
        "a",
        [&](float) {
            ++a;
            s.unschedule("a");
            s.unschedule("b");
        },
        0.1f);
    s.schedule(
        "b", [&](float) { ++b; }, 0.1f);
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(s.timers().empty());
}

TEST(Scheduler, TimerScheduledInACallbackStartsCountingNextUpdate) {
    Scheduler s;
    std::vector<std::string> log;
    s.schedule_once(
        "first",
        [&](float) {
            log.push_back("first");
            // Neither new timer may run in the update that created it. Over the next two updates
            // late runs twice, and first reaches its 0.2 s in the second, after late because it
            // was scheduled later.
            s.schedule_every_frame("late", [&](float) { log.push_back("late"); });
            // A one-shot may schedule itself again from its own callback.
            s.schedule_once(
                "first", [&](float) { log.push_back("again"); }, 0.2f);
        },
        0.1f);
    s.update(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late", "late", "again"}));
}

TEST(Scheduler, RepeatingTimerMayChangeItsOwnInterval) {
    Scheduler s;
    int frame = 0;
    std::vector<int> fired;
    // Typed as std::function because the lambda names cb in its own initialiser, which auto would
    // not allow. It fires on frame 2, switches to 0.5 s, or five steps of 0.1, and so fires again
    // on 7 and 12.
    std::function<void(float)> cb = [&](float) {
        fired.push_back(frame);
        s.schedule("t", cb, 0.5f);
    };
    s.schedule("t", cb, 0.2f);
    run(s, 12, 0.1f, &frame);
    EXPECT_EQ(fired, (std::vector<int>{2, 7, 12}));
}

TEST(Scheduler, TimersListInSchedulingOrderAndUnscheduleAll) {
    Scheduler s;
    s.schedule(
        "b", [](float) {}, 1);
    s.schedule_once(
        "a", [](float) {}, 2);
    s.schedule_every_frame("c", [](float) {});
    const auto t = s.timers();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].name, "b");
    EXPECT_EQ(t[1].kind, Scheduler::Kind::OneShot);
    EXPECT_EQ(t[2].kind, Scheduler::Kind::EveryFrame);
    int fired = 0;
    // With interval 0, x is due in the single update below, as is b with interval 1. The list is
    // thus emptied while an update is busy firing timers.
    s.schedule(
        "x",
        [&](float) {
            ++fired;
            s.unschedule_all();
        },
        0);
    s.update(1);
    EXPECT_TRUE(s.timers().empty());
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace eng
