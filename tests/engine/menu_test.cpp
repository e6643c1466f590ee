/*
 * Drives menus, image buttons and toggles with simulated touches and checks when they activate and
 * what they show. The fixture builds a root with one menu holding one button, and an input
 * dispatcher walks that tree from the root for each touch. Activations are counted by the button's
 * callback, so a test taps at a point and compares the count. The last test sends no touches and
 * looks at the JSON description instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/sprite.h"
#include "engine/input/input_dispatcher.h"
#include "engine/ui/image_button.h"
#include "engine_fixture.h"

namespace eng {
namespace {

using testing::EngineTest;

NodePtr solid(Color3 c) { return Sprite::create_solid({100, 40}, c); }

class MenuTouch : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The dispatcher is given a bare pointer. `root` is declared before `input`, so it is
        // destroyed after it.
        input.set_root(root.get());
        // The tree owns the menu; this pointer is good only while the menu stays attached to the
        // root.
        menu = static_cast<Menu*>(root->add_child(Menu::create()));
        button = ImageButton::create(solid({1, 1, 1}), solid({2, 2, 2}), solid({3, 3, 3}),
                                     [this](Node*) { ++activations; });
        button->set_position(200, 300);  // spans 150..250 x 280..320
        menu->add_child(button);
    }
    void tap(Vec2 down, Vec2 up) {
        input.touch_down(down);
        input.touch_up(up);
    }
    NodePtr root = Node::create();
    InputDispatcher input;
    Menu* menu = nullptr;
    std::shared_ptr<ImageButton> button;
    int activations = 0;
};

TEST_F(MenuTouch, ActivatesOnReleaseOverTheItemOnly) {
    struct Case {
        const char* what;
        Vec2 down, up;
        int activations;
    };
    // An activation needs both the press and the release on the button. The borders count as
    // inside: the last case presses the lower left corner and releases at the upper right one.
    const std::vector<Case> cases = {
        {"inside", {200, 300}, {210, 310}, 1},
        {"released outside", {200, 300}, {200, 400}, 0},
        {"pressed outside", {100, 300}, {200, 300}, 0},
        {"edge", {150, 280}, {250, 320}, 1},
    };
    for (const auto& c : cases) {
        // All cases share one button and one counter, so the count starts again for each.
        activations = 0;
        tap(c.down, c.up);
        EXPECT_EQ(activations, c.activations) << c.what;
        EXPECT_FALSE(button->selected()) << c.what;
    }
}

TEST_F(MenuTouch, PressedLookFollowsTheTouch) {
    input.touch_down({200, 300});
    EXPECT_TRUE(button->selected());
    EXPECT_TRUE(button->pressed_image()->visible());
    EXPECT_FALSE(button->normal_image()->visible());
    // Leaving the button only drops the pressed look. The touch still belongs to it, so coming
    // back selects it again and the release counts.
    input.touch_move({200, 500});
    EXPECT_FALSE(button->selected());
    EXPECT_TRUE(button->normal_image()->visible());
    input.touch_move({200, 300});
    EXPECT_TRUE(button->selected());
    input.touch_up({200, 300});
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTouch, DisabledItemsMenusAndHiddenMenusRefuse) {
    button->set_enabled(false);
    EXPECT_TRUE(button->disabled_image()->visible());
    tap({200, 300}, {200, 300});
    EXPECT_EQ(input.touch_owner(), nullptr);
    button->set_enabled(true);
    // Each refusal is tried with the other switches back on, so one switch alone must be enough to
    // stop the tap.
    menu->set_enabled(false);
    tap({200, 300}, {200, 300});
    menu->set_enabled(true);
    menu->set_visible(false);
    tap({200, 300}, {200, 300});
    EXPECT_EQ(activations, 0);
    menu->set_visible(true);
    // Shows that the refusals left nothing behind: with everything on again the same tap works.
    tap({200, 300}, {200, 300});
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTouch, ButtonDisabledWhileHeldIsNotActivated) {
    input.touch_down({200, 300});
    // The press was accepted while the button was enabled, so the enabled state has to count at
    // the release as well.
    button->set_enabled(false);
    input.touch_up({200, 300});
    EXPECT_EQ(activations, 0);
}

TEST_F(MenuTouch, CallbackMayRemoveTheMenu) {
    // A weak pointer sees the menu die without keeping it alive.
    std::weak_ptr<Node> watch = menu->shared_from_this();
    Node* raw_button = button.get();
    button->set_callback([&](Node* sender) {
        EXPECT_EQ(sender, raw_button);
        menu->remove_from_parent();
        ++activations;
    });
    // Drops the fixture's reference, leaving the button to the menu. Removing the menu inside the
    // callback can then free both, and the dispatcher must get through the rest of the release
    // regardless.
    button.reset();
    tap({200, 300}, {200, 300});
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(MenuTouch, ToggleAdvancesBeforeItsCallback) {
    std::vector<int> seen;
    std::shared_ptr<ToggleButton> toggle;
    // The callback captures the variable by reference because `toggle` is still empty while
    // `create` runs.
    toggle = ToggleButton::create({solid({9, 9, 9}), solid({8, 8, 8})},
                                  [&](Node*) { seen.push_back(toggle->selected_index()); });
    toggle->set_position(200, 100);
    menu->add_child(toggle);
    for (int i = 0; i < 3; ++i) tap({200, 100}, {200, 100});
    // The index starts at 0 and has already moved when the callback reads it, so three taps on two
    // items give 1, 0, 1.
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
    EXPECT_FALSE(toggle->children()[0]->visible());
    EXPECT_TRUE(toggle->children()[1]->visible());
    // A disabled toggle neither advances nor calls back, so the list stays at three entries.
    toggle->set_enabled(false);
    tap({200, 100}, {200, 100});
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MenuTouch, DumpShowsPicturesAndEnabledState) {
    auto b = ImageButton::create("up.png", "down.png", "", nullptr);
    b->set_enabled(false);
    auto t = ToggleButton::create({ImageButton::create("on.png", "", "", nullptr),
                                   ImageButton::create("off.png", "", "", nullptr)},
                                  nullptr);
    // The toggle reports the picture of its selected item, so index 1 must give "off.png".
    t->set_selected_index(1);
    ::testing::internal::CaptureStderr();  // no picture cache: nothing is looked up, nothing said
    nlohmann::json jb, jt;
    b->describe(jb);
    t->describe(jt);
    EXPECT_TRUE(::testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(jb["type"], "image_button");
    EXPECT_EQ(jb["picture"], "up.png");
    EXPECT_EQ(jb["enabled"], false);
    EXPECT_EQ(jt["type"], "toggle");
    EXPECT_EQ(jt["picture"], "off.png");
    EXPECT_EQ(jt["selected_index"], 1);
}

}  // namespace
}  // namespace eng
