/*
 * Flattens the scene tree into a map by node name. visit walks depth first, parent before
 * children, and passes the enabled state down, so a button inside a disabled menu reads as
 * disabled.
 */
#include "host/autoplay/scene_reader.h"

#include <algorithm>

#include "engine/core/label.h"
#include "engine/core/node.h"
#include "engine/ui/image_button.h"
#include "engine/ui/push_button.h"

namespace skr {
namespace {

void visit(eng::Node& node, bool parent_enabled, std::map<std::string, SeenNode>& out) {
    // Returning here also leaves out all the descendants of an invisible node.
    if (!node.visible()) return;
    bool enabled = parent_enabled;
    if (auto* menu = dynamic_cast<eng::Menu*>(&node)) enabled = enabled && menu->enabled();
    if (auto* button = dynamic_cast<eng::ImageButton*>(&node)) {
        enabled = enabled && button->enabled();
    }
    if (auto* push = dynamic_cast<eng::PushButton*>(&node)) enabled = enabled && push->enabled();
    if (!node.name().empty()) {
        const eng::Size s = node.content_size();
        const eng::Vec2 a = node.to_world({0, 0});
        const eng::Vec2 b = node.to_world({s.width, s.height});
        SeenNode seen;
        // Minimum and absolute difference keep the size positive even when a transform swaps the
        // two corners.
        seen.box = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                    std::abs(b.y - a.y)};
        seen.middle = {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
        seen.enabled = enabled;
        if (auto* label = dynamic_cast<eng::Label*>(&node)) seen.text = label->text();
        // Assignment, not insertion, lets a node visited later replace one with the same name.
        out[node.name()] = std::move(seen);
    }
    for (const auto& child : node.children()) visit(*child, enabled, out);
}

}  // namespace

std::map<std::string, SeenNode> read_scene(eng::Node& root) {
    std::map<std::string, SeenNode> out;
    visit(root, true, out);
    return out;
}

}  // namespace skr
