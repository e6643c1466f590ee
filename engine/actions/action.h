#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

class Node;
class Action;
using ActionPtr = std::unique_ptr<Action>;

// Something that changes a node over simulated time. Durations are exact: an action finishes on the
// frame its elapsed time reaches its duration (within 1e-6 s) and hands the time left over to the
// next action of a sequence, so chained timings add up exactly.
class Action {
  public:
    virtual ~Action() = default;
    // Called once when the action starts on a node; captures start values.
    virtual void start(Node& target) = 0;
    // Advances by dt. Returns a negative value while still running; once finished, the unused
    // part of dt (0 or more). Instant actions finish in their first step.
    virtual float step(Node& target, float dt) = 0;
    // Called when the action is stopped before it finished (stopped by tag, all actions stopped,
    // node removed from the tree). Blink restores the visibility it began with.
    virtual void stop(Node& /*target*/) {}
    virtual bool done() const = 0;
    virtual float duration() const { return 0; }
    // What the scene dump calls it ("move_to", "sequence", ...).
    virtual const char* kind() const = 0;
    // The scene dump's view of it: kind, duration (null for ever), elapsed, the kind's own
    // parameters and, for sequences, parallels and repeats, the actions inside.
    virtual void describe(nlohmann::json& out) const;
    virtual ActionPtr clone() const = 0;  // a fresh copy, not started
};

// Calmer motion, for players whom blinking and bouncing trouble: while on, a blink is a still
// wait of the same length (what waits for its end waits as long), and the game leaves out its
// flashes and large sways. Process-wide, set once by the host before the scene is built.
void set_reduced_motion(bool on);
bool reduced_motion();

namespace act {

ActionPtr move_to(float duration, Vec2 to);
ActionPtr move_by(float duration, Vec2 by);
// Moves by `by` while hopping `jumps` times with the given height.
ActionPtr jump_by(float duration, Vec2 by, float height, int jumps);
ActionPtr jump_to(float duration, Vec2 to, float height, int jumps);
ActionPtr scale_to(float duration, float sx, float sy);
ActionPtr scale_to(float duration, float s);
ActionPtr scale_by(float duration, float s);
// Toggles visibility `blinks` times over the duration, then restores the visibility it began with.
// With reduced motion, a delay of the same duration.
ActionPtr blink(float duration, int blinks);
ActionPtr fade_to(float duration, int opacity);
ActionPtr fade_in(float duration);   // to 255
ActionPtr fade_out(float duration);  // to 0
ActionPtr tint_to(float duration, Color3 to);
ActionPtr delay(float duration);
ActionPtr show();
ActionPtr hide();
ActionPtr remove_self();
ActionPtr call(std::function<void()> fn);
ActionPtr sequence(std::vector<ActionPtr> actions);
ActionPtr parallel(std::vector<ActionPtr> actions);  // ends when the longest ends
ActionPtr repeat(ActionPtr action, int times);
ActionPtr repeat_forever(ActionPtr action);

// sequence(a, b, c) and parallel(a, b) without spelling out the vector.
template <class... A>
ActionPtr seq(A&&... a) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(a)), ...);
    return sequence(std::move(v));
}
template <class... A>
ActionPtr par(A&&... a) {
    std::vector<ActionPtr> v;
    (v.push_back(std::forward<A>(a)), ...);
    return parallel(std::move(v));
}

}  // namespace act
}  // namespace eng
