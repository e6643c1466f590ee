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
    actions_.push_back(
        std::make_unique<RunningAction>(RunningAction{std::move(action), tag, pass}));
}

void Node::stop_all_actions() {
    if (updating_actions_) {
        for (auto& ra : actions_) {
            if (!ra->dead) {
                ra->dead = true;
                ra->action->stop(*this);
            }
        }
        return;
    }
    // stop() may start or stop actions on this node; work on a detached list.
    auto stopping = std::move(actions_);
    actions_.clear();
    for (auto& ra : stopping)
        if (!ra->dead) ra->action->stop(*this);
}

void Node::stop_action_by_tag(int tag) {
    for (size_t i = 0; i < actions_.size(); ++i) {
        RunningAction& ra = *actions_[i];
        if (ra.dead || ra.tag != tag) continue;
        ra.dead = true;
        ra.action->stop(*this);
    }
    if (!updating_actions_)
        std::erase_if(actions_, [](const std::unique_ptr<RunningAction>& ra) { return ra->dead; });
}

bool Node::is_action_running(int tag) const {
    for (auto& ra : actions_)
        if (!ra->dead && ra->tag == tag) return true;
    return false;
}

size_t Node::running_action_count() const {
    size_t n = 0;
    for (auto& ra : actions_)
        if (!ra->dead) ++n;
    return n;
}

void Node::stop_actions_tree() {
    stop_all_actions();
    for (auto& c : children_) c->stop_actions_tree();
}

void Node::update_actions(float dt) {
    const bool outermost = g_pass_depth == 0;
    if (outermost) ++g_pass;
    ++g_pass_depth;
    FrameGuard guard;
    if (visited_pass_ != g_pass) {
        visited_pass_ = g_pass;
        if (!actions_.empty()) {
            updating_actions_ = true;
            // Index loop: callbacks may append actions (they wait for the next pass).
            for (size_t i = 0; i < actions_.size(); ++i) {
                RunningAction* ra = actions_[i].get();
                if (ra->dead || ra->started_in_pass == g_pass) continue;
                const float left = ra->action->step(*this, dt);
                if (left >= 0 || ra->action->done()) ra->dead = true;
            }
            updating_actions_ = false;
            std::erase_if(actions_,
                          [](const std::unique_ptr<RunningAction>& ra) { return ra->dead; });
        }
        if (!children_.empty()) update_children(dt);
    }
    --g_pass_depth;
}

void Node::update_children(float dt) {
    const uint32_t version = children_version_;
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->update_actions(dt);
        if (children_version_ != version) {
            // The child list changed under us: finish from a snapshot. Children already stepped
            // this pass skip themselves; removed ones have no actions left.
            const std::vector<NodePtr> snapshot = children_;
            for (const NodePtr& c : snapshot)
                if (c->parent_ == this) c->update_actions(dt);
            return;
        }
    }
}

}  // namespace eng
