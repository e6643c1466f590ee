/*
 * Moves a container node inside a fixed window and decides whether a touch belongs to the view or
 * to a node within it. The touch is first offered to the contents and its moves are relayed there;
 * once the finger has gone far enough the contents get a cancel and the drag moves the container
 * instead. Container positions are worked out from a scroll offset and the two heights. When the
 * touch ends, a container left past an end is animated back.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/actions/action.h"
#include "engine/input/input_dispatcher.h"
#include "engine/render/renderer.h"

namespace eng {
namespace {

constexpr float kTakeOverDistance = 10;
constexpr float kSettleSeconds = 0.2f;
constexpr int kSettleTag = 0x5c011;
// Past either end the content follows the finger at this fraction.
constexpr float kOverdragResistance = 0.5f;

void call_listener(Node* n, const Touch& t, TouchPhase phase) {
    if (!n || !n->touch_listener()) return;
    const TouchListener& l = *n->touch_listener();
    // Works on a copy, so the function stays alive even if the call replaces the node's listener.
    std::function<void(const Touch&)> fn = phase == TouchPhase::Moved   ? l.on_moved
                                           : phase == TouchPhase::Ended ? l.on_ended
                                                                        : l.on_cancelled;
    if (fn) fn(t);
}

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(Size view_size, Size inner_size) {
    auto v = std::make_shared<ScrollView>();
    v->set_content_size(view_size);
    v->set_inner_size(inner_size);
    return v;
}

ScrollView::ScrollView() : container_(Node::create()) {
    set_cascade_opacity(true);
    container_->set_cascade_opacity(true);
    container_->set_anchor({0, 0});
    add_child(container_);
    TouchListener l;
    l.before_children = true;
    l.on_began = [this](const Touch& t) { return touch_began(t); };
    l.on_moved = [this](const Touch& t) { touch_moved(t); };
    l.on_ended = [this](const Touch& t) { touch_ended(t, false); };
    l.on_cancelled = [this](const Touch& t) { touch_ended(t, true); };
    set_touch_listener(std::move(l));
}

void ScrollView::set_content_size(Size s) {
    // The offset is derived from both heights, so it has to be read before either of them changes.
    const float offset = scroll_offset();
    Node::set_content_size(s);
    set_scroll_offset(offset);
}

void ScrollView::set_inner_size(Size s) {
    const float offset = scroll_offset();
    container_->set_content_size(s);
    set_scroll_offset(offset);
}

Size ScrollView::inner_size() const { return container_->content_size(); }

float ScrollView::max_offset() const {
    // Content shorter than the view gives 0, which pins it to the top.
    return std::max(0.0f, inner_size().height - content_size().height);
}

float ScrollView::scroll_offset() const {
    // With a view of 400 and an inner height of 1000, the container rests at y = -600 for offset
    // 0, and y = -500 reads as offset 100.
    return container_->position().y - (content_size().height - inner_size().height);
}

void ScrollView::set_scroll_offset(float y) {
    // A spring-back still running would go on moving the container away from the position set
    // here.
    container_->stop_action_by_tag(kSettleTag);
    y = std::clamp(y, 0.0f, max_offset());
    container_->set_position(0, content_size().height - inner_size().height + y);
}

Node* ScrollView::inner_target() const {
    NodePtr n = inner_.lock();
    // The node may be alive but no longer inside the container. Walking up its parents finds that
    // out, and it then gets no more of the touch.
    for (Node* p = n.get(); p; p = p->parent())
        if (p == container_.get()) return n.get();
    return nullptr;
}

bool ScrollView::touch_began(const Touch& t) {
    if (paused_ || !visible_in_tree() || !hit_test(t.location)) return false;
    // Catches the content in mid spring-back, so the offset stored below is where the finger
    // really met it.
    container_->stop_action_by_tag(kSettleTag);
    tracking_ = true;
    dragging_ = false;
    touch_start_ = t.location;
    offset_at_touch_ = scroll_offset();
    Node* inner = InputDispatcher::offer(*container_, t);
    inner_ = inner ? inner->weak_from_this() : std::weak_ptr<Node>();
    // The touch is kept even when nothing inside wants it, so a drag can start on empty space.
    return true;
}

void ScrollView::touch_moved(const Touch& t) {
    if (!tracking_) return;
    const Vec2 d = t.location - touch_start_;
    // Distance counts in any direction, and the limit itself is not enough: a move of (6, 8) is
    // exactly 10 and still goes to the contents.
    if (!dragging_ && !paused_ && std::hypot(d.x, d.y) > kTakeOverDistance) {
        dragging_ = true;
        Node* inner = inner_target();
        // Forgotten before the cancel goes out, so the end of the touch is not reported to that
        // node as well.
        inner_.reset();
        call_listener(inner, t, TouchPhase::Cancelled);
    }
    if (!dragging_) {
        call_listener(inner_target(), t, TouchPhase::Moved);
        return;
    }
    if (paused_) return;
    // The distance counts from where the touch began, not from the takeover, so the first drag
    // step includes the way already travelled.
    float y = offset_at_touch_ + d.y;
    const float top = 0, bottom = max_offset();
    // With resistance 0.5 and a maximum of 600, a wanted offset of -40 becomes -20 and 640 becomes
    // 620.
    if (!bounce_)
        y = std::clamp(y, top, bottom);
    else if (y < top)
        y = top + (y - top) * kOverdragResistance;
    else if (y > bottom)
        y = bottom + (y - bottom) * kOverdragResistance;
    container_->set_position(0, content_size().height - inner_size().height + y);
}

void ScrollView::touch_ended(const Touch& t, bool cancelled) {
    if (!tracking_) return;
    tracking_ = false;
    Node* inner = inner_target();
    inner_.reset();
    if (!dragging_) call_listener(inner, t, cancelled ? TouchPhase::Cancelled : TouchPhase::Ended);
    dragging_ = false;
    settle();
}

void ScrollView::settle() {
    const float y = scroll_offset();
    const float clamped = std::clamp(y, 0.0f, max_offset());
    if (clamped == y) return;
    // The tag lets a new touch or set_scroll_offset stop this move halfway.
    container_->run_action(
        act::move_to(kSettleSeconds, {0, content_size().height - inner_size().height + clamped}),
        kSettleTag);
}

void ScrollView::visit(Renderer& r, const Affine& parent_to_world, float parent_opacity) {
    if (!visible()) return;
    const Affine to_world = local_to_parent().then(parent_to_world);
    const Vec2 a = to_world.apply({0, 0});
    const Vec2 b = to_world.apply({content_size().width, content_size().height});
    // The clip is the upright box between two opposite corners; min and abs keep its size positive
    // when the transform flips an axis.
    r.push_clip({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    Node::visit(r, parent_to_world, parent_opacity);
    r.pop_clip();
}

void ScrollView::describe_extra(nlohmann::json& out) const {
    out["offset"] = scroll_offset();
    out["inner_size"] = {inner_size().width, inner_size().height};
    out["paused"] = paused_;
    out["bounce"] = bounce_;
}

}  // namespace eng
