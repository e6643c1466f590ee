#include "engine/ui/focus_navigator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/focus_ring.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "engine_fixture.h"

namespace eng {
namespace {

using testing::EngineTest;

// A 600 x 1000 screen: two buttons side by side at the top, one below them, a list of five
// 100-high rows of which two show at a time, and the play area in the middle.
class FocusTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        menu = root->add_child(Menu::create());
        add_button(*menu, "top_left", {100, 900});
        add_button(*menu, "top_right", {500, 900});
        add_button(*menu, "below", {500, 700});
        list =
            static_cast<ScrollView*>(root->add_child(ScrollView::create({200, 200}, {200, 500})));
        list->set_position(50, 50);
        for (int i = 0; i < 5; ++i) {
            // Row 0 at the content's top.
            add_button(*list->container(), "row" + std::to_string(i), {100, 450.0f - 100 * i});
        }
    }
    static Node* add_button(Node& parent, const std::string& name, Vec2 at) {
        auto b = std::make_shared<PushButton>();
        b->set_name(name);
        b->set_content_size({80, 60});
        b->set_position(at);
        return parent.add_child(b);
    }
    std::string focus_name() const {
        if (nav.on_area()) return "area";
        return nav.focused() ? nav.focused()->name() : "-";
    }
    std::vector<std::string> walk(std::initializer_list<FocusStep> steps) {
        std::vector<std::string> out;
        for (FocusStep s : steps) {
            nav.step(*root, s);
            out.push_back(focus_name());
        }
        return out;
    }

    NodePtr root = Node::create();
    Node* menu = nullptr;
    ScrollView* list = nullptr;
    FocusNavigator nav{[] { return std::optional<Rect>(Rect{250, 400, 100, 100}); }};
};

TEST_F(FocusTest, TabWalksTheReadingOrderWithTheListsRowsWhereTheListStands) {
    nav.sync(*root);
    EXPECT_EQ(focus_name(), "area") << "the screen's own target is where the focus starts";
    using S = FocusStep;
    EXPECT_EQ(
        walk({S::Next, S::Next, S::Next, S::Next, S::Next, S::Next, S::Next, S::Next, S::Next}),
        (std::vector<std::string>{"row0", "row1", "row2", "row3", "row4", "top_left", "top_right",
                                  "below", "area"}));
    EXPECT_EQ(walk({S::Previous, S::Previous}), (std::vector<std::string>{"below", "top_right"}));
}

TEST_F(FocusTest, ArrowsGoToTheNearestTargetThatWayAndAListKeepsThemWhileItHasRows) {
    nav.sync(*root);
    using S = FocusStep;
    // Up from the middle: the nearer button wins over the two on the top row.
    EXPECT_EQ(
        walk({S::Up, S::Up, S::Left, S::Right, S::Left}),
        (std::vector<std::string>{"below", "top_right", "top_left", "top_right", "top_left"}));
    EXPECT_FALSE(nav.step(*root, S::Left)) << "nothing left of the left edge";
    // Into the list from above: its first shown row; then down through the rows it hides.
    EXPECT_EQ(walk({S::Down, S::Down, S::Down, S::Down, S::Down}),
              (std::vector<std::string>{"row0", "row1", "row2", "row3", "row4"}));
    EXPECT_FALSE(nav.step(*root, S::Down)) << "nothing below the last row";
    EXPECT_EQ(focus_name(), "row4");
    EXPECT_EQ(walk({S::Up}), (std::vector<std::string>{"row3"})) << "up stays in the list";
}

TEST_F(FocusTest, TheListScrollsToShowTheFocusedRowWhole) {
    nav.show_ring(*root);
    const Rect view{50, 50, 200, 200};
    for (int row = 0; row < 5; ++row) {
        while (focus_name() != "row" + std::to_string(row))
            ASSERT_TRUE(nav.step(*root, FocusStep::Next));
        const Rect r = *nav.focus_rect();
        EXPECT_GE(r.y, view.y) << "row " << row;
        EXPECT_LE(r.y + r.height, view.y + view.height) << "row " << row;
    }
    // Scrolled no further than it takes: the last row sits just above the bottom edge.
    EXPECT_GE(nav.focus_rect()->y - view.y, FocusRing::kReach) << "its ring shows whole";
    EXPECT_LT(nav.focus_rect()->y - view.y, FocusRing::kReach + 10);
    const float before = list->scroll_offset();
    nav.step(*root, FocusStep::Up);  // row 3 shows already: nothing moves
    EXPECT_FLOAT_EQ(list->scroll_offset(), before);
}

TEST_F(FocusTest, ALayerTakesTheFocusToItsMainButtonAndGivesItBackWhenItCloses) {
    nav.show_ring(*root);
    nav.step(*root, FocusStep::Up);
    nav.step(*root, FocusStep::Up);
    ASSERT_EQ(focus_name(), "top_right");

    auto popup = Node::create();
    popup->set_focus_role(FocusRole::Layer);
    add_button(*popup, "close", {100, 600});
    add_button(*popup, "ok", {300, 400})->set_focus_role(FocusRole::Main);
    Node* layer = root->add_child(popup, 10);
    nav.sync(*root);
    EXPECT_EQ(focus_name(), "ok");
    // Only the popup's buttons take the focus while it is up.
    EXPECT_EQ(walk({FocusStep::Next, FocusStep::Next}), (std::vector<std::string>{"close", "ok"}));

    // A second one above it, with no main button: its first in reading order.
    auto notice = Node::create();
    notice->set_focus_role(FocusRole::Layer);
    add_button(*notice, "notice_b", {400, 500});
    add_button(*notice, "notice_a", {200, 500});
    Node* top = root->add_child(notice, 20);
    nav.sync(*root);
    EXPECT_EQ(focus_name(), "notice_a");

    root->remove_child(top);
    nav.sync(*root);
    EXPECT_EQ(focus_name(), "ok");
    root->remove_child(layer);
    nav.sync(*root);
    EXPECT_EQ(focus_name(), "top_right");

    // A hidden layer is no layer.
    auto hidden = Node::create();
    hidden->set_focus_role(FocusRole::Layer);
    hidden->set_visible(false);
    add_button(*hidden, "unseen", {300, 300});
    root->add_child(hidden, 30);
    nav.sync(*root);
    EXPECT_EQ(focus_name(), "top_right");
}

TEST_F(FocusTest, AFocusedButtonThatGoesAwayHandsTheFocusToTheNearestOne) {
    nav.show_ring(*root);
    nav.step(*root, FocusStep::Up);
    ASSERT_EQ(focus_name(), "below");
    menu->child_by_name("below")->set_visible(false);
    nav.sync(*root);
    EXPECT_EQ(focus_name(), "top_right");
}

TEST_F(FocusTest, TheRingIsANodeOnTheRootThatFollowsTheFocusAndHides) {
    nav.sync(*root);
    EXPECT_FALSE(root->find_by_name("focus_ring")) << "no ring before any key";
    EXPECT_TRUE(nav.show_ring(*root));
    EXPECT_FALSE(nav.show_ring(*root)) << "shown already";
    Node* ring = root->find_by_name("focus_ring");
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->visible());
    EXPECT_EQ(ring->position(), (Vec2{250, 400}));
    EXPECT_EQ(ring->content_size(), (Size{100, 100}));
    nav.step(*root, FocusStep::Up);
    EXPECT_EQ(ring->position(), (Vec2{460, 670})) << "around below (anchor in the middle)";
    // A button at the screen's edge: the ring moves in to show whole.
    root->set_content_size({600, 1000});
    add_button(*menu, "edge", {590, 980});
    nav.step(*root, FocusStep::Up);
    nav.step(*root, FocusStep::Right);
    ASSERT_EQ(focus_name(), "edge");
    EXPECT_LE(ring->position().x + ring->content_size().width + FocusRing::kReach, 600);
    EXPECT_LE(ring->position().y + ring->content_size().height + FocusRing::kReach, 1000);
    EXPECT_GT(ring->content_size().width, 0);
    nav.hide_ring();
    EXPECT_FALSE(ring->visible());
    nav.sync(*root);
    EXPECT_FALSE(ring->visible()) << "stays hidden until shown again";
}

}  // namespace
}  // namespace eng
