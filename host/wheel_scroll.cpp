#include "host/wheel_scroll.h"

#include "engine/core/node.h"
#include "engine/ui/scroll_view.h"

namespace skr {
namespace {

// The first scroll view under the point in the order touches are offered: later (higher) children
// first, each subtree before its earlier siblings.
eng::ScrollView* topmost_under(eng::Node& node, eng::Vec2 at) {
    if (!node.visible()) return nullptr;
    if (auto* view = dynamic_cast<eng::ScrollView*>(&node)) {
        return !view->paused() && view->hit_test(at) ? view : nullptr;
    }
    const auto& kids = node.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (eng::ScrollView* found = topmost_under(**it, at)) return found;
    }
    return nullptr;
}

}  // namespace

bool scroll_under(eng::Node& root, eng::Vec2 at, float notches) {
    eng::ScrollView* view = topmost_under(root, at);
    if (!view) return false;
    view->set_scroll_offset(view->scroll_offset() - notches * kWheelStep);
    return true;
}

}  // namespace skr
