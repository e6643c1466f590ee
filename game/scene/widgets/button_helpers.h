#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/input/touch.h"

namespace eng {
class ImageButton;
class Label;
class Node;
}  // namespace eng

namespace skr {

// Looks of priced buttons and popping labels, shared by every screen. Labels may be null.

inline constexpr eng::Color3 kUsableText{255, 255, 255};
inline constexpr eng::Color3 kUnusableText{170, 170, 170};
void colour_labels(eng::Label* a, eng::Label* b, eng::Color3 colour);

// Usable: enabled, white labels.
void button_set_on(eng::ImageButton* button, eng::Label* a, eng::Label* b);
// Unusable: disabled, grey labels.
void button_set_off(eng::ImageButton* button, eng::Label* a, eng::Label* b);
// A finished upgrade: empty labels and the "complete" picture as the disabled look; the enabled
// state is left as it is.
void button_change_disable_image(eng::ImageButton* button, eng::Label* a, eng::Label* b);
void button_change_selected_image(eng::ImageButton* button, const std::string& file);
void button_change_normal_image(eng::ImageButton* button, const std::string& file);
// Pops a label whose value changed; a pop under way restarts from the current scale.
void label_scale_action(eng::Node* label);
// A caption wider than its button leaves room for (a longer translation) is drawn smaller to fit;
// one that fits keeps its size. `side_room` is kept clear at either end (the rim, a lamp).
void fit_caption(eng::Label& caption, float button_width, float side_room = 12);
// Text on a bright or busy picture (an upgrade button, a shop row) keeps its letters 4.5:1 apart
// from it by a black outline.
void outline_caption(eng::Label& caption);
// Text on a glossy bright picture where an outline would thin its small letters (the
// equipment rows' orange buttons) stands on a dark plate that follows its size.
void plate_caption(eng::Label& caption);
// For buttons that may not be built yet: a null button is left alone.
void set_enabled(eng::ImageButton* button, bool enabled);
// Push buttons report every end of a touch; only a release over the button counts. Other senders
// count on any end.
bool released_on(eng::Node* sender, eng::TouchPhase phase);

}  // namespace skr
