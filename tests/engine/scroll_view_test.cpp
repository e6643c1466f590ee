/*
 * Sends touches through an InputDispatcher into a small node tree and checks how a ScrollView
 * shares them with the buttons and menus inside it. A touch first goes to the child under it; once
 * the finger has moved far enough, the view takes it over, cancels the child and scrolls. Other
 * tests cover the limits of the offset, pausing, resizing and clipping. World y grows upwards, so
 * raising the finger raises the content and increases the offset.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/sprite.h"
#include "engine/input/input_dispatcher.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine_fixture.h"
#include "recording_renderer.h"

namespace eng {
namespace {

using testing::EngineTest;

// A 400 x 300 view at (100, 100) onto 1000 units of content; a button near the content's top.
class ScrollTouch : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        input.set_root(root.get());
        view = ScrollView::create({400, 300}, {400, 1000});
        view->set_position(100, 100);
        root->add_child(view);
        button = PushButton::create("row.png");
        button->set_content_size({200, 60});
        // The container starts at y 300 - 1000 = -700, so the button's world y is 100 - 700 + 950
        // = 350, and its world x is 100 + 200 = 300.
        button->set_position(200, 950);  // world (300, 350) while the offset is 0
        button->add_touch_event_listener(
            [this](PushButton*, TouchPhase p) { phases.push_back(p); });
        view->container()->add_child(button);
    }
    // Runs half a second of actions in 30 steps, long enough for the spring-back to finish.
    void settle() {
        for (int i = 0; i < 30; ++i) root->update_actions(1.0f / 60);
    }
    NodePtr root = Node::create();
    InputDispatcher input;
    std::shared_ptr<ScrollView> view;
    std::shared_ptr<PushButton> button;
    std::vector<TouchPhase> phases;
};

TEST_F(ScrollTouch, ContentTopStartsAtTheViewTop) {
    EXPECT_EQ(view->scroll_offset(), 0);
    EXPECT_EQ(view->container()->position().y, 300 - 1000);
    EXPECT_TRUE(button->hit_test({300, 350}));
}

// The finger moves 5 across and 6 up, under the take-over distance, so the button keeps the touch
// to its end and the content stays still.
TEST_F(ScrollTouch, SmallMovesStayWithTheButton) {
    input.touch_down({300, 350});
    input.touch_move({305, 356});
    input.touch_up({305, 356});
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_TRUE(button->ended_inside());
    EXPECT_EQ(view->scroll_offset(), 0);
}

TEST_F(ScrollTouch, DragTakesTheTouchOverFromTheButton) {
    input.touch_down({300, 350});
    input.touch_move({300, 355});
    input.touch_move({300, 450});  // 100 up: past the take-over distance
    input.touch_move({300, 500});
    input.touch_up({300, 500});
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved,
                                               TouchPhase::Cancelled}));
    // The offset is measured from where the finger went down, 500 - 350 = 150, so the distance
    // covered before the take-over is not lost.
    EXPECT_FLOAT_EQ(view->scroll_offset(), 150);
    EXPECT_EQ(input.touch_owner(), nullptr);
}

TEST_F(ScrollTouch, DraggingEmptyContentScrolls) {
    input.touch_down({150, 150});
    input.touch_move({150, 250});
    input.touch_up({150, 250});
    EXPECT_FLOAT_EQ(view->scroll_offset(), 100);
    EXPECT_TRUE(phases.empty());
}

TEST_F(ScrollTouch, PausedViewNeitherScrollsNorPassesTouchesIn) {
    view->set_paused(true);
    input.touch_down({300, 350});
    input.touch_move({300, 500});
    input.touch_up({300, 500});
    EXPECT_TRUE(phases.empty());
    EXPECT_EQ(view->scroll_offset(), 0);
    // The same press works again once the view is resumed, giving Began and Ended, so the silence
    // above came from the pause and not from a missed button.
    view->set_paused(false);
    input.touch_down({300, 350});
    input.touch_up({300, 350});
    EXPECT_EQ(phases.size(), 2u);
}

TEST_F(ScrollTouch, PausingMidDragFreezesTheContent) {
    input.touch_down({150, 150});
    input.touch_move({150, 200});
    view->set_paused(true);
    // The 50 units scrolled before the pause stay, and the further 100 are ignored although the
    // finger is still down.
    input.touch_move({150, 300});
    input.touch_up({150, 300});
    EXPECT_FLOAT_EQ(view->scroll_offset(), 50);
}

TEST_F(ScrollTouch, EndsClampWithoutBounceAndSpringBackWithIt) {
    view->set_bounce_enabled(false);
    input.touch_down({150, 150});
    input.touch_move({150, 50});  // pulling down past the top
    EXPECT_EQ(view->scroll_offset(), 0);
    input.touch_up({150, 50});
    // The finger runs from 110 to 390, back to 120 and up to 395. The offset depends on its
    // current place and not on the path: 395 - 110 = 285.
    input.touch_down({150, 110});
    input.touch_move({150, 390});
    input.touch_move({150, 120});
    input.touch_move({150, 395});
    EXPECT_FLOAT_EQ(view->scroll_offset(), 285);
    input.touch_up({150, 395});

    view->set_scroll_offset(0);
    view->set_bounce_enabled(true);
    input.touch_down({150, 150});
    input.touch_move({150, 50});
    // With bounce on, the content may follow the finger past the end while it is held. The offset
    // returns to 0 only after release, through actions, which is why settle comes first.
    EXPECT_LT(view->scroll_offset(), 0);
    input.touch_up({150, 50});
    settle();
    EXPECT_EQ(view->scroll_offset(), 0);
}

// The largest offset is the content height less the view height, 1000 - 300 = 700.
TEST_F(ScrollTouch, ProgrammaticOffsetIsClamped) {
    view->set_scroll_offset(5000);
    EXPECT_EQ(view->scroll_offset(), 700);
    view->set_scroll_offset(-3);
    EXPECT_EQ(view->scroll_offset(), 0);
}

TEST_F(ScrollTouch, ResizingKeepsTheOffsetWithinTheNewEnds) {
    view->set_scroll_offset(200);
    view->set_inner_size({400, 1200});
    EXPECT_FLOAT_EQ(view->scroll_offset(), 200);
    // The content is now 400 high in a view of 300, so the largest offset falls to 100 and the old
    // 200 is pulled back to it.
    view->set_inner_size({400, 400});
    EXPECT_FLOAT_EQ(view->scroll_offset(), 100);
    // Content shorter than the view leaves nothing to scroll, and the limit must not go negative.
    // The container sits at 600 - 400 = 200, which keeps the content at the top and not at the
    // bottom.
    view->set_content_size({400, 600});  // taller than the content now
    EXPECT_FLOAT_EQ(view->scroll_offset(), 0);
    EXPECT_FLOAT_EQ(view->container()->position().y, 200);  // content top at the view top
}

TEST_F(ScrollTouch, TouchesOutsideTheViewDoNotReachItsContent) {
    view->set_scroll_offset(300);  // the button now sits above the view's top edge
    // The button's own hit test knows nothing of the view's edges, here y 100 to 400, so it is the
    // view that has to keep this touch out.
    EXPECT_TRUE(button->hit_test({300, 650}));
    input.touch_down({300, 650});
    input.touch_up({300, 650});
    EXPECT_TRUE(phases.empty());
}

TEST_F(ScrollTouch, MenusInsideAreCancelledOnTakeOver) {
    int activated = 0;
    auto menu = Menu::create();
    auto item = ImageButton::create(Sprite::create_solid({100, 40}, kWhite), nullptr, nullptr,
                                    [&](Node*) { ++activated; });
    item->set_position(300, 750);  // world (400, 150)
    menu->add_child(item);
    view->container()->add_child(menu);
    input.touch_down({400, 150});
    EXPECT_TRUE(item->selected());
    input.touch_move({400, 250});
    EXPECT_FALSE(item->selected());
    // Lifting the finger back over the item's first place must not activate it, since the menu
    // lost the touch at the take-over. The release does not scroll the content back either, so the
    // item is next found at 250.
    input.touch_up({400, 150});
    EXPECT_EQ(activated, 0);
    input.touch_down({400, 250});  // the item moved up with the content
    input.touch_up({400, 250});
    EXPECT_EQ(activated, 1);
}

TEST_F(ScrollTouch, ClipsItsContentToTheView) {
    testing::RecordingRenderer r;
    view->container()->add_child(Sprite::create_solid({10, 10}, kWhite));
    r.begin_frame(make_view(640, 1136, ResolutionPolicy::ShowAll), kBlack);
    root->visit(r, Affine{}, 1);
    ASSERT_EQ(r.clip_log.size(), 1u);
    EXPECT_EQ(r.clip_log[0], (Rect{100, 100, 400, 300}));
    ASSERT_FALSE(r.calls.empty());
    // A depth of 1 on each call means that it was drawn while the view's clip was in force; the
    // empty stack below means that the clip was taken off again.
    for (const auto& c : r.calls) EXPECT_EQ(c.clip_depth, 1);
    EXPECT_TRUE(r.clips.empty());
}

}  // namespace
}  // namespace eng
