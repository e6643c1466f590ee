/*
 * Drives a node's position, scale, visibility, opacity or colour from a progress value.
 * TimedAction::start() calls begin(), where an action captures the node's current state, and each
 * step then calls apply() with progress that ends at 1. Moves and jumps add their change to
 * whatever else moved the node, while the other actions write absolute values, so the last writer
 * wins. A clone is built from the constructor's arguments and carries over no progress or captured
 * state. Callers get the classes only through the factory functions at the end.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/actions/timed_action.h"
#include "engine/core/node.h"

namespace eng::act {
namespace {

// Moves stack: each step adds only its own change since the last one, so a move and a jump (or
// two moves) running together on one node add up instead of overwriting each other.
class MoveBy : public TimedAction {
  public:
    MoveBy(float d, Vec2 by) : TimedAction(d), by_(by) {}
    void begin(Node& n) override { start_ = last_ = n.position(); }
    void apply(Node& n, float t) override {
        // Whatever moved the node since our last write is folded into the start. A node at 10
        // moving by 100 is put at 60 at half progress; if another action shifts it to 65, the
        // start becomes 15 and progress 0.6 gives 75. Comparing against last_ is what tells
        // foreign movement from our own.
        start_ = start_ + (n.position() - last_);
        last_ = start_ + by_ * t;
        n.set_position(last_);
    }
    const char* kind() const override { return "move_by"; }
    void describe_params(nlohmann::json& out) const override { out["by"] = {by_.x, by_.y}; }
    ActionPtr clone() const override { return std::make_unique<MoveBy>(duration_, by_); }

  protected:
    Vec2 by_;
    Vec2 start_, last_;
};

// A move whose offset is worked out at each start, so running it again heads for the same point
// from wherever the node then stands. Other movement during the run still adds up, and the node
// then ends off the target by that amount.
class MoveTo : public MoveBy {
  public:
    MoveTo(float d, Vec2 to) : MoveBy(d, {}), to_(to) {}
    void begin(Node& n) override {
        by_ = to_ - n.position();
        MoveBy::begin(n);
    }
    const char* kind() const override { return "move_to"; }
    void describe_params(nlohmann::json& out) const override { out["to"] = {to_.x, to_.y}; }
    // Must be overridden: the inherited clone would copy by_, which depends on where this action
    // last started, instead of the destination.
    ActionPtr clone() const override { return std::make_unique<MoveTo>(duration_, to_); }

  private:
    Vec2 to_;
};

// A straight move with a row of parabolic hops laid over its y. Zero jumps leave just the straight
// move.
class JumpBy : public TimedAction {
  public:
    JumpBy(float d, Vec2 by, float height, int jumps)
        : TimedAction(d), by_(by), height_(height), jumps_(jumps < 0 ? 0 : jumps) {}
    void begin(Node& n) override { start_ = last_ = n.position(); }
    void apply(Node& n, float t) override {
        float hop = 0;
        // The hop is left at zero for the final step, so rounding in the fraction below can't
        // leave the node above its landing point.
        if (t < 1) {
            // The whole part of x is the hop number and f the way through it. With 2 jumps,
            // progress 0.25 gives x = 0.5 and f = 0.5, so 4 * f * (1 - f) is 1 and the node is at
            // full height; progress 0.5 gives f = 0, back on the ground between hops.
            const float x = t * static_cast<float>(jumps_);
            const float f = x - static_cast<float>(static_cast<int>(x));  // x >= 0
            hop = height_ * 4 * f * (1 - f);
        }
        start_ = start_ + (n.position() - last_);
        // The hop goes into last_ but not into start_. The next step subtracts last_ from the
        // position, so the hop cancels out and doesn't build up from step to step.
        last_ = {start_.x + by_.x * t, start_.y + by_.y * t + hop};
        n.set_position(last_);
    }
    const char* kind() const override { return "jump_by"; }
    void describe_params(nlohmann::json& out) const override {
        out["by"] = {by_.x, by_.y};
        out["height"] = height_;
        out["jumps"] = jumps_;
    }
    ActionPtr clone() const override {
        return std::make_unique<JumpBy>(duration_, by_, height_, jumps_);
    }

  protected:
    Vec2 by_;
    float height_;
    int jumps_;
    Vec2 start_, last_;
};

// Finds its offset at each start as MoveTo does and leaves the hops to JumpBy.
class JumpTo : public JumpBy {
  public:
    JumpTo(float d, Vec2 to, float height, int jumps) : JumpBy(d, {}, height, jumps), to_(to) {}
    void begin(Node& n) override {
        by_ = to_ - n.position();
        JumpBy::begin(n);
    }
    const char* kind() const override { return "jump_to"; }
    void describe_params(nlohmann::json& out) const override {
        out["to"] = {to_.x, to_.y};
        out["height"] = height_;
        out["jumps"] = jumps_;
    }
    ActionPtr clone() const override {
        return std::make_unique<JumpTo>(duration_, to_, height_, jumps_);
    }

  private:
    Vec2 to_;
};

// Serves both scale_to and scale_by; relative_ decides whether sx_ and sy_ are end values or
// factors.
class ScaleTo : public TimedAction {
  public:
    ScaleTo(float d, float sx, float sy, bool relative)
        : TimedAction(d), sx_(sx), sy_(sy), relative_(relative) {}
    void begin(Node& n) override {
        x0_ = n.scale_x();
        y0_ = n.scale_y();
        // Factors apply to the scale at the start: from 0.5, a factor of 2 ends at 1, and running
        // the action again ends at 2.
        x1_ = relative_ ? x0_ * sx_ : sx_;
        y1_ = relative_ ? y0_ * sy_ : sy_;
    }
    void apply(Node& n, float t) override {
        // The end value is assigned directly because x0 + (x1 - x0) can differ from x1 by float
        // rounding.
        n.set_scale_x(t >= 1 ? x1_ : x0_ + (x1_ - x0_) * t);
        n.set_scale_y(t >= 1 ? y1_ : y0_ + (y1_ - y0_) * t);
    }
    const char* kind() const override { return relative_ ? "scale_by" : "scale_to"; }
    void describe_params(nlohmann::json& out) const override {
        out[relative_ ? "by" : "to"] = {sx_, sy_};
    }
    ActionPtr clone() const override {
        return std::make_unique<ScaleTo>(duration_, sx_, sy_, relative_);
    }

  private:
    float sx_, sy_;
    bool relative_;
    float x0_ = 1, y0_ = 1, x1_ = 1, y1_ = 1;
};

// Flips visibility relative to what the node had at the start, so a hidden node flashes into view
// instead.
class Blink : public TimedAction {
  public:
    Blink(float d, int blinks) : TimedAction(d), blinks_(blinks < 0 ? 0 : blinks) {}
    void begin(Node& n) override { was_visible_ = n.visible(); }
    void apply(Node& n, float t) override {
        // Restores the starting state at the end, and also keeps zero blinks away from the
        // division below.
        if (t >= 1 || blinks_ == 0) {
            n.set_visible(was_visible_);
            return;
        }
        // Each blink is one slice, flipped in its first half and restored in its second. With 2
        // blinks a slice is 0.5: progress 0.1 is flipped, 0.3 is restored, and 0.6 lies 0.1 into
        // the second slice and is flipped again.
        const float slice = 1.0f / static_cast<float>(blinks_);
        const float m = t - slice * static_cast<float>(static_cast<int>(t / slice));
        n.set_visible(m > slice / 2 ? was_visible_ : !was_visible_);
    }
    // Without this, an action stopped in the flipped half of a slice would leave the node that
    // way.
    void stop(Node& n) override { n.set_visible(was_visible_); }
    const char* kind() const override { return "blink"; }
    void describe_params(nlohmann::json& out) const override { out["blinks"] = blinks_; }
    ActionPtr clone() const override { return std::make_unique<Blink>(duration_, blinks_); }

  private:
    int blinks_;
    bool was_visible_ = true;
};

class FadeTo : public TimedAction {
  public:
    FadeTo(float d, int to) : TimedAction(d), to_(to) {}
    void begin(Node& n) override { from_ = n.opacity(); }
    void apply(Node& n, float t) override {
        const float v = static_cast<float>(from_) + static_cast<float>(to_ - from_) * t;
        // Adding a half before the cast rounds to the nearest integer, which works only for values
        // that aren't negative. From 255 to 0 at half progress, 127.5 becomes 128.
        n.set_opacity(static_cast<int>(v + 0.5f));  // v >= 0
    }
    const char* kind() const override { return "fade_to"; }
    void describe_params(nlohmann::json& out) const override { out["to"] = to_; }
    ActionPtr clone() const override { return std::make_unique<FadeTo>(duration_, to_); }

  private:
    int to_;
    int from_ = 255;
};

class TintTo : public TimedAction {
  public:
    TintTo(float d, Color3 to) : TimedAction(d), to_(to) {}
    void begin(Node& n) override { from_ = n.color(); }
    void apply(Node& n, float t) override {
        // The difference is taken in float, so a falling channel doesn't wrap around. From 0 to
        // 255 at half progress the sum is 128; at the end it is 255.5, which truncates to 255 and
        // still fits the byte.
        auto mix = [t](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - a) * t +
                                        0.5f);
        };
        n.set_color({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
    }
    const char* kind() const override { return "tint_to"; }
    void describe_params(nlohmann::json& out) const override { out["to"] = {to_.r, to_.g, to_.b}; }
    ActionPtr clone() const override { return std::make_unique<TintTo>(duration_, to_); }

  private:
    Color3 to_;
    Color3 from_;
};

// Touches nothing on the node; the timing in TimedAction is all it needs.
class Delay : public TimedAction {
  public:
    explicit Delay(float d) : TimedAction(d) {}
    void begin(Node&) override {}
    void apply(Node&, float) override {}
    const char* kind() const override { return "delay"; }
    ActionPtr clone() const override { return std::make_unique<Delay>(duration_); }
};

}  // namespace

ActionPtr move_to(float duration, Vec2 to) { return std::make_unique<MoveTo>(duration, to); }
ActionPtr move_by(float duration, Vec2 by) { return std::make_unique<MoveBy>(duration, by); }
ActionPtr jump_by(float duration, Vec2 by, float height, int jumps) {
    return std::make_unique<JumpBy>(duration, by, height, jumps);
}
ActionPtr jump_to(float duration, Vec2 to, float height, int jumps) {
    return std::make_unique<JumpTo>(duration, to, height, jumps);
}
ActionPtr scale_to(float duration, float sx, float sy) {
    return std::make_unique<ScaleTo>(duration, sx, sy, false);
}
ActionPtr scale_to(float duration, float s) {
    return std::make_unique<ScaleTo>(duration, s, s, false);
}
ActionPtr scale_by(float duration, float s) {
    return std::make_unique<ScaleTo>(duration, s, s, true);
}
ActionPtr blink(float duration, int blinks) {
    if (reduced_motion()) return std::make_unique<Delay>(duration);
    return std::make_unique<Blink>(duration, blinks);
}
ActionPtr fade_to(float duration, int opacity) {
    return std::make_unique<FadeTo>(duration, opacity);
}
// Starts from the node's current opacity, not from 0, so a node already opaque shows no change.
ActionPtr fade_in(float duration) { return std::make_unique<FadeTo>(duration, 255); }
ActionPtr fade_out(float duration) { return std::make_unique<FadeTo>(duration, 0); }
ActionPtr tint_to(float duration, Color3 to) { return std::make_unique<TintTo>(duration, to); }
ActionPtr delay(float duration) { return std::make_unique<Delay>(duration); }

}  // namespace eng::act

namespace eng {
namespace {
// One plain flag for the whole process, off until set.
bool g_reduced_motion = false;
}  // namespace

void set_reduced_motion(bool on) { g_reduced_motion = on; }
bool reduced_motion() { return g_reduced_motion; }
}  // namespace eng
