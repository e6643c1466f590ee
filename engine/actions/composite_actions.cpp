/*
 * Combines actions into ones that run in order, side by side or in rounds, each an action itself
 * and so nestable. Time travels through the return value of step: negative means still running,
 * anything else is the unused part of dt, which goes on to the next part or round. start has to
 * come before step, because it resets the progress that step and stop read. Each describe sets
 * "elapsed" from the children before calling Action::describe, which keeps a value already
 * present.
 */
#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/actions/timed_action.h"
#include "engine/core/node.h"

namespace eng::act {
namespace {

// Needs a list without nulls; the constructors of Sequence and Parallel drop them before anything
// gets here.
std::vector<ActionPtr> clone_all(const std::vector<ActionPtr>& v) {
    std::vector<ActionPtr> out;
    out.reserve(v.size());
    for (const auto& a : v) out.push_back(a->clone());
    return out;
}

class Sequence : public Action {
  public:
    explicit Sequence(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {
        std::erase(parts_, nullptr);
    }
    void start(Node& n) override {
        index_ = 0;
        // Later parts are started in step, each when its predecessor ends, so they capture the
        // node as that one left it.
        if (!parts_.empty()) parts_[0]->start(n);
    }
    // With parts of 0.3 s and 0.5 s, a first step of 0.4 finishes the first with 0.1 left, starts
    // the second and advances it by 0.1, then returns -1. An empty or finished sequence gives dt
    // back whole.
    float step(Node& n, float dt) override {
        while (index_ < parts_.size()) {
            const float left = parts_[index_]->step(n, dt);
            if (left < 0) return -1;
            // Hand the time left over to the next part, in the same step.
            dt = left;
            if (++index_ < parts_.size()) parts_[index_]->start(n);
        }
        return dt;
    }
    void stop(Node& n) override {
        // Just the running part is stopped: earlier ones have finished and later ones were never
        // started.
        if (index_ < parts_.size()) parts_[index_]->stop(n);
    }
    bool done() const override { return index_ >= parts_.size(); }
    float duration() const override {
        float d = 0;
        for (const auto& a : parts_) d += a->duration();
        return d;
    }
    const char* kind() const override { return "sequence"; }
    // Parts already done show their whole length, parts still to come none (a repeat may have
    // left them with the previous round's time).
    void describe(nlohmann::json& out) const override {
        nlohmann::json parts = nlohmann::json::array();
        double elapsed = 0;
        for (size_t i = 0; i < parts_.size(); ++i) {
            nlohmann::json part = nlohmann::json::object();
            parts_[i]->describe(part);
            if (i < index_) part["elapsed"] = parts_[i]->duration();
            if (i > index_) part["elapsed"] = 0.0;
            elapsed += part["elapsed"].get<double>();
            parts.push_back(std::move(part));
        }
        out["elapsed"] = elapsed;
        Action::describe(out);
        out["actions"] = std::move(parts);
    }
    ActionPtr clone() const override { return std::make_unique<Sequence>(clone_all(parts_)); }

  private:
    std::vector<ActionPtr> parts_;
    // The part now running; equals parts_.size() once the sequence is done.
    size_t index_ = 0;
};

class Parallel : public Action {
  public:
    explicit Parallel(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {
        std::erase(parts_, nullptr);
    }
    void start(Node& n) override {
        // Sized here, not in the constructor, and cleared again for every round of a repeat; step
        // and stop index it by part.
        finished_.assign(parts_.size(), false);
        for (auto& a : parts_) a->start(n);
        // With no parts it is done at once, and step hands back all of dt.
        done_ = parts_.empty();
    }
    float step(Node& n, float dt) override {
        if (done_) return dt;
        bool all = true;
        float least_left = dt;
        for (size_t i = 0; i < parts_.size(); ++i) {
            // A finished part must not be stepped again; it also has no say in the time left over,
            // which depends on the parts ending in this step.
            if (finished_[i]) continue;
            const float left = parts_[i]->step(n, dt);
            if (left < 0) {
                all = false;
            } else {
                finished_[i] = true;
                // If parts with 0.2 s and 0.4 s to go get a dt of 0.5, they return 0.3 and 0.1,
                // and 0.1 is passed on.
                least_left = std::min(least_left, left);
            }
        }
        if (!all) return -1;
        // The part that finished last (least time over) decides what is left.
        done_ = true;
        return least_left;
    }
    void stop(Node& n) override {
        for (size_t i = 0; i < parts_.size(); ++i)
            if (!finished_[i]) parts_[i]->stop(n);
    }
    bool done() const override { return done_; }
    float duration() const override {
        float d = 0;
        for (const auto& a : parts_) d = std::max(d, a->duration());
        return d;
    }
    const char* kind() const override { return "parallel"; }
    void describe(nlohmann::json& out) const override {
        nlohmann::json parts = nlohmann::json::array();
        double elapsed = 0;
        for (const auto& a : parts_) {
            nlohmann::json part = nlohmann::json::object();
            a->describe(part);
            elapsed = std::max(elapsed, part["elapsed"].get<double>());
            parts.push_back(std::move(part));
        }
        out["elapsed"] = elapsed;
        Action::describe(out);
        out["actions"] = std::move(parts);
    }
    ActionPtr clone() const override { return std::make_unique<Parallel>(clone_all(parts_)); }

  private:
    std::vector<ActionPtr> parts_;
    std::vector<bool> finished_;
    bool done_ = false;
};

// Repeats `inner` `times` times (forever when times < 0). An inner action that takes no time runs
// once per step rather than looping without end within one step.
class Repeat : public Action {
  public:
    // zero_length_ reads the member inner_, since the parameter has been moved from by then; this
    // relies on inner_ being declared before zero_length_.
    Repeat(ActionPtr inner, int times)
        : inner_(std::move(inner)),
          times_(times),
          zero_length_(!inner_ || inner_->duration() <= 0) {}
    void start(Node& n) override {
        count_ = 0;
        // Zero rounds or no inner action counts as done from the start, so step never touches a
        // null inner_.
        done_ = !inner_ || times_ == 0;
        if (!done_) inner_->start(n);
    }
    float step(Node& n, float dt) override {
        if (done_) return dt;
        // One step can span several rounds: a fresh 0.25 s action given a dt of 0.6 completes two
        // rounds and takes the remaining 0.1 into a third.
        for (;;) {
            const float left = inner_->step(n, dt);
            if (left < 0) return -1;
            ++count_;
            if (times_ >= 0 && count_ >= times_) {
                done_ = true;
                return left;
            }
            // Restarted before any return, so the next step or stop meets a started action.
            inner_->start(n);
            // The rest of dt is dropped here; three rounds of an instant action therefore take
            // three steps, the last of which returns its time left over.
            if (zero_length_) return -1;
            dt = left;
        }
    }
    void stop(Node& n) override {
        // After the last round inner_ is not restarted, so once done there is nothing to stop.
        if (!done_ && inner_) inner_->stop(n);
    }
    bool done() const override { return done_; }
    float duration() const override {
        if (!inner_) return 0;
        if (times_ < 0) return std::numeric_limits<float>::infinity();
        return inner_->duration() * static_cast<float>(times_);
    }
    const char* kind() const override { return times_ < 0 ? "repeat_forever" : "repeat"; }
    // "count": rounds finished; "times": null for ever.
    void describe(nlohmann::json& out) const override {
        nlohmann::json inner = nlohmann::json::object();
        if (inner_) inner_->describe(inner);
        const double round = inner_ ? inner_->duration() : 0;
        out["elapsed"] = round * count_ + (inner_ ? inner["elapsed"].get<double>() : 0.0);
        Action::describe(out);
        out["times"] = times_ < 0 ? nlohmann::json(nullptr) : nlohmann::json(times_);
        out["count"] = count_;
        nlohmann::json parts = nlohmann::json::array();
        if (inner_) parts.push_back(std::move(inner));
        out["actions"] = std::move(parts);
    }
    ActionPtr clone() const override {
        // Copies the setup but not count_ or done_, so the copy begins at its first round.
        return std::make_unique<Repeat>(inner_ ? inner_->clone() : nullptr, times_);
    }

  private:
    ActionPtr inner_;
    int times_;
    bool zero_length_;
    int count_ = 0;
    bool done_ = false;
};

}  // namespace

ActionPtr sequence(std::vector<ActionPtr> actions) {
    return std::make_unique<Sequence>(std::move(actions));
}
ActionPtr parallel(std::vector<ActionPtr> actions) {
    return std::make_unique<Parallel>(std::move(actions));
}
ActionPtr repeat(ActionPtr action, int times) {
    // Repeat takes a negative count as endless, so negative values are clamped to 0 and run no
    // rounds.
    return std::make_unique<Repeat>(std::move(action), times < 0 ? 0 : times);
}
ActionPtr repeat_forever(ActionPtr action) {
    return std::make_unique<Repeat>(std::move(action), -1);
}

}  // namespace eng::act
