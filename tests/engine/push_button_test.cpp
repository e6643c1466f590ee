/*
 * Follows a push button through presses, moves, releases and cancels sent by an input dispatcher.
 * The fixture's listener stores each phase together with what `ended_inside` said at that moment,
 * in two lists that grow in step. A test plays a touch and compares the lists, which also shows
 * phases that came too often or not at all.
 */
#include "engine/ui/push_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_dispatcher.h"
#include "engine_fixture.h"

namespace eng {
namespace {

using testing::EngineTest;

class PushButtonTouch : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        input.set_root(root.get());
        button = PushButton::create("b.png");
        button->set_content_size({80, 80});
        button->set_position(100, 100);  // spans 60..140
        button->add_touch_event_listener([this](PushButton* b, TouchPhase p) {
            phases.push_back(p);
            // Read inside the callback, because the answer belongs to this moment and the next
            // touch changes it.
            inside.push_back(b->ended_inside());
        });
        root->add_child(button);
    }
    NodePtr root = Node::create();
    InputDispatcher input;
    std::shared_ptr<PushButton> button;
    std::vector<TouchPhase> phases;
    std::vector<bool> inside;
};

TEST_F(PushButtonTouch, ReportsEveryPhaseAndWhereItEnded) {
    input.touch_down({100, 100});
    EXPECT_TRUE(button->highlighted());
    // The touch has left the button but stays with it, so the move and the end are still reported.
    input.touch_move({200, 100});
    EXPECT_FALSE(button->highlighted());
    input.touch_up({200, 100});
    input.touch_down({70, 130});
    // The point (139, 61) is just within 60..140, so this touch ends inside, unlike the first one
    // at x = 200.
    input.touch_up({139, 61});
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                       TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_EQ(inside, (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(PushButtonTouch, SwallowsSoNothingBelowSeesTheTouch) {
    int below = 0;
    TouchListener l;
    // Returning true claims the touch. The counter goes up only when the root is really offered
    // one.
    l.on_began = [&](const Touch&) { return ++below, true; };
    root->set_touch_listener(std::move(l));
    input.touch_down({100, 100});
    input.touch_up({100, 100});
    EXPECT_EQ(below, 0);
    input.touch_down({10, 10});  // off the button: falls through
    EXPECT_EQ(below, 1);
}

TEST_F(PushButtonTouch, DisabledOrHiddenButtonsIgnoreTouches) {
    button->set_enabled(false);
    input.touch_down({100, 100});
    input.touch_up({100, 100});
    button->set_enabled(true);
    button->set_visible(false);
    input.touch_down({100, 100});
    input.touch_up({100, 100});
    // One check covers both tries: neither the disabled nor the hidden button may report even a
    // first phase.
    EXPECT_TRUE(phases.empty());
}

TEST_F(PushButtonTouch, CancelEndsTheTouchOnce) {
    input.touch_down({100, 100});
    button->cancel_touch();
    // The second cancel finds no touch to end and reports nothing, and the release after it gives
    // no `Ended` either.
    button->cancel_touch();
    input.touch_up({100, 100});
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Cancelled}));
    EXPECT_FALSE(button->ended_inside());
}

}  // namespace
}  // namespace eng
