#pragma once

#include "engine/actions/action.h"

namespace eng::act {

inline constexpr double kTimeTolerance = 1e-6;

// An action that runs for a fixed time and maps its progress 0..1 onto the node. The last step
// always applies progress 1, so the end value is exact.
class TimedAction : public Action {
  public:
    explicit TimedAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    void start(Node& target) override {
        elapsed_ = 0;
        done_ = false;
        begin(target);
    }
    float step(Node& target, float dt) override {
        if (done_) return dt;
        elapsed_ += dt;
        if (elapsed_ + kTimeTolerance >= duration_) {
            done_ = true;
            apply(target, 1.0f);
            const double left = elapsed_ - duration_;
            return left > 0 ? static_cast<float>(left) : 0.0f;
        }
        apply(target, static_cast<float>(elapsed_ / duration_));
        return -1;
    }
    bool done() const override { return done_; }
    float duration() const override { return duration_; }
    void describe(nlohmann::json& out) const override;

  protected:
    virtual void begin(Node& target) = 0;
    virtual void apply(Node& target, float progress) = 0;
    // The kind's own figures for the scene dump ("to", "by", "blinks", ...).
    virtual void describe_params(nlohmann::json&) const {}
    float duration_;

  private:
    double elapsed_ = 0;
    bool done_ = false;
};

// Happens at once, in its first step, handing the whole step on.
class InstantAction : public Action {
  public:
    void start(Node&) override { done_ = false; }
    float step(Node& target, float dt) override {
        if (!done_) {
            done_ = true;
            fire(target);
        }
        return dt < 0 ? 0 : dt;
    }
    bool done() const override { return done_; }

  protected:
    virtual void fire(Node& target) = 0;

  private:
    bool done_ = false;
};

}  // namespace eng::act
