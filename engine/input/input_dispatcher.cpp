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
    size_t i = kids.size();
    while (i > 0 && kids[i - 1]->z_order() >= 0) collect(kids[--i].get(), out);
    if (l) out.push_back(n);
    while (i > 0) collect(kids[--i].get(), out);
}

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
    if (owner_ == node) owner_ = nullptr;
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

bool InputDispatcher::owner_attached() const { return owner_ && root_ && inside(owner_, root_); }

Node* InputDispatcher::touch_owner() const { return owner_attached() ? owner_ : nullptr; }

void InputDispatcher::touch_down(Vec2 p) {
    FrameGuard guard;
    if (down_) touch_cancel();
    down_ = true;
    touch_ = {p, p};
    owner_ = root_ ? offer(*root_, touch_) : nullptr;
}

void InputDispatcher::touch_move(Vec2 p) {
    FrameGuard guard;
    if (!down_) return;
    touch_.location = p;
    if (!owner_attached()) {
        owner_ = nullptr;
        return;
    }
    if (const TouchListener* l = owner_->touch_listener(); l && l->on_moved) {
        auto fn = l->on_moved;
        fn(touch_);
    }
}

void InputDispatcher::touch_up(Vec2 p) {
    FrameGuard guard;
    if (!down_) return;
    down_ = false;
    touch_.location = p;
    Node* owner = owner_attached() ? owner_ : nullptr;
    owner_ = nullptr;
    if (!owner) return;
    if (const TouchListener* l = owner->touch_listener(); l && l->on_ended) {
        auto fn = l->on_ended;
        fn(touch_);
    }
}

void InputDispatcher::touch_cancel() {
    FrameGuard guard;
    if (!down_) return;
    down_ = false;
    Node* owner = owner_attached() ? owner_ : nullptr;
    owner_ = nullptr;
    if (!owner) return;
    if (const TouchListener* l = owner->touch_listener(); l && l->on_cancelled) {
        auto fn = l->on_cancelled;
        fn(touch_);
    }
}

void InputDispatcher::key_released(KeyCode key) {
    FrameGuard guard;
    // Listeners may add or remove listeners; call the ones present now that are still there.
    const std::vector<KeyEntry> now = keys_;
    for (const KeyEntry& k : now) {
        const bool still = std::any_of(keys_.begin(), keys_.end(),
                                       [&](const KeyEntry& e) { return e.id == k.id; });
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
