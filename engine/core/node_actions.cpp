#include <algorithm>

#include "engine/actions/action.h"
#include "engine/core/frame_guard.h"
#include "engine/core/node.h"
#include "engine/core/running_action.h"

namespace eng {
namespace {

// One action pass = one top-level update_actions call. Nodes and actions remember the pass they
// took part in, so that nothing steps twice in a pass and actions started during a pass wait for
// the next one.
uint64_t g_pass = 0;
int g_pass_depth = 0;

}  // namespace

void Node::run_action(ActionPtr action, int tag) {
    if (!action) return;
    action->start(*this);
    const uint64_t pass = g_pass_depth > 0 ? g_pass : 0;
    actions_.push_back(RunningAction{std::move(action), tag, pass});
    count_subtree_actions(1);
}

void Node::count_subtree_actions(std::ptrdiff_t delta) {
    for (Node* n = this; n; n = n->parent_) n->subtree_actions_ += delta;
}

void Node::drop_dead_actions() {
    const size_t before = actions_.size();
    std::erase_if(actions_, [](const RunningAction& ra) { return ra.dead; });
    count_subtree_actions(static_cast<std::ptrdiff_t>(actions_.size()) -
                          static_cast<std::ptrdiff_t>(before));
}

void Node::stop_all_actions() {
    if (updating_actions_) {
        // stop() may start actions here (and grow the vector): index, and re-fetch.
        for (size_t i = 0; i < actions_.size(); ++i) {
            if (actions_[i].dead) continue;
            actions_[i].dead = true;
            actions_[i].action->stop(*this);
        }
        return;
    }
    // stop() may start or stop actions on this node; work on a detached list.
    auto stopping = std::move(actions_);
    actions_.clear();
    count_subtree_actions(-static_cast<std::ptrdiff_t>(stopping.size()));
    for (auto& ra : stopping)
        if (!ra.dead) ra.action->stop(*this);
}

void Node::stop_action_by_tag(int tag) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].dead || actions_[i].tag != tag) continue;
        actions_[i].dead = true;
        actions_[i].action->stop(*this);
    }
    if (!updating_actions_) drop_dead_actions();
}

bool Node::is_action_running(int tag) const {
    for (auto& ra : actions_)
        if (!ra.dead && ra.tag == tag) return true;
    return false;
}

size_t Node::running_action_count() const {
    size_t n = 0;
    for (auto& ra : actions_)
        if (!ra.dead) ++n;
    return n;
}

void Node::stop_actions_tree() {
    stop_all_actions();
    for (auto& c : children_) c->stop_actions_tree();
}

void Node::update_actions(float dt) {
    if (g_pass_depth > 0) {
        update_tree(dt);
        return;
    }
    ++g_pass;
    ++g_pass_depth;
    FrameGuard guard;
    update_tree(dt);
    --g_pass_depth;
}

void Node::update_tree(float dt) {
    if (visited_pass_ == g_pass) return;
    visited_pass_ = g_pass;
    if (!actions_.empty()) {
        updating_actions_ = true;
        // Index loop: callbacks may append actions (they wait for the next pass).
        bool any_dead = false;
        for (size_t i = 0; i < actions_.size(); ++i) {
            if (actions_[i].dead || actions_[i].started_in_pass == g_pass) {
                any_dead |= actions_[i].dead;
                continue;
            }
            // The step may append to actions_ (moving the entries, not the actions): re-fetch.
            actions_[i].elapsed += dt;
            const float left = actions_[i].action->step(*this, dt);
            if (left >= 0) actions_[i].dead = true;
            any_dead |= actions_[i].dead;
        }
        updating_actions_ = false;
        if (any_dead) drop_dead_actions();
    }
    if (subtree_actions_ > static_cast<std::ptrdiff_t>(actions_.size())) update_children(dt);
}

void Node::update_children(float dt) {
    const uint32_t version = children_version_;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->subtree_actions_ == 0) continue;
        children_[i]->update_tree(dt);
        if (children_version_ != version) {
            // The child list changed under us: finish from a snapshot. Children already stepped
            // this pass skip themselves; removed ones have no actions left.
            const std::vector<NodePtr> snapshot = children_;
            for (const NodePtr& c : snapshot)
                if (c->parent_ == this && c->subtree_actions_ != 0) c->update_tree(dt);
            return;
        }
    }
}

}  // namespace eng
