/*
 * Switches the main screen's side controls and answers which screens are up by looking for their
 * tags among the scene's children. No open or closed state is stored, so the answers follow the
 * scene itself.
 */
#include "game/scene/core/modal_gate.h"

#include <utility>

#include "engine/core/node.h"
#include "engine/ui/image_button.h"
#include "engine/ui/scroll_view.h"
#include "game/scene/core/scene_tags.h"

namespace skr {

namespace {

void switch_button(eng::ImageButton* button, bool enabled) {
    if (button) button->set_enabled(enabled);
}

}  // namespace

ModalGate::ModalGate(const eng::Node& scene, Buttons buttons, std::function<void()> auto_tap_back)
    : scene_(scene), buttons_(buttons), auto_tap_back_(std::move(auto_tap_back)) {}

void ModalGate::disable_main_buttons() {
    switch_button(buttons_.map_button, false);
    switch_button(buttons_.amulet_button, false);
    switch_button(buttons_.option_button, false);
    switch_button(buttons_.auto_tap_button, false);
    switch_button(buttons_.auto_staff_toggle, false);
}

// The staff toggle is not switched on here, and the auto-tap button is left to the callback;
// without a callback both stay off.
void ModalGate::restore_main_buttons() {
    switch_button(buttons_.map_button, true);
    switch_button(buttons_.amulet_button, true);
    switch_button(buttons_.option_button, true);
    if (auto_tap_back_) auto_tap_back_();
}

void ModalGate::pause_tab_scroll(bool paused) {
    if (buttons_.tab_scroll_view) buttons_.tab_scroll_view->set_paused(paused);
}

bool ModalGate::full_screen_open() const {
    return scene_.child_by_tag(kAccessoryScreenTag) || scene_.child_by_tag(kWorldMapTag) ||
           scene_.child_by_tag(kOptionsScreenTag);
}

bool ModalGate::amulet_screen_open() const {
    return scene_.child_by_tag(kAccessoryScreenTag) != nullptr;
}

// A new popup that should count as modal needs its tag in this list.
bool ModalGate::modal_popup_up() const {
    for (int tag :
         {kShareMenuTag, kDeathScreenTag, kRewardNoticeTag, kLackNoticeTag, kReceiptTag}) {
        if (scene_.child_by_tag(tag)) return true;
    }
    return false;
}

}  // namespace skr
