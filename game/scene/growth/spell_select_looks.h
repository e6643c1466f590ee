#pragma once

namespace eng {
class ImageButton;
class Label;
}  // namespace eng

namespace skr {

// A spell that can be chosen: enabled, grey labels.
void button_magic_select_on(eng::ImageButton* button, eng::Label* a, eng::Label* b);
// The chosen spell: disabled (its disabled picture is the highlighted frame), white labels.
void button_magic_select_off(eng::ImageButton* button, eng::Label* a, eng::Label* b);

}  // namespace skr
