/*
 * Turns finger and key events into calls on listeners. A touch down collects the listeners under
 * the root in order and asks each in turn; the first to accept becomes the finger's owner, and
 * later moves, the lift or a cancel go to that node alone while it stays under the root. Callbacks
 * may change the tree, the fingers and the listeners, so the code copies a callback before calling
 * it and looks entries up again afterwards. Nodes are held as bare pointers, which is why forget
 * must run when a node is destroyed.
 */
#include "engine/input/input_dispatcher.h"

#include <algorithm>

#include "engine/core/frame_guard.h"
#include "engine/core/node.h"

namespace eng {
namespace {

// Never destroyed: nodes held by other statics may be destroyed after it at exit.
std::vector<InputDispatcher*>& live_dispatchers() {
    static auto* all = new std::vector<InputDispatcher*>();
    return *all;
}

// Listeners in the order a touch is offered: reverse drawing order. Invisible subtrees take no
// part; a node that wants the touch before its children hides them from the walk.
void collect(Node* n, std::vector<Node*>& out) {
    if (!n->visible()) return;
    const TouchListener* l = n->touch_listener();
    if (l && l->before_children) {
        out.push_back(n);
        return;
    }
    const auto& kids = n->children();
    // Walks the children from the back, relying on them being sorted by rising z. With children at
    // z -1, 0 and 2 the order is 2, 0, the node itself, then -1, which is drawn behind it.
    size_t i = kids.size();
    while (i > 0 && kids[i - 1]->z_order() >= 0) collect(kids[--i].get(), out);
    if (l) out.push_back(n);
    while (i > 0) collect(kids[--i].get(), out);
}

// A node counts as inside itself, so the root of a subtree can claim a touch too.
bool inside(const Node* n, const Node* root) {
    for (; n; n = n->parent())
        if (n == root) return true;
    return false;
}

}  // namespace

InputDispatcher::InputDispatcher() { live_dispatchers().push_back(this); }

InputDispatcher::~InputDispatcher() { std::erase(live_dispatchers(), this); }

void InputDispatcher::forget_everywhere(Node* node) {
    for (InputDispatcher* d : live_dispatchers()) d->forget(node);
}

void InputDispatcher::forget(Node* node) {
    // The finger stays in the list without an owner: it still counts as down, but its later events
    // reach nobody.
    for (Finger& f : fingers_)
        if (f.owner == node) f.owner = nullptr;
    if (root_ == node) root_ = nullptr;
    std::erase_if(keys_, [node](const KeyEntry& k) { return k.owner == node; });
}

Node* InputDispatcher::offer(Node& subtree, const Touch& touch) {
    FrameGuard guard;
    std::vector<Node*> order;
    collect(&subtree, order);
    for (Node* n : order) {
        // An earlier listener may have changed the tree; skip what left it or was hidden.
        if (!inside(n, &subtree) || !n->visible_in_tree()) continue;
        const TouchListener* l = n->touch_listener();
        if (!l || !l->on_began) continue;
        auto began = l->on_began;  // the callback may replace the listener
        if (began(touch)) return n;
    }
    return nullptr;
}

// Without a root nothing is attached, so moves, lifts and cancels are delivered to no one.
bool InputDispatcher::attached(const Node* owner) const {
    return owner && root_ && inside(owner, root_);
}

InputDispatcher::Finger* InputDispatcher::find(int finger) {
    for (Finger& f : fingers_)
        if (f.id == finger) return &f;
    return nullptr;
}

bool InputDispatcher::finger_down(int finger) const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [finger](const Finger& f) { return f.id == finger; });
}

Node* InputDispatcher::touch_owner(int finger) const {
    for (const Finger& f : fingers_)
        if (f.id == finger) return attached(f.owner) ? f.owner : nullptr;
    return nullptr;
}

void InputDispatcher::touch_down(Vec2 p, int finger) {
    FrameGuard guard;
    // Keeps ids unique in fingers_, which the lookups by id rely on.
    if (finger_down(finger)) touch_cancel(finger);
    Touch touch{p, p, finger};
    // Entered before the offer, so a listener that asks during on_began already sees this finger
    // as down.
    fingers_.push_back({finger, touch, nullptr});
    // The listeners may press or lift other fingers; find this one again afterwards.
    Node* owner = root_ ? offer(*root_, touch) : nullptr;
    if (Finger* f = find(finger)) f->owner = owner;
}

void InputDispatcher::touch_move(Vec2 p, int finger) {
    FrameGuard guard;
    Finger* f = find(finger);
    if (!f) return;
    f->touch.location = p;
    if (!attached(f->owner)) {
        // The claim is dropped for good: putting the node back into the tree does not resume the
        // drag.
        f->owner = nullptr;
        return;
    }
    // A copy, because the callback may press or lift fingers and so move or erase the entry f
    // points to.
    const Touch touch = f->touch;
    if (const TouchListener* l = f->owner->touch_listener(); l && l->on_moved) {
        auto fn = l->on_moved;
        fn(touch);
    }
}

// The entry is erased before the caller runs any callback, so the finger already reads as up
// inside on_ended and on_cancelled. For an unknown finger, touch is left unchanged.
Node* InputDispatcher::release(int finger, Touch* touch) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(),
                           [finger](const Finger& f) { return f.id == finger; });
    if (it == fingers_.end()) return nullptr;
    *touch = it->touch;
    Node* owner = attached(it->owner) ? it->owner : nullptr;
    fingers_.erase(it);
    return owner;
}

void InputDispatcher::touch_up(Vec2 p, int finger) {
    FrameGuard guard;
    Touch touch{};
    if (!finger_down(finger)) return;
    Node* owner = release(finger, &touch);
    touch.location = p;
    if (!owner) return;
    if (const TouchListener* l = owner->touch_listener(); l && l->on_ended) {
        auto fn = l->on_ended;
        fn(touch);
    }
}

void InputDispatcher::touch_cancel(int finger) {
    FrameGuard guard;
    Touch touch{};
    // Unlike touch_up there is no new position, so the listener gets the last one recorded.
    Node* owner = release(finger, &touch);
    if (!owner) return;
    if (const TouchListener* l = owner->touch_listener(); l && l->on_cancelled) {
        auto fn = l->on_cancelled;
        fn(touch);
    }
}

// Takes the front entry afresh each time, as a cancel callback may itself change the list.
void InputDispatcher::touch_cancel() {
    while (!fingers_.empty()) touch_cancel(fingers_.front().id);
}

void InputDispatcher::key_released(KeyCode key) {
    FrameGuard guard;
    // Listeners may add or remove listeners; call the ones present now that are still there.
    const std::vector<KeyEntry> now = keys_;
    for (const KeyEntry& k : now) {
        // Compared by id and not by owner, since one node may have several listeners; ids are
        // handed out in sequence, so a listener added meanwhile cannot pass for a removed one.
        const bool still = std::any_of(keys_.begin(), keys_.end(),
                                       [&](const KeyEntry& e) { return e.id == k.id; });
        // Called from the copied list, so a listener that removes itself does not destroy the
        // function that is running.
        if (still) k.cb(key);
    }
}

void InputDispatcher::add_key_listener(Node* owner, std::function<void(KeyCode)> on_released) {
    if (!owner || !on_released) return;
    keys_.push_back({owner, std::move(on_released), next_key_id_++});
}

void InputDispatcher::remove_key_listeners(Node* owner) {
    std::erase_if(keys_, [owner](const KeyEntry& k) { return k.owner == owner; });
}

}  // namespace eng
