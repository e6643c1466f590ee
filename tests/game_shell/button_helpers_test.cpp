/*
 * Checks the helpers that restyle the game's buttons and their labels: fitting a caption,
 * switching the usable look on and off, swapping pictures, popping a label and judging a touch.
 * The tests on looks share a fixture with one image button and two labels, call a helper on them
 * and read the resulting state straight from the nodes. Animations are stepped by hand through
 * update_actions, so the scale at a given moment is exact and no real time passes. The touch test
 * builds its own small node tree and feeds it through an input dispatcher, so the phases come from
 * the engine's own handling.
 */
#include "game/scene/widgets/button_helpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/action.h"
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/input/input_dispatcher.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "game_shell/scene_fixture.h"

namespace skr {
namespace {

// The colour both labels must take when their button is off; eng::kWhite is its counterpart when
// on.
constexpr eng::Color3 kGrey{170, 170, 170};

class ButtonHelpers : public ::testing::Test {
  protected:
    // Has to stay the first member: members are built in declaration order and destroyed in
    // reverse, so the services exist before the button and labels and outlive them.
    testing::SceneFixture f;  // engine services for the nodes
    std::shared_ptr<eng::ImageButton> button = eng::ImageButton::create(
        "magic_btn_on.png", "magic_btn_to.png", "magic_btn_off.png", [](eng::Node*) {});
    std::shared_ptr<eng::Label> cost = eng::Label::create("1.2K", "fonts/brisak_bold.ttf", 21);
    std::shared_ptr<eng::Label> gain = eng::Label::create("+2", "fonts/brisak_bold.ttf", 21);
};

// Gives an empty string for a null node as well as for one that is not a sprite, because
// dynamic_cast yields null in both cases; a missing picture then fails a comparison instead of
// crashing.
std::string picture_of(const eng::Node* n) {
    auto* s = dynamic_cast<const eng::Sprite*>(n);
    return s ? s->picture_file() : "";
}

TEST_F(ButtonHelpers, ACaptionTooWideForItsButtonShrinksToFitAndOneThatFitsKeepsItsSize) {
    const float width = cost->content_size().width;
    ASSERT_GT(width, 30.0f);
    // The expected scale is (button width - 24) / caption width, capped at 1. For a caption 60
    // wide, a button of 54 leaves 30, so the scale is 0.5; a button of 100 leaves 76 and the
    // caption keeps its size.
    struct Case {
        float button_width;
        float scale;
    } cases[] = {
        {width + 40, 1.0f},      // room to spare
        {width + 24, 1.0f},      // just fits, rims kept clear
        {width / 2 + 24, 0.5f},  // half the room: half the size
        {width / 4 + 24, 0.25f},
    };
    for (const Case& c : cases) {
        // Back to full size, so that no case starts from the scale the one before it left.
        cost->set_scale(1.0f);
        fit_caption(*cost, c.button_width);
        EXPECT_FLOAT_EQ(cost->scale_x(), c.scale) << c.button_width;
        EXPECT_FLOAT_EQ(cost->scale_y(), c.scale) << c.button_width;
    }
}

TEST_F(ButtonHelpers, OffThenOnRestoresTheUsableLook) {
    button_set_off(button.get(), cost.get(), gain.get());
    EXPECT_FALSE(button->enabled());
    EXPECT_EQ(cost->color(), kGrey);
    EXPECT_EQ(gain->color(), kGrey);
    button_set_on(button.get(), cost.get(), gain.get());
    EXPECT_TRUE(button->enabled());
    EXPECT_EQ(cost->color(), eng::kWhite);
    EXPECT_EQ(gain->color(), eng::kWhite);
    // Either label may be missing: with a null cost the helper must still disable the button and
    // grey the other label.
    button_set_off(button.get(), nullptr, gain.get());  // a button with one label
    EXPECT_FALSE(button->enabled());
    EXPECT_EQ(gain->color(), kGrey);
}

TEST_F(ButtonHelpers, FinishedUpgradeLooksCompleteWithoutChangingTheEnabledState) {
    // Run from both states, since a helper that always enabled or always disabled the button would
    // pass one of them.
    for (bool enabled : {true, false}) {
        button->set_enabled(enabled);
        cost->set_text("1.2K");
        gain->set_text("+2");
        button_change_disable_image(button.get(), cost.get(), gain.get());
        EXPECT_EQ(button->enabled(), enabled);
        EXPECT_EQ(cost->text(), "");
        EXPECT_EQ(gain->text(), "");
        EXPECT_EQ(picture_of(button->disabled_image()), "magic_btn_comp.png");
        EXPECT_EQ(picture_of(button->normal_image()), "magic_btn_on.png");
    }
}

TEST_F(ButtonHelpers, PictureSwaps) {
    button_change_normal_image(button.get(), "main_menu_a_on.png");
    button_change_selected_image(button.get(), "main_menu_a_off.png");
    EXPECT_EQ(picture_of(button->normal_image()), "main_menu_a_on.png");
    EXPECT_EQ(picture_of(button->pressed_image()), "main_menu_a_off.png");
    // The two swaps must leave the third picture as the fixture created it.
    EXPECT_EQ(picture_of(button->disabled_image()), "magic_btn_off.png");
}

TEST_F(ButtonHelpers, LabelPopsAndSettles) {
    cost->run_action(eng::act::fade_out(5.0f));  // any earlier action is stopped
    label_scale_action(cost.get());
    cost->update_actions(0.05f);
    EXPECT_NEAR(cost->scale_x(), 1.1f, 1e-4);
    cost->update_actions(0.05f);
    EXPECT_NEAR(cost->scale_x(), 1.2f, 1e-4);
    cost->update_actions(0.1f);
    EXPECT_NEAR(cost->scale_x(), 1.0f, 1e-4);
    EXPECT_NEAR(cost->scale_y(), 1.0f, 1e-4);
    EXPECT_EQ(cost->running_action_count(), 0u);
    EXPECT_EQ(cost->opacity(), 255);  // the fade went with the other actions
}

TEST_F(ButtonHelpers, PopRestartsFromTheCurrentScale) {
    label_scale_action(cost.get());
    cost->update_actions(0.05f);  // half way up: 1.1
    label_scale_action(cost.get());
    // The second pop replaces the first; two left running would both be setting the scale.
    EXPECT_EQ(cost->running_action_count(), 1u);
    cost->update_actions(0.05f);  // from 1.1 towards 1.2 over a fresh 0.1 s
    EXPECT_NEAR(cost->scale_x(), 1.15f, 1e-4);
    cost->update_actions(0.05f);
    EXPECT_NEAR(cost->scale_x(), 1.2f, 1e-4);
    cost->update_actions(0.1f);
    EXPECT_NEAR(cost->scale_x(), 1.0f, 1e-4);
}

// Only a release over a push button counts; a finger slid off before lifting does not.
TEST_F(ButtonHelpers, ReleasedOnCountsOnlyTheEndOfATouchOverTheButton) {
    auto root = eng::Node::create();
    eng::InputDispatcher input;
    input.set_root(root.get());
    auto push = eng::PushButton::create("close.png");
    push->set_content_size({80, 80});
    push->set_position(100, 100);  // spans 60..140
    std::vector<bool> released;
    push->add_touch_event_listener([&](eng::PushButton* sender, eng::TouchPhase phase) {
        released.push_back(released_on(sender, phase));
    });
    root->add_child(push);

    input.touch_down({100, 100});
    input.touch_move({120, 100});
    input.touch_up({120, 100});  // lifted over it
    input.touch_down({100, 100});
    input.touch_move({200, 100});
    input.touch_up({200, 100});  // slid off first
    // Each gesture reports three phases, down, move and up. Only the third entry is true: that
    // lift is at x 120, inside the button, while the last is at 200, beyond its edge at 140.
    EXPECT_EQ(released, (std::vector<bool>{false, false, true, false, false, false}));

    // Senders that are not push buttons count on any end, and only on the end.
    auto plain = eng::Node::create();
    // The cast gives both list entries the same type, without which the loop's list could not be
    // deduced.
    for (eng::Node* sender : {plain.get(), static_cast<eng::Node*>(nullptr)}) {
        EXPECT_TRUE(released_on(sender, eng::TouchPhase::Ended));
        EXPECT_FALSE(released_on(sender, eng::TouchPhase::Began));
        EXPECT_FALSE(released_on(sender, eng::TouchPhase::Cancelled));
    }
}

}  // namespace
}  // namespace skr
