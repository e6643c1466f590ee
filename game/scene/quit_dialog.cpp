#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "game/format/captions.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/hello_world.h"
#include "game/scene/monsters/reward_notice_nodes.h"
#include "game/scene/revive/revive_nodes.h"
#include "game/scene/screen/button_helpers.h"
#include "game/scene/screen/modal_screen.h"
#include "game/scene/screen/share_menu_nodes.h"
#include "game/scene/shop/shop_nodes.h"
#include "game/state/save_keys.h"

namespace skr {

namespace {

constexpr const char* kFont = "fonts/brisak_bold.ttf";

}  // namespace

void HelloWorld::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::Back || shell.quit_dialog_open) return;

    shell.quit_dialog_open = true;
    shell.popup_open_before_quit = flags.popup_open;
    if (!flags.popup_open && !modal_gate.full_screen_open() && read_bool(keys::kShownT6, false)) {
        flags.input_enabled = false;
        flags.awaiting_first_tap = true;
        modal_gate.disable_main_buttons();
        modal_gate.pause_tab_scroll(true);
    }
    flags.popup_open = true;
    build_quit_dialog();
}

void HelloWorld::build_quit_dialog() {
    auto dimmer = make_modal_dimmer("down_box.png", "quit_dialog", screen.world_background,
                                    shell.visible_size);
    auto panel = make_modal_panel(*dimmer, "half_popup_bg.png", "quit_dialog_panel");
    const eng::Size ps = panel->content_size();

    auto text = eng::Label::create(tr("Quit game?"), kFont, 21);
    text->set_name("quit_dialog_text");
    text->set_alignment(eng::HAlign::Center, eng::VAlign::Center);
    text->set_line_height(40);
    text->set_anchor({0.5f, 1.0f});
    text->set_position(ps.width * 0.5f, ps.height - 53);
    panel->add_child(text);

    auto close = eng::PushButton::create("close.png", "close.png");
    close->set_name("quit_dialog_close");
    close->set_position(45, ps.height - 45);
    close->add_touch_event_listener(
        [this](eng::PushButton* sender, eng::TouchPhase phase) { close_popup(sender, phase); });
    panel->add_child(close);

    auto ok = eng::PushButton::create("ok_bg.png", "ok_bg.png");
    ok->set_name("quit_dialog_ok");
    ok->set_position(ps.width * 0.5f, 81);
    ok->set_title(tr("OK"), kFont, 35);
    ok->add_touch_event_listener([this](eng::PushButton* sender, eng::TouchPhase phase) {
        if (released_on(sender, phase)) app_close_callback();
    });
    ok->set_focus_role(eng::FocusRole::Main);
    panel->add_child(ok);

    dimmer->add_child(panel);
    // The dialog is modal for real: a touch that misses its two buttons stops at the cover, so
    // neither a popup under it nor the monster behind can act while the game asks to quit.
    eng::TouchListener blocker;
    blocker.on_began = [](const eng::Touch&) { return true; };
    dimmer->set_touch_listener(std::move(blocker));
    add_child(dimmer, kPopupZ, kQuitDialogTag);
}

// Timers run on under the dialog: the death countdown may revive the hero, the ending may hand
// the game back, the monster may kill the hero. So what was up when the dialog opened says
// nothing reliable now; what is up now decides.
void HelloWorld::close_popup(eng::Node* sender, eng::TouchPhase phase) {
    if (!released_on(sender, phase)) return;
    const bool popup_up = modal_gate.modal_popup_up();
    if (!popup_up && !modal_gate.full_screen_open() && read_bool(keys::kShownT6, false)) {
        flags.input_enabled = true;
        modal_gate.restore_main_buttons();
        modal_gate.pause_tab_scroll(false);
    }
    remove_child_by_tag(kQuitDialogTag);
    flags.popup_open = popup_up;
    shell.quit_dialog_open = false;
}

}  // namespace skr
