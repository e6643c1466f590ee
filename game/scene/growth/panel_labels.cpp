/*
 * Small helpers for the growth panels: one creates a label and hands back a plain pointer while
 * the parent keeps the node, the other starts an endless scale animation.
 */
#include "game/scene/growth/panel_labels.h"

#include "engine/actions/action.h"
#include "engine/core/label.h"
#include "game/scene/core/game_font.h"

namespace skr {

eng::Label* add_panel_label(eng::Node& parent, const std::string& name, const std::string& text,
                            float size, eng::Vec2 anchor, eng::Vec2 at) {
    auto label = eng::Label::create(text, kFont, size);
    label->set_name(name);
    label->set_anchor(anchor);
    label->set_position(at);
    return static_cast<eng::Label*>(parent.add_child(label, 1));
}

void pulse_forever(eng::Node& node, float high, float low) {
    using namespace eng::act;
    // One round takes a second and ends at `low`; the first starts from whatever scale the node
    // has.
    node.run_action(repeat_forever(seq(scale_to(0.5f, high), scale_to(0.5f, low))));
}

}  // namespace skr
