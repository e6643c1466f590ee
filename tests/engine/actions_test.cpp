/*
 * Drives actions on small node trees in steps of simulated time and checks values, callback frames
 * and running counts. A test hands actions to a node with run_action, then step() passes time to
 * root, whose update reaches the nodes below it. Callbacks record the shared frame counter, which
 * ties an event to the exact step it ran in. Later tests change the tree or the action list from
 * inside a callback, to pin down what one pass may still touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/core/node.h"
#include "engine_fixture.h"

namespace eng {
namespace {

using testing::EngineTest;
// At this step length a duration of d seconds takes 60 * d steps: 0.5 s is 30 and 0.3 s is 18.
constexpr float kFrame = 1.0f / 60.0f;

class Actions : public EngineTest {
  protected:
    // The counter goes up before the update, so a callback sees the number of the step it runs in,
    // counted from 1.
    void step(int frames, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            root->update_actions(dt);
        }
    }
    NodePtr root = Node::create();
    Node* n = root->add_child(Node::create());
    int frame = 0;
};

TEST_F(Actions, TimedActionsReachTheirEndValueOnTheLastFrame) {
    n->set_position(10, 20);
    n->run_action(act::move_to(0.5f, {110, 20}));
    // 15 steps are 0.25 s, half of the move: 10 + 100 / 2 = 60.
    step(15);
    EXPECT_NEAR(n->position().x, 60, 1e-3);
    EXPECT_TRUE(n->running_action_count() == 1);
    step(15);
    // The comparison is exact, so the last step must land on the target itself. Thirty rounded
    // sixtieths need not add up to exactly 0.5, yet the action must also be finished and gone by
    // now.
    EXPECT_EQ(n->position(), (Vec2{110, 20}));
    EXPECT_EQ(n->running_action_count(), 0u);
}

TEST_F(Actions, EndValuesOfEveryTimedFactory) {
    struct Case {
        const char* name;
        std::function<ActionPtr()> make;
        std::function<void(Node&)> check;
    };
    // Each case starts at (100, 100) with scale 4, so relative and absolute factories give
    // different results: move_by ends at (105, 93), while jump_to ends at (0, 0). Likewise
    // scale_by 0.5 gives 4 * 0.5 = 2, while scale_to ignores the 4.
    const std::vector<Case> cases = {
        {"move_by",
         [] {
             return act::move_by(0.3f, {5, -7});
         },
         [](Node& m) {
             EXPECT_EQ(m.position(), (Vec2{105, 93}));
         }},
        {"jump_by",
         [] {
             return act::jump_by(0.3f, {40, 0}, 50, 2);
         },
         [](Node& m) {
             EXPECT_EQ(m.position(), (Vec2{140, 100}));
         }},
        {"jump_to",
         [] {
             return act::jump_to(0.3f, {0, 0}, 50, 3);
         },
         [](Node& m) {
             EXPECT_EQ(m.position(), (Vec2{0, 0}));
         }},
        {"scale_to", [] { return act::scale_to(0.3f, 2, 3); },
         [](Node& m) {
             EXPECT_EQ(m.scale_x(), 2);
             EXPECT_EQ(m.scale_y(), 3);
         }},
        {"scale_by", [] { return act::scale_by(0.3f, 0.5f); },
         [](Node& m) {
             EXPECT_EQ(m.scale_x(), 2);
             EXPECT_EQ(m.scale_y(), 2);
         }},
        {"fade_out", [] { return act::fade_out(0.3f); },
         [](Node& m) { EXPECT_EQ(m.opacity(), 0); }},
        {"fade_to", [] { return act::fade_to(0.3f, 100); },
         [](Node& m) { EXPECT_EQ(m.opacity(), 100); }},
        {"tint_to",
         [] {
             return act::tint_to(0.3f, {10, 20, 30});
         },
         [](Node& m) {
             EXPECT_EQ(m.color(), (Color3{10, 20, 30}));
         }},
        {"hide", [] { return act::hide(); }, [](Node& m) { EXPECT_FALSE(m.visible()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = Node::create();
        root->add_child(m);
        m->set_position(100, 100);
        m->set_scale(4);
        m->run_action(c.make());
        // 18 steps are exactly the 0.3 s of the timed cases; the instant hide is long done by
        // then.
        step(18);
        c.check(*m);
        EXPECT_EQ(m->running_action_count(), 0u);
    }
}

TEST_F(Actions, JumpHopsAboveTheLineMidway) {
    n->set_position(0, 0);
    // With no travel, y is the hop alone, and its peak of 80 comes at half time, step 30 of 60.
    n->run_action(act::jump_by(1.0f, {0, 0}, 80, 1));
    step(30);
    EXPECT_NEAR(n->position().y, 80, 0.5);
}

TEST_F(Actions, SequenceCarriesLeftoverTimeIntoTheNextPart) {
    n->set_position(0, 0);
    n->run_action(act::seq(act::delay(0.5f), act::move_by(0.5f, {100, 0})));
    step(2, 0.3f);  // 0.6 s: 0.1 s into the move
    EXPECT_NEAR(n->position().x, 20, 1e-3);
    // 0.9 s in all, so 0.4 s into the move: 100 * 0.4 / 0.5 = 80.
    step(1, 0.3f);
    EXPECT_NEAR(n->position().x, 80, 1e-3);
    // 1.2 s is past the 1.0 s total; the surplus must not carry the node beyond 100.
    step(1, 0.3f);
    EXPECT_EQ(n->position().x, 100);
}

TEST_F(Actions, CallbacksAtTheEndOfChainedDelaysFireOnExactFrames) {
    std::vector<int> fired;
    // The delays end after 30, 30 + 15 = 45 and 45 + 60 = 105 steps. Each call takes no time and
    // must run in the step that ends its delay; a frame lost at any join would shift all later
    // numbers.
    n->run_action(act::seq(act::delay(0.5f), act::call([&] { fired.push_back(frame); }),
                           act::delay(0.25f), act::call([&] { fired.push_back(frame); }),
                           act::delay(1.0f), act::call([&] { fired.push_back(frame); })));
    step(120);
    EXPECT_EQ(fired, (std::vector<int>{30, 45, 105}));
}

TEST_F(Actions, ParallelEndsWithItsLongestPart) {
    std::vector<int> fired;
    // The delay ends at step 15 but the move at step 30, and the call may only follow the longer
    // one.
    n->run_action(act::seq(act::par(act::delay(0.25f), act::move_by(0.5f, {60, 0})),
                           act::call([&] { fired.push_back(frame); })));
    step(29);
    EXPECT_TRUE(fired.empty());
    step(1);
    EXPECT_EQ(fired, std::vector<int>{30});
    EXPECT_EQ(n->position().x, 60);
}

TEST_F(Actions, RepeatRunsItsCountAndRepeatForeverKeepsPeriod) {
    int count = 0;
    n->run_action(act::repeat(act::seq(act::delay(0.1f), act::call([&] { ++count; })), 3));
    std::vector<int> forever;
    n->run_action(act::repeat_forever(
        act::seq(act::delay(0.25f), act::call([&] { forever.push_back(frame); }))));
    // The counted repeat needs 3 * 6 = 18 steps and then leaves the list, so only the endless one
    // is still running at step 60.
    step(60);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(forever, (std::vector<int>{15, 30, 45, 60}));
    EXPECT_EQ(n->running_action_count(), 1u);
}

TEST_F(Actions, RepeatForeverOfAnInstantActionRunsOncePerStep) {
    int count = 0;
    // The inner action uses up no time, so a repeat that looped until the step's time was spent
    // would never return. One round per step is the rule.
    n->run_action(act::repeat_forever(act::call([&] { ++count; })));
    step(3);
    EXPECT_EQ(count, 3);
}

TEST_F(Actions, RepeatedMovesAddUpWithoutDrift) {
    n->set_position(0, 0);
    n->run_action(
        act::repeat_forever(act::seq(act::move_by(0.5f, {0, 10}), act::move_by(0.5f, {0, -10}))));
    // 600 steps are 10 s, or ten up-and-down rounds that each cancel out, so any error kept from
    // round to round would show in y.
    step(600);
    EXPECT_NEAR(n->position().y, 0, 1e-3);
}

TEST_F(Actions, BlinkRestoresVisibilityWhenDoneOrStopped) {
    // Both starting states are tried because the blink must put back what it found, not simply
    // show the node.
    for (bool start_visible : {true, false}) {
        n->set_visible(start_visible);
        n->run_action(act::blink(1.0f, 4));
        bool changed = false;
        // Stops one step short of the end, so that step 60 alone has to bring back the starting
        // state.
        for (int i = 0; i < 59; ++i) {
            step(1);
            changed |= n->visible() != start_visible;
        }
        EXPECT_TRUE(changed);
        step(1);
        EXPECT_EQ(n->visible(), start_visible);

        n->run_action(act::blink(1.0f, 4), 7);
        // One blink takes 15 steps, so its first half is 7.5 and step 5 falls inside it.
        step(5);  // first half of a blink: toggled
        ASSERT_NE(n->visible(), start_visible);
        n->stop_action_by_tag(7);
        EXPECT_EQ(n->visible(), start_visible);
    }
}

TEST_F(Actions, WithReducedMotionABlinkIsAStillWaitOfTheSameLength) {
    set_reduced_motion(true);
    bool called_at_frame = false;
    n->set_visible(true);
    n->run_action(act::seq(act::blink(1.0f, 4), act::call([&] { called_at_frame = frame == 60; })));
    // Switched off before the first step: the blink has to settle on the calm form when it is made
    // or started, not look the setting up as it runs.
    set_reduced_motion(false);
    bool changed = false;
    for (int i = 0; i < 60; ++i) {
        step(1);
        changed |= !n->visible();
    }
    EXPECT_FALSE(changed) << "a calmed blink must not hide the node";
    EXPECT_TRUE(called_at_frame) << "what follows the blink comes when it would have";
    EXPECT_EQ(n->running_action_count(), 0u);
}

TEST_F(Actions, TagsFindAndStopActions) {
    n->run_action(act::delay(1), 3);
    n->run_action(act::delay(1), 3);
    n->run_action(act::delay(1), 4);
    EXPECT_TRUE(n->is_action_running(3));
    // Two actions carry tag 3, and this one call must stop both while leaving tag 4 alone.
    n->stop_action_by_tag(3);
    EXPECT_FALSE(n->is_action_running(3));
    EXPECT_TRUE(n->is_action_running(4));
    step(60);
    EXPECT_FALSE(n->is_action_running(4));
}

TEST_F(Actions, CallbackMayRemoveItsOwnNode) {
    // A weak pointer, so that the test itself doesn't keep the node alive. After the steps below n
    // is dangling and must not be used.
    std::weak_ptr<Node> watch = n->shared_from_this();
    bool after = false;
    n->run_action(act::seq(act::delay(0.1f), act::call([&] { n->remove_from_parent(); }),
                           act::call([&] { after = watch.lock() != nullptr; })));
    step(10);
    EXPECT_TRUE(root->children().empty());
    EXPECT_TRUE(after);            // alive for the rest of the step
    EXPECT_TRUE(watch.expired());  // released once the pass is over
}

TEST_F(Actions, RemoveSelfAndRemovingSiblingsDuringThePass) {
    auto a = Node::create(), b = Node::create(), c = Node::create();
    root->add_child(a);
    root->add_child(b);
    root->add_child(c);
    int c_steps = 0;
    // The pass visits a before b, so b is taken out while root's children are being walked. The
    // local pointer keeps b alive, but its action must still not run.
    a->run_action(act::call([&] { root->remove_child(b.get()); }));
    b->run_action(act::call([&] { FAIL() << "removed node stepped"; }));
    c->run_action(act::repeat_forever(act::call([&] { ++c_steps; })));
    n->run_action(act::seq(act::delay(0.05f), act::remove_self()));
    step(5);
    EXPECT_EQ(root->children().size(), 2u);  // a and c
    // One count per step, even in the steps where b and n leave the list: a removal must not make
    // the walk skip c.
    EXPECT_EQ(c_steps, 5);
}

TEST_F(Actions, CallbacksMayStartAndStopActionsOnTheirNode) {
    std::vector<std::string> log;
    n->run_action(act::call([&] {
        log.push_back("first");
        n->run_action(act::call([&] { log.push_back("started"); }));
    }));
    step(1);
    EXPECT_EQ(log, std::vector<std::string>{"first"});  // the new one waits for the next pass
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "started"}));

    int moved = 0;
    n->run_action(act::repeat_forever(act::call([&] { ++moved; })), 9);
    // An action here clears the very list that is being stepped, itself included. The check below
    // allows moved to be 0 or 1, so it doesn't fix which action goes first.
    n->run_action(act::call([&] { n->stop_all_actions(); }));
    step(3);
    EXPECT_LE(moved, 1);
    EXPECT_EQ(n->running_action_count(), 0u);
}

TEST_F(Actions, RemovingANodeStopsItsSubtreesActions) {
    Node* child = n->add_child(Node::create());
    child->run_action(act::delay(5));
    n->run_action(act::delay(5));
    // Keeps n, and child through it, alive after the removal so that their counts can still be
    // read.
    NodePtr keep = n->shared_from_this();
    root->remove_child(n);
    EXPECT_EQ(keep->running_action_count(), 0u);
    EXPECT_EQ(child->running_action_count(), 0u);
}

TEST_F(Actions, CloneIsAFreshCopy) {
    auto original = act::seq(act::move_by(0.5f, {10, 0}), act::move_by(0.5f, {10, 0}));
    n->set_position(0, 0);
    // Only clones are run, so the original stays unstarted. Each clone moves its node 10 + 10 =
    // 20, and the second must not inherit progress from the first.
    n->run_action(original->clone());
    step(60);
    auto m = root->add_child(Node::create());
    m->run_action(original->clone());
    step(60);
    EXPECT_EQ(n->position().x, 20);
    EXPECT_EQ(m->position().x, 20);
    EXPECT_FLOAT_EQ(original->duration(), 1.0f);
}

}  // namespace
}  // namespace eng
