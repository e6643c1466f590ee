/*
 * Switches a spell's select button and its two labels between the choosable and the chosen look;
 * null pointers are skipped, so callers can pass a row whose nodes have been cleared.
 */
#include "game/scene/growth/spell_select_looks.h"

#include "engine/core/label.h"
#include "engine/ui/image_button.h"

namespace skr {

namespace {

void colour_labels(eng::Label* a, eng::Label* b, eng::Color3 colour) {
    if (a) a->set_color(colour);
    if (b) b->set_color(colour);
}

}  // namespace

void button_magic_select_on(eng::ImageButton* button, eng::Label* a, eng::Label* b) {
    if (button) button->set_enabled(true);
    colour_labels(a, b, {170, 170, 170});
}

void button_magic_select_off(eng::ImageButton* button, eng::Label* a, eng::Label* b) {
    if (button) button->set_enabled(false);
    colour_labels(a, b, eng::kWhite);
}

}  // namespace skr
