/*
 * Feeds touches and keys to an InputDispatcher over a small node tree and compares the log of
 * callbacks with the expected order. A touch that goes down is offered to listeners from the
 * topmost node on until one claims it; that node then gets the moves and the end or cancel. Some
 * tests take nodes away before or during delivery, when the dispatcher must neither call nor keep
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/input/input_dispatcher.h"
#include "engine_fixture.h"

namespace eng {
namespace {

using testing::EngineTest;

class InputDispatch : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The dispatcher gets a plain pointer; root is declared before input and so outlives it.
        input.set_root(root.get());
    }
    // A listener that logs its phases and claims touches when `claims` says so.
    Node* listening(Node* parent, const std::string& name, int z, bool claims) {
        auto n = Node::create();
        n->set_name(name);
        TouchListener l;
        // The name and the answer are captured by value because the listener lives on after this
        // call returns.
        l.on_began = [this, name, claims](const Touch&) {
            log.push_back(name + ":began");
            return claims;
        };
        l.on_moved = [this, name](const Touch&) { log.push_back(name + ":moved"); };
        l.on_ended = [this, name](const Touch&) { log.push_back(name + ":ended"); };
        l.on_cancelled = [this, name](const Touch&) { log.push_back(name + ":cancelled"); };
        n->set_touch_listener(std::move(l));
        return parent->add_child(n, z);
    }
    NodePtr root = Node::create();
    InputDispatcher input;
    std::vector<std::string> log;
};

TEST_F(InputDispatch, OfferedTopmostFirstInReverseDrawingOrder) {
    Node* a = listening(root.get(), "a", 0, false);
    listening(a, "a.child", 0, false);
    listening(a, "a.below", -1, false);
    listening(root.get(), "b", 0, false);
    listening(root.get(), "back", -5, false);
    // Drawing goes back, a.below, a, a.child, b, and the offer runs the other way. Nobody claims,
    // so all five are asked and the touch has no owner.
    input.touch_down({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"b:began", "a.child:began", "a:began", "a.below:began",
                                             "back:began"}));
    EXPECT_EQ(input.touch_owner(), nullptr);
}

TEST_F(InputDispatch, FirstClaimSwallowsAndAloneGetsTheRest) {
    listening(root.get(), "low", 0, true);
    listening(root.get(), "high", 1, true);
    // The low listener would claim too, but high is asked first and its claim ends the offer.
    input.touch_down({1, 1});
    input.touch_move({2, 2});
    input.touch_up({3, 3});
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "high:moved", "high:ended"}));
    log.clear();
    input.touch_down({1, 1});
    input.touch_cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"high:began", "high:cancelled"}));
}

TEST_F(InputDispatch, HiddenSubtreesTakeNoPart) {
    Node* box = root->add_child(Node::create());
    listening(box, "inside", 0, true);
    listening(root.get(), "under", -1, true);
    box->set_visible(false);
    // The box lies above the other node, so its inner listener would have claimed the touch were
    // the box not hidden.
    input.touch_down({1, 1});
    EXPECT_EQ(log, std::vector<std::string>{"under:began"});
}

TEST_F(InputDispatch, OwnerThatLeavesTheTreeIsForgotten) {
    Node* owner = listening(root.get(), "owner", 0, true);
    input.touch_down({1, 1});
    EXPECT_EQ(input.touch_owner(), owner);
    root->remove_child(owner);  // destroyed here: nothing else holds it
    EXPECT_EQ(input.touch_owner(), nullptr);
    // With the owner destroyed, the rest of the touch must go nowhere.
    input.touch_move({2, 2});
    input.touch_up({2, 2});
    EXPECT_EQ(log, std::vector<std::string>{"owner:began"});
}

TEST_F(InputDispatch, ListenerMayRemoveItsNodeWhileHandlingTheTouch) {
    auto n = Node::create();
    std::weak_ptr<Node> watch = n;
    TouchListener l;
    l.on_began = [](const Touch&) { return true; };
    // Captures a raw pointer, because a shared one would have the node's own listener keep the
    // node alive.
    l.on_ended = [&, raw = n.get()](const Touch&) {
        raw->remove_from_parent();
        raw->clear_touch_listener();  // the running callback must survive this
        log.push_back(watch.expired() ? "gone" : "alive");
    };
    n->set_touch_listener(std::move(l));
    root->add_child(std::move(n));
    input.touch_down({1, 1});
    input.touch_up({1, 1});
    EXPECT_EQ(log, std::vector<std::string>{"alive"});
    // The tree held the only lasting reference, so the node must be gone once the touch has been
    // handled.
    EXPECT_TRUE(watch.expired());
}

TEST_F(InputDispatch, TouchCarriesItsStartLocation) {
    auto n = Node::create();
    std::vector<Touch> seen;
    TouchListener l;
    l.on_began = [&](const Touch& t) {
        seen.push_back(t);
        return true;
    };
    l.on_moved = [&](const Touch& t) { seen.push_back(t); };
    n->set_touch_listener(std::move(l));
    root->add_child(n);
    input.touch_down({10, 20});
    input.touch_move({15, 40});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].location, (Vec2{15, 40}));
    EXPECT_EQ(seen[1].start_location, (Vec2{10, 20}));
}

TEST_F(InputDispatch, KeyListenersInOrderAndForgottenWithTheirOwner) {
    auto a = Node::create();
    auto b = Node::create();
    input.add_key_listener(a.get(), [&](KeyCode k) {
        log.push_back(k == KeyCode::Back ? "a:back" : "a:other");
        input.remove_key_listeners(b.get());  // removed during the event: not called
    });
    input.add_key_listener(b.get(), [&](KeyCode) { log.push_back("b"); });
    input.key_released(KeyCode::Back);
    EXPECT_EQ(log, std::vector<std::string>{"a:back"});
    log.clear();
    // The listener of b is already removed, so destroying a leaves no one to hear the second key.
    a.reset();
    input.key_released(KeyCode::Other);
    EXPECT_TRUE(log.empty());
}

TEST_F(InputDispatch, OfferWithinASubtreeOnly) {
    Node* panel = root->add_child(Node::create());
    Node* inner = listening(panel, "inner", 0, true);
    listening(root.get(), "outside", 1, true);
    // The touch is given as location and start location. The outside listener has the higher z and
    // would win if the search left the panel.
    EXPECT_EQ(InputDispatcher::offer(*panel, {{1, 1}, {1, 1}}), inner);
    EXPECT_EQ(log, std::vector<std::string>{"inner:began"});
}

}  // namespace
}  // namespace eng
