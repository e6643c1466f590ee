/*
 * Switches a spell's select button between choosable and chosen; "off" is the chosen state, in
 * which the button is disabled and its labels use kUsableText.
 */
#include "game/scene/growth/spell_select_looks.h"

#include "engine/ui/image_button.h"
#include "game/scene/widgets/button_helpers.h"

namespace skr {

void button_magic_select_on(eng::ImageButton* button, eng::Label* a, eng::Label* b) {
    if (button) button->set_enabled(true);
    colour_labels(a, b, kUnusableText);
}

void button_magic_select_off(eng::ImageButton* button, eng::Label* a, eng::Label* b) {
    if (button) button->set_enabled(false);
    colour_labels(a, b, kUsableText);
}

}  // namespace skr
