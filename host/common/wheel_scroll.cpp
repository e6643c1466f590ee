#include "host/common/wheel_scroll.h"

#include "engine/core/node.h"
#include "engine/ui/scroll_view.h"

namespace skr {
namespace {

// The first scroll view under the point (anywhere, without one) in the order touches are
// offered: later (higher) children first, each subtree before its earlier siblings.
eng::ScrollView* topmost_under(eng::Node& node, const eng::Vec2* at) {
    if (!node.visible()) return nullptr;
    if (auto* view = dynamic_cast<eng::ScrollView*>(&node)) {
        return !view->paused() && (!at || view->hit_test(*at)) ? view : nullptr;
    }
    const auto& kids = node.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (eng::ScrollView* found = topmost_under(**it, at)) return found;
    }
    return nullptr;
}

}  // namespace

std::optional<eng::Vec2> topmost_list_middle(eng::Node& root) {
    eng::ScrollView* view = topmost_under(root, nullptr);
    if (!view) return std::nullopt;
    const eng::Size s = view->content_size();
    return view->to_world({s.width * 0.5f, s.height * 0.5f});
}

bool scroll_under(eng::Node& root, eng::Vec2 at, float notches) {
    eng::ScrollView* view = topmost_under(root, &at);
    if (!view) return false;
    view->set_scroll_offset(view->scroll_offset() - notches * kWheelStep);
    return true;
}

}  // namespace skr
