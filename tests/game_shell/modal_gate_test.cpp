/*
 * Drives a ModalGate against a bare scene node and hand-made widgets, so no game has to run. The
 * fixture gives the gate its own pointer fields while they are still null; a test then fills them
 * in and watches the gate switch the widgets. The auto-tap control is the exception: the gate
 * disables it but hands it back through a callback, which the fixture counts. The screen queries
 * are answered from tagged children of the scene.
 */
#include "game/scene/core/modal_gate.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"
#include "game/scene/core/scene_tags.h"
#include "game_shell/scene_fixture.h"

namespace skr {
namespace {

std::shared_ptr<eng::ImageButton> side_button() {
    return eng::ImageButton::create("main_btn_map.png", "main_btn_map.png", "", [](eng::Node*) {});
}

// The gate is bound before the main screen exists and must follow the scene's button fields as
// they are filled in, not the nulls they held when it was made.
class ModalGateTest : public ::testing::Test {
  protected:
    testing::SceneFixture f;  // engine services for the nodes
    eng::NodePtr scene = eng::Node::create();
    eng::ImageButton* map = nullptr;
    eng::ImageButton* amulet = nullptr;
    eng::ImageButton* option = nullptr;
    eng::ImageButton* auto_tap = nullptr;
    eng::ToggleButton* staff = nullptr;
    eng::ScrollView* scroll = nullptr;
    int auto_tap_handbacks = 0;
    // Declared last because it binds to the scene, the pointer fields and the counter above, which
    // must exist first.
    ModalGate gate{
        *scene, {map, amulet, option, auto_tap, staff, scroll}, [this] { ++auto_tap_handbacks; }};
};

TEST_F(ModalGateTest, BeforeTheScreenIsBuiltThereIsNothingToSwitch) {
    // With every pointer still null these calls must pass without effect, yet restoring still runs
    // the hook once.
    gate.disable_main_buttons();
    gate.restore_main_buttons();
    gate.pause_tab_scroll(true);
    EXPECT_EQ(auto_tap_handbacks, 1);
    EXPECT_FALSE(gate.full_screen_open());
    EXPECT_FALSE(gate.modal_popup_up());
}

TEST_F(ModalGateTest, SwitchesTheButtonsBuiltAfterItWasBound) {
    // These locals own the widgets; the fixture's fields only point at them. The staff toggle
    // stays null, so the gate also has to cope with a partly filled screen.
    auto m = side_button(), a = side_button(), o = side_button(), t = side_button();
    auto s = eng::ScrollView::create({100, 100}, {100, 300});
    map = m.get();
    amulet = a.get();
    option = o.get();
    auto_tap = t.get();
    scroll = s.get();

    gate.disable_main_buttons();
    for (auto* b : {map, amulet, option, auto_tap}) EXPECT_FALSE(b->enabled());
    gate.pause_tab_scroll(true);
    EXPECT_TRUE(scroll->paused());

    // The auto-tap control comes back only by its own rule, here left to the hook.
    gate.restore_main_buttons();
    for (auto* b : {map, amulet, option}) EXPECT_TRUE(b->enabled());
    EXPECT_FALSE(auto_tap->enabled());
    EXPECT_EQ(auto_tap_handbacks, 1);
    gate.pause_tab_scroll(false);
    EXPECT_FALSE(scroll->paused());
}

TEST_F(ModalGateTest, TellsFullScreensFromPopupsByTheirTags) {
    // The last two rows answer no to all three queries: those tags count neither as a full screen
    // nor as a popup.
    const struct {
        int tag;
        bool full_screen;
        bool amulets;
        bool popup;
    } cases[] = {
        {kAccessoryScreenTag, true, true, false}, {kWorldMapTag, true, false, false},
        {kOptionsScreenTag, true, false, false},  {kDeathScreenTag, false, false, true},
        {kShareMenuTag, false, false, true},      {kRewardNoticeTag, false, false, true},
        {kLackNoticeTag, false, false, true},     {kReceiptTag, false, false, true},
        {kQuitDialogTag, false, false, false},    {kAccessoryInfoTag, false, false, false},
    };
    for (const auto& c : cases) {
        // One tagged child at a time, removed again below, so that each answer comes from that tag
        // alone.
        scene->add_child(eng::Node::create(), 1, c.tag);
        EXPECT_EQ(gate.full_screen_open(), c.full_screen) << c.tag;
        EXPECT_EQ(gate.amulet_screen_open(), c.amulets) << c.tag;
        EXPECT_EQ(gate.modal_popup_up(), c.popup) << c.tag;
        scene->remove_child_by_tag(c.tag);
    }
}

}  // namespace
}  // namespace skr
