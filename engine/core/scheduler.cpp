/*
 * Keeps named timers in one list and advances them all from update, which calls each due callback
 * in list order. The schedule methods all go through put, which changes a live timer of that name
 * in place or appends a new one. Removal only marks a timer dead while an update runs, because
 * update walks the list by index; the outermost update erases the dead ones at its end.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/frame_guard.h"

namespace eng {
namespace {
constexpr double kTolerance = 1e-6;
}

Scheduler::Timer* Scheduler::find(const std::string& name) {
    for (auto& t : timers_)
        if (!t.dead && t.name == name) return &t;
    return nullptr;
}

// A replaced timer keeps its place in the list and both its time counters. With 1.5 s elapsed,
// rescheduling from 2 s to 1 s makes it due at the next update. Negative intervals become 0.
void Scheduler::put(const std::string& name, Callback cb, Kind kind, float interval) {
    auto shared = std::make_shared<Callback>(std::move(cb));
    if (Timer* t = find(name)) {
        t->kind = kind;
        t->interval = std::max(0.0f, interval);
        t->cb = std::move(shared);
        return;
    }
    timers_.push_back(Timer{name, kind, std::max(0.0f, interval), 0.0, 0.0, std::move(shared),
                            false, generation_});
}

void Scheduler::schedule(const std::string& name, Callback cb, float interval) {
    put(name, std::move(cb), Kind::Repeating, interval);
}

void Scheduler::schedule_once(const std::string& name, Callback cb, float delay) {
    put(name, std::move(cb), Kind::OneShot, delay);
}

void Scheduler::schedule_every_frame(const std::string& name, Callback cb) {
    put(name, std::move(cb), Kind::EveryFrame, 0);
}

void Scheduler::unschedule(const std::string& name) {
    if (Timer* t = find(name)) t->dead = true;
    if (!updating_) std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

void Scheduler::unschedule_all() {
    for (auto& t : timers_) t.dead = true;
    if (!updating_) timers_.clear();
}

bool Scheduler::is_scheduled(const std::string& name) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.dead && t.name == name; });
}

std::vector<Scheduler::TimerInfo> Scheduler::timers() const {
    std::vector<TimerInfo> out;
    for (const auto& t : timers_)
        if (!t.dead) out.push_back({t.name, t.kind, t.interval, static_cast<float>(t.elapsed)});
    return out;
}

void Scheduler::update(float dt) {
    if (dt < 0) dt = 0;
    FrameGuard guard;  // callbacks may remove nodes whose code is still on the stack
    // A callback may call update again; only the outermost call may erase, since the outer loop
    // still holds an index into the list.
    const bool outer = !updating_;
    updating_ = true;
    // Timers made during this update start counting with the next one.
    const uint64_t this_update = generation_++;
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = &timers_[i];
        // If this update is number 5, a timer made by a callback is stamped 6 and skipped here;
        // the next update is 6 and counts it.
        if (t->dead || t->generation > this_update) continue;
        t->elapsed += dt;
        t->since_fire += dt;
        if (t->kind != Kind::EveryFrame && t->elapsed + kTolerance < t->interval) continue;

        const float since = static_cast<float>(t->since_fire);
        t->since_fire = 0;
        if (t->kind == Kind::OneShot) {
            // Marked before the call, so the callback can schedule the same name again: find skips
            // the dead entry and a new timer is appended.
            t->dead = true;
        } else if (t->kind == Kind::Repeating) {
            // With interval 0.5, 0.7 elapsed leaves 0.2 for the next round. A firing within the
            // tolerance would leave a tiny negative remainder, which becomes 0.
            t->elapsed = std::max(0.0, t->elapsed - t->interval);
        } else {
            t->elapsed = 0;
        }
        // Hold the callback: it may unschedule or replace itself while it runs, and scheduling
        // may grow the vector, so `t` is not used after the call.
        const std::shared_ptr<Callback> cb = t->cb;
        (*cb)(since);
    }
    if (outer) {
        updating_ = false;
        std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    }
}

}  // namespace eng
