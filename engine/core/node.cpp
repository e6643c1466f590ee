/*
 * Keeps the scene tree consistent and draws it. Parents own their children while children point
 * back with a raw pointer, so add_child() and detach_child_at() update parent_, the running flag,
 * the action counts and the version counter together; the removal methods all end in
 * detach_child_at(). Drawing has two routes: visit() walks the visible tree, while
 * visit_unhidden() first searches from the front for a node that hides the whole view and starts
 * drawing there.
 */
#include "engine/core/node.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/core/frame_guard.h"
#include "engine/core/running_action.h"
#include "engine/input/input_dispatcher.h"

namespace eng {

std::shared_ptr<Node> Node::create() { return std::make_shared<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Children can outlive this node through other shared_ptrs, so their raw back pointers must
    // not dangle.
    for (auto& c : children_) c->parent_ = nullptr;
    InputDispatcher::forget_everywhere(this);
}

void Node::set_opacity(int o) { opacity_ = std::clamp(o, 0, 255); }

void Node::set_z_order(int z) {
    z_order_ = z;
    if (!parent_) return;
    // A fresh number puts the node behind its equals, even when z itself did not change.
    insertion_order_ = parent_->next_insertion_++;
    parent_->sort_children();
}

void Node::sort_children() {
    std::stable_sort(children_.begin(), children_.end(), [](const NodePtr& l, const NodePtr& r) {
        if (l->z_order_ != r->z_order_) return l->z_order_ < r->z_order_;
        return l->insertion_order_ < r->insertion_order_;
    });
    // update_children() compares this counter to notice that the list changed while it was
    // iterating.
    ++children_version_;
}

Node* Node::add_child(NodePtr child, int z, int tag) {
    if (!child || child.get() == this) return nullptr;
    // Moving a node this way detaches it first, which stops its actions and those of its
    // descendants.
    if (child->parent_) child->remove_from_parent();
    Node* raw = child.get();
    raw->parent_ = this;
    raw->z_order_ = z;
    if (tag != kNoTag) raw->tag_ = tag;
    raw->insertion_order_ = next_insertion_++;
    // Insertion order only grows, so the new child goes after every child of the same z.
    auto pos = std::upper_bound(children_.begin(), children_.end(), z,
                                [](int zz, const NodePtr& c) { return zz < c->z_order_; });
    // With children at z -1, 0, 0, 2, a new child with z 0 lands at index 3.
    children_.insert(pos, std::move(child));
    ++children_version_;
    // A subtree can arrive with actions already started; unless the ancestors count them, the
    // action pass would skip it.
    if (raw->subtree_actions_ != 0) count_subtree_actions(raw->subtree_actions_);
    if (raw->running_ != running_) raw->set_running_tree(running_);
    return raw;
}

Node* Node::child_by_tag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::child_by_name(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::find_by_name(const std::string& name) {
    if (name_ == name) return this;
    for (auto& c : children_)
        if (Node* f = c->find_by_name(name)) return f;
    return nullptr;
}

// The child leaves the list before its actions are stopped, so whatever stop() does to the list
// cannot make the index wrong.
void Node::detach_child_at(size_t index) {
    NodePtr child = std::move(children_[index]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    ++children_version_;
    child->stop_actions_tree();
    // Entries stopped mid-pass stay flagged until their node's pass drops them; they leave
    // this tree's count with the child.
    if (child->subtree_actions_ != 0) count_subtree_actions(-child->subtree_actions_);
    // Cleared only after the counting above: stopping actions lowers the ancestors' counts by
    // walking parent_, and they would stay too high if the link were cut earlier.
    child->parent_ = nullptr;
    if (child->running_) child->set_running_tree(false);
    FrameGuard::park(std::move(child));
}

void Node::remove_child(Node* child) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detach_child_at(i);
            return;
        }
    }
}

void Node::remove_child_by_tag(int tag) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->tag_ == tag) {
            detach_child_at(i);
            return;
        }
    }
}

// Tests for emptiness afresh each round, so a child added while another's actions stop is removed
// too.
void Node::remove_all_children() {
    while (!children_.empty()) detach_child_at(children_.size() - 1);
}

void Node::remove_from_parent() {
    if (parent_) parent_->remove_child(this);
}

bool Node::is_running() const { return running_; }

void Node::set_running_tree(bool running) {
    running_ = running;
    for (auto& c : children_) c->set_running_tree(running);
}

void Node::set_touch_listener(TouchListener listener) {
    touch_listener_ = std::make_unique<TouchListener>(std::move(listener));
}

void Node::clear_touch_listener() { touch_listener_.reset(); }

Affine Node::local_to_parent() const {
    Affine t;
    t.a = scale_x_;
    t.d = scale_y_;
    // With position 100, width 40, anchor 0.5 and scale 2, tx is 60: local 0..40 maps to 60..140
    // and the anchor point stays at 100.
    t.tx = position_.x - scale_x_ * anchor_.x * content_size_.width;
    t.ty = position_.y - scale_y_ * anchor_.y * content_size_.height;
    return t;
}

Affine Node::local_to_world() const {
    Affine t = local_to_parent();
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->local_to_parent());
    return t;
}

Rect Node::bounding_box() const {
    const Affine t = local_to_parent();
    const Vec2 p0 = t.apply({0, 0});
    const Vec2 p1 = t.apply({content_size_.width, content_size_.height});
    // A negative scale swaps the corners. Two corners are enough because local_to_parent() has no
    // rotation or skew.
    const float x0 = std::min(p0.x, p1.x), x1 = std::max(p0.x, p1.x);
    const float y0 = std::min(p0.y, p1.y), y1 = std::max(p0.y, p1.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Node::hit_test(Vec2 world) const {
    const Affine t = local_to_world();
    // A zero scale here or on an ancestor leaves no area to hit and nothing to invert.
    if (t.a * t.d - t.b * t.c == 0) return false;
    const Vec2 p = t.inverse().apply(world);
    return Rect{0, 0, content_size_.width, content_size_.height}.contains(p);
}

bool Node::visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::visit(Renderer& r, const Affine& parent_to_world, float parent_opacity) {
    if (!visible_) return;
    const Affine to_world = local_to_parent().then(parent_to_world);
    const float opacity = parent_opacity * static_cast<float>(opacity_) / 255.0f;
    // Without cascading the children start again from 1, so dimming from further up ends here as
    // well.
    const float for_children = cascade_opacity_ ? opacity : 1.0f;
    size_t i = 0;
    // Relies on the z sort: both loops share i, so the node itself is drawn exactly between its
    // negative children and the rest.
    for (; i < children_.size() && children_[i]->z_order_ < 0; ++i)
        children_[i]->visit(r, to_world, for_children);
    draw_self(r, to_world, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(r, to_world, for_children);
}

void Node::draw_self(Renderer&, const Affine&, float) {}

bool Node::hides(const Affine&, float, Rect) { return false; }

// The opacity passed in already includes this node's own. At depth 0 only hides() is asked.
bool Node::covers(const Affine& to_world, float opacity, Rect world_view, int depth) {
    if (!visible_) return false;
    if (hides(to_world, opacity, world_view)) return true;
    return depth > 0 && covering_child(to_world, cascade_opacity_ ? opacity : 1.0f, world_view,
                                       depth - 1) != kNoCover;
}

size_t Node::covering_child(const Affine& to_world, float for_children, Rect world_view,
                            int depth) {
    // Searches from the last drawn child backwards, so the cover found lets the most be skipped.
    // Negative children cannot serve, because this node's own drawing would still follow them.
    for (size_t k = children_.size(); k-- > 0 && children_[k]->z_order_ >= 0;) {
        Node& c = *children_[k];
        const float own = for_children * static_cast<float>(c.opacity_) / 255.0f;
        if (c.covers(c.local_to_parent().then(to_world), own, world_view, depth)) return k;
    }
    return kNoCover;
}

void Node::visit_from_cover(Renderer& r, const Affine& to_world, float for_children,
                            Rect world_view, size_t k, int depth) {
    Node& c = *children_[k];
    const Affine at = c.local_to_parent().then(to_world);
    const float own = for_children * static_cast<float>(c.opacity_) / 255.0f;
    if (c.hides(at, own, world_view) || depth <= 0) {
        // visit() multiplies in the child's opacity itself, so it gets for_children and not own.
        c.visit(r, to_world, for_children);
    } else {
        // The cover lies inside this child: of the child, only the cover and what follows it.
        const float inner = c.cascade_opacity_ ? own : 1.0f;
        // Repeats the search that covers() made, with the same depth - 1, to find which grandchild
        // was the cover.
        const size_t j = c.covering_child(at, inner, world_view, depth - 1);
        if (j == kNoCover) {
            c.visit(r, to_world, for_children);
        } else {
            c.visit_from_cover(r, at, inner, world_view, j, depth - 1);
        }
    }
    // Later siblings lie in front of the cover and are drawn in full; earlier ones and the
    // parent's own drawing are left out.
    for (size_t i = k + 1; i < children_.size(); ++i)
        children_[i]->visit(r, to_world, for_children);
}

void Node::visit_unhidden(Renderer& r, Rect world_view) {
    if (!visible_) return;
    // Only this node's own transform is used, so it has to be called on a root whose parent space
    // is the space of world_view.
    const Affine to_world = local_to_parent();
    const float opacity = static_cast<float>(opacity_) / 255.0f;
    const float for_children = cascade_opacity_ ? opacity : 1.0f;
    const size_t k = covering_child(to_world, for_children, world_view, kCoverDepth);
    if (k == kNoCover) {
        visit(r, Affine{}, 1.0f);
        return;
    }
    visit_from_cover(r, to_world, for_children, world_view, k, kCoverDepth);
}

}  // namespace eng
