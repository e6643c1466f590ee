/*
 * Restyles buttons and captions in place, keeping no state, and filters touches for handlers that
 * act on a release. button_set_on and button_set_off pair the enabled flag with a text colour
 * through colour_labels, so the two change together.
 */
#include "game/scene/widgets/button_helpers.h"

#include "engine/actions/action.h"
#include "engine/core/label.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"

namespace skr {

void colour_labels(eng::Label* a, eng::Label* b, eng::Color3 colour) {
    if (a) a->set_color(colour);
    if (b) b->set_color(colour);
}

void button_set_on(eng::ImageButton* button, eng::Label* a, eng::Label* b) {
    if (button) button->set_enabled(true);
    colour_labels(a, b, kUsableText);
}

void button_set_off(eng::ImageButton* button, eng::Label* a, eng::Label* b) {
    if (button) button->set_enabled(false);
    colour_labels(a, b, kUnusableText);
}

void button_change_disable_image(eng::ImageButton* button, eng::Label* a, eng::Label* b) {
    if (a) a->set_text("");
    if (b) b->set_text("");
    if (button) button->set_disabled_picture("magic_btn_comp.png");
}

void button_change_selected_image(eng::ImageButton* button, const std::string& file) {
    if (button) button->set_pressed_picture(file);
}

void button_change_normal_image(eng::ImageButton* button, const std::string& file) {
    if (button) button->set_normal_picture(file);
}

void label_scale_action(eng::Node* label) {
    if (!label) return;
    // Stopping comes first so that two pops do not run at once; it also ends other actions on the
    // label, and a completed pop leaves it at scale 1.0.
    label->stop_all_actions();
    label->run_action(
        eng::act::seq(eng::act::scale_to(0.1f, 1.2f), eng::act::scale_to(0.1f, 1.0f)));
}

void set_enabled(eng::ImageButton* button, bool enabled) {
    if (button) button->set_enabled(enabled);
}

bool released_on(eng::Node* sender, eng::TouchPhase phase) {
    if (phase != eng::TouchPhase::Ended) return false;
    // A sender that is no PushButton fails the cast and counts as released. A null sender does
    // too, so null has to be ruled out by the caller.
    auto* button = dynamic_cast<eng::PushButton*>(sender);
    return !button || button->ended_inside();
}

void fit_caption(eng::Label& caption, float button_width, float side_room) {
    const float room = button_width - 2 * side_room;
    const float width = caption.content_size().width;
    // A 120 wide button with 12 kept clear at each end leaves 96, so a 128 wide caption is scaled
    // to 0.75; the second test keeps an empty caption out of the division.
    if (width > room && width > 0) caption.set_scale(room / width);
}

void outline_caption(eng::Label& caption) { caption.set_outline(eng::kBlack, 2); }

void plate_caption(eng::Label& caption) {
    constexpr float kShade = 0.6f, kReach = 4;  // dims the button to a quarter of its light
    caption.set_plate(eng::kBlack, kShade, kReach);
}

}  // namespace skr
