#include "engine/core/director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/sprite.h"
#include "engine/ports/null/recording_audio.h"
#include "engine_fixture.h"
#include "recording_renderer.h"

namespace eng {
namespace {

using testing::EngineTest;
using testing::RecordingRenderer;

class DirectorStep : public EngineTest {
  protected:
    Director director{make_view(640, 1136, ResolutionPolicy::ShowAll)};
    NodePtr scene = Node::create();
};

TEST_F(DirectorStep, TimersRunBeforeActionsAndActionsStartedByTimersStepAtOnce) {
    director.run_scene(scene);
    std::vector<std::string> log;
    Node* n = scene->add_child(Node::create());
    n->run_action(act::repeat_forever(act::call([&] { log.push_back("action"); })));
    director.scheduler().schedule_once(
        "t",
        [&](float) {
            log.push_back("timer");
            n->run_action(act::call([&] { log.push_back("from timer"); }));
        },
        0);
    // The null renderer makes this a step without drawing. The repeating action joined the node
    // first, so it logs before the one the timer adds.
    director.step(0.1f, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "action", "from timer"}));
}

TEST_F(DirectorStep, PausedStepsPassNoTime) {
    director.run_scene(scene);
    int fired = 0;
    director.scheduler().schedule(
        "t", [&](float) { ++fired; }, 0.5f);
    director.set_paused(true);
    // 1 s of paused steps would be enough to fire the 0.5 s timer twice.
    for (int i = 0; i < 10; ++i) director.step(0.1f, nullptr);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(director.time(), 0);
    EXPECT_EQ(director.frames(), 0u);
    director.set_paused(false);
    // Five steps make exactly one interval, so a single firing shows that the paused second wasn't
    // saved up and delivered late.
    for (int i = 0; i < 5; ++i) director.step(0.1f, nullptr);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(director.time(), 0.5, 1e-6);
}

TEST_F(DirectorStep, FeedsSimulatedTimeToTheAudioRecorder) {
    RecordingAudio audio;
    Services s;
    s.audio = &audio;
    set_services(s);
    director.run_scene(scene);
    director.scheduler().schedule_once(
        "t", [&](float) { audio.play_effect("coin.ogg"); }, 0.25f);
    // The effect is due at the end of the second step, and its recorded time must be that
    // simulated 0.25 s, not wall-clock time. Eighths are exact in binary, so the sum has no
    // rounding.
    for (int i = 0; i < 3; ++i) director.step(0.125f, nullptr);
    ASSERT_EQ(audio.effects_played(), std::vector<std::string>{"coin.ogg"});
    EXPECT_DOUBLE_EQ(audio.events().back().time, 0.25);
}

TEST_F(DirectorStep, DrawsOnlyWithADrawingRenderer) {
    director.run_scene(scene);
    scene->add_child(Sprite::create_solid({10, 10}, kWhite));
    NullRenderer none;
    director.step(0.1f, &none);
    RecordingRenderer r;
    director.step(0.1f, &r);
    EXPECT_EQ(r.frames, 1);
    EXPECT_EQ(r.ended, 1);
    // The sprite gives the only call; the plain scene node draws nothing itself.
    EXPECT_EQ(r.calls.size(), 1u);
}

TEST_F(DirectorStep, DrawOrderOpacityAndHiddenSubtrees) {
    director.run_scene(scene);
    // The red values 1 to 5 serve as labels that tell the sprites apart in the recorded calls.
    auto parent = Sprite::create_solid({100, 100}, {1, 0, 0});
    parent->set_position(200, 200);
    parent->set_opacity(128);
    auto below = Sprite::create_solid({10, 10}, {2, 0, 0});
    auto above = Sprite::create_solid({10, 10}, {3, 0, 0});
    above->set_opacity(128);
    above->set_position(50, 50);
    // Added in the opposite order to their z values, so the result shows sorting by z: -1 goes
    // before the parent itself and 1 after it.
    parent->add_child(above, 1);
    parent->add_child(below, -1);
    auto hidden = Sprite::create_solid({10, 10}, {4, 0, 0});
    hidden->set_visible(false);
    // This child is visible in its own right, yet it must be skipped with its hidden parent, which
    // leaves three calls out of five sprites.
    hidden->add_child(Sprite::create_solid({10, 10}, {5, 0, 0}));
    scene->add_child(hidden);
    scene->add_child(parent);
    RecordingRenderer r;
    director.draw(r);
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[0].color.r, 2);
    EXPECT_EQ(r.calls[1].color.r, 1);
    EXPECT_EQ(r.calls[2].color.r, 3);
    // A sprite's opacity is its own: a half-transparent dimmer keeps an opaque panel on it.
    EXPECT_NEAR(r.calls[1].opacity, 128 / 255.0, 1e-6);
    EXPECT_NEAR(r.calls[2].opacity, 128 / 255.0, 1e-6);
    // The parent's centre is at (200, 200); its child's at (50, 50) in the parent's space.
    EXPECT_EQ(r.calls[1].world, (Rect{150, 150, 100, 100}));
    // The parent's corner is at 200 - 50 = 150, so the child's centre is at 150 + 50 = 200 and its
    // corner 5 lower, at 195.
    EXPECT_EQ(r.calls[2].world, (Rect{195, 195, 10, 10}));

    // With cascading on, the parent dims its children too.
    parent->set_cascade_opacity(true);
    // A fresh recorder, so that the indexes start at 0 again.
    RecordingRenderer cascaded;
    director.draw(cascaded);
    ASSERT_EQ(cascaded.calls.size(), 3u);
    EXPECT_NEAR(cascaded.calls[2].opacity, (128 / 255.0) * (128 / 255.0), 1e-6);
}

TEST_F(DirectorStep, StatsOverlaySitsInTheBottomLeft) {
    director.run_scene(scene);
    director.set_stats_overlay(true);
    RecordingRenderer r;
    director.step(1.0f / 60, &r);
    ASSERT_FALSE(r.calls.empty());
    // The scene is empty, so every recorded call belongs to the overlay; it has to stay within the
    // left half of the 640-wide view.
    for (const auto& c : r.calls) {
        EXPECT_EQ(c.kind, "fill");
        EXPECT_EQ(c.world.x, 0);
        EXPECT_EQ(c.world.y, 0);
        EXPECT_LT(c.world.width, 320);
    }
}

TEST_F(DirectorStep, TimerMayRemoveNodesWhoseActionsRunThisFrame) {
    director.run_scene(scene);
    auto victim = Node::create();
    std::weak_ptr<Node> watch = victim;
    int stepped = 0;
    victim->run_action(act::repeat_forever(act::call([&] { ++stepped; })));
    // Moved in, so the scene holds the only owning pointer and watch can show whether anything
    // else kept the node.
    scene->add_child(std::move(victim));
    director.scheduler().schedule_once(
        "remove", [&](float) { scene->remove_all_children(); }, 0.2f);
    for (int i = 0; i < 4; ++i) director.step(0.1f, nullptr);
    // The timer fires in the second step, ahead of that step's actions, so only the first step
    // reached the node.
    EXPECT_EQ(stepped, 1);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace eng
