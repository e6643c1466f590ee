#include "game/scene/quit_dialog.h"

#include <utility>

#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "game/format/captions.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/modal_gate.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/widgets/button_helpers.h"
#include "game/scene/widgets/modal_screen.h"
#include "game/state/save_keys.h"

namespace skr {

QuitDialog::QuitDialog(eng::Node& layer, const SaveSink& saves, ModalGate& gate, SceneFlags& flags,
                       const MainScreenNodes& screen, ShellState& shell, Links links)
    : layer_(layer),
      saves_(saves),
      gate_(gate),
      flags_(flags),
      screen_(screen),
      shell_(shell),
      links_(std::move(links)) {}

void QuitDialog::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::Back || shell_.quit_dialog_open) return;

    shell_.quit_dialog_open = true;
    shell_.popup_open_before_quit = flags_.popup_open;
    if (!flags_.popup_open && !gate_.full_screen_open() &&
        saves_.read_bool(keys::kShownT6, false)) {
        flags_.input_enabled = false;
        flags_.awaiting_first_tap = true;
        gate_.disable_main_buttons();
        gate_.pause_tab_scroll(true);
    }
    flags_.popup_open = true;
    build_quit_dialog();
}

void QuitDialog::build_quit_dialog() {
    auto dimmer = make_modal_dimmer("down_box.png", "quit_dialog", screen_.world_background,
                                    shell_.visible_size);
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
        if (released_on(sender, phase)) links_.app_close_callback();
    });
    ok->set_focus_role(eng::FocusRole::Main);
    panel->add_child(ok);

    dimmer->add_child(panel);
    // The dialog is modal for real: a touch that misses its two buttons stops at the cover, so
    // neither a popup under it nor the monster behind can act while the game asks to quit.
    eng::TouchListener blocker;
    blocker.on_began = [](const eng::Touch&) { return true; };
    dimmer->set_touch_listener(std::move(blocker));
    layer_.add_child(dimmer, kPopupZ, kQuitDialogTag);
}

// Timers run on under the dialog: the death countdown may revive the hero, the ending may hand
// the game back, the monster may kill the hero. So what was up when the dialog opened says
// nothing reliable now; what is up now decides.
void QuitDialog::close_popup(eng::Node* sender, eng::TouchPhase phase) {
    if (!released_on(sender, phase)) return;
    const bool popup_up = gate_.modal_popup_up();
    if (!popup_up && !gate_.full_screen_open() && saves_.read_bool(keys::kShownT6, false)) {
        flags_.input_enabled = true;
        gate_.restore_main_buttons();
        gate_.pause_tab_scroll(false);
    }
    layer_.remove_child_by_tag(kQuitDialogTag);
    flags_.popup_open = popup_up;
    shell_.quit_dialog_open = false;
}

}  // namespace skr
