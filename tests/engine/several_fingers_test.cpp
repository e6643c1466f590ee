// Several fingers at once: each is offered on its own, belongs to what claimed it, and ends there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/input/input_dispatcher.h"
#include "engine_fixture.h"

namespace eng {
namespace {

using testing::EngineTest;

// Fixture with one root, one dispatcher and a shared log. Each area writes to the same log, so its
// order shows how the events of different fingers interleave.
class SeveralFingers : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        input.set_root(root.get());
    }
    // A listener over x in [x0, x1) that logs "name:phase:finger".
    Node* area(const std::string& name, float x0, float x1) {
        auto n = Node::create();
        TouchListener l;
        // The name is copied into the lambda because the listener runs long after area has
        // returned. The log is reached through this, so the fixture has to outlive the listeners.
        auto note = [this, name](const char* phase, const Touch& t) {
            log.push_back(name + ":" + phase + ":" + std::to_string(t.id));
        };
        l.on_began = [note, x0, x1](const Touch& t) {
            // Returning false leaves the finger unclaimed, so another area can take it. The range
            // is half open, so x = 100 belongs to right and not to left as well.
            if (t.location.x < x0 || t.location.x >= x1) return false;
            note("began", t);
            return true;
        };
        l.on_moved = [note](const Touch& t) { note("moved", t); };
        l.on_ended = [note](const Touch& t) { note("ended", t); };
        l.on_cancelled = [note](const Touch& t) { note("cancelled", t); };
        n->set_touch_listener(std::move(l));
        // The tree keeps the node alive; the returned pointer is only for comparing with
        // touch_owner.
        return root->add_child(n);
    }
    NodePtr root = Node::create();
    InputDispatcher input;
    std::vector<std::string> log;
};

TEST_F(SeveralFingers, EachFingerGoesToWhatClaimedItAndEndsThereInAnyOrder) {
    Node* left = area("left", 0, 100);
    Node* right = area("right", 100, 200);
    input.touch_down({10, 0}, 0);
    input.touch_down({150, 0}, 1);
    EXPECT_EQ(input.touch_owner(0), left);
    EXPECT_EQ(input.touch_owner(1), right);
    // Finger 1 moves and finger 0 lifts in between, so an event sent to the wrong owner would show
    // in the log.
    input.touch_move({160, 0}, 1);
    input.touch_up({10, 0}, 0);  // the first finger lifts first
    EXPECT_FALSE(input.finger_down(0));
    EXPECT_TRUE(input.finger_down(1));
    input.touch_up({160, 0}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"left:began:0", "right:began:1", "right:moved:1",
                                             "left:ended:0", "right:ended:1"}));
}

TEST_F(SeveralFingers, ADownOnAFingerStillDownCancelsOnlyThatFinger) {
    area("left", 0, 100);
    area("right", 100, 200);
    input.touch_down({10, 0}, 0);
    input.touch_down({150, 0}, 1);
    // The dispatcher has seen no up for finger 0, so the old touch is closed with a cancel before
    // the new one begins. Finger 1 sees neither event.
    input.touch_down({20, 0}, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"left:began:0", "right:began:1", "left:cancelled:0",
                                             "left:began:0"}));
    log.clear();
    input.touch_cancel();  // every finger, as going to the background does
    // Finger 1 is cancelled first: finger 0 went down again after it and is now the later of the
    // two.
    EXPECT_EQ(log, (std::vector<std::string>{"right:cancelled:1", "left:cancelled:0"}));
    EXPECT_FALSE(input.finger_down(0));
    EXPECT_FALSE(input.finger_down(1));
}

TEST_F(SeveralFingers, MovesAndUpsOfAFingerThatIsNotDownReachNobody) {
    area("left", 0, 100);
    input.touch_down({10, 0}, 0);
    // Fingers 2 and 3 never went down. Their events must not fall through to finger 0, which is
    // held in the same area.
    input.touch_move({12, 0}, 2);
    input.touch_up({12, 0}, 2);
    input.touch_cancel(3);
    EXPECT_EQ(log, std::vector<std::string>{"left:began:0"});
    EXPECT_TRUE(input.finger_down(0));
}

}  // namespace
}  // namespace eng
