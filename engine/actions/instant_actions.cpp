/*
 * Actions that do their whole work in one call of fire, wrapped by factory functions that hide the
 * concrete classes behind ActionPtr. The base class's step calls fire once per start and hands the
 * time on, so fire has no progress to track. Clones are built from the constructor arguments and
 * begin not yet done.
 */
#include "engine/actions/timed_action.h"
#include "engine/core/node.h"

namespace eng::act {
namespace {

class SetVisible : public InstantAction {
  public:
    explicit SetVisible(bool v) : visible_(v) {}
    void fire(Node& n) override { n.set_visible(visible_); }
    const char* kind() const override { return visible_ ? "show" : "hide"; }
    ActionPtr clone() const override { return std::make_unique<SetVisible>(visible_); }

  private:
    bool visible_;
};

class RemoveSelf : public InstantAction {
  public:
    void fire(Node& n) override { n.remove_from_parent(); }
    const char* kind() const override { return "remove_self"; }
    ActionPtr clone() const override { return std::make_unique<RemoveSelf>(); }
};

class Call : public InstantAction {
  public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    void fire(Node&) override {
        // Calling an empty std::function throws std::bad_function_call, so an action made without
        // a function just finishes.
        if (fn_) fn_();
    }
    const char* kind() const override { return "call"; }
    // Copies the function object: state captured by value is separate in the clone, while captured
    // pointers and references still lead to the same objects.
    ActionPtr clone() const override { return std::make_unique<Call>(fn_); }

  private:
    std::function<void()> fn_;
};

}  // namespace

ActionPtr show() { return std::make_unique<SetVisible>(true); }
ActionPtr hide() { return std::make_unique<SetVisible>(false); }
ActionPtr remove_self() { return std::make_unique<RemoveSelf>(); }
ActionPtr call(std::function<void()> fn) { return std::make_unique<Call>(std::move(fn)); }

}  // namespace eng::act
