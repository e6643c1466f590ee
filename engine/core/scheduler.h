#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Named timers. A name identifies a handler: scheduling a name that is already scheduled replaces
// its interval (and callback) and keeps the time already elapsed; unscheduling a name that is not
// scheduled does nothing. Timing is exact in simulated time: elapsed time accumulates frame by
// frame, a timer fires when it reaches its interval (within 1e-6 s), the remainder carries over,
// and a timer fires at most once per frame. The callback receives the time since its last firing.
// Callbacks may schedule and unschedule any timer, themselves included.
class Scheduler {
  public:
    using Callback = std::function<void(float dt)>;

    enum class Kind { Repeating, OneShot, EveryFrame };
    struct TimerInfo {
        std::string name;
        Kind kind;
        float interval;
        float elapsed;
    };

    void schedule(const std::string& name, Callback cb, float interval);  // repeating
    void schedule_once(const std::string& name, Callback cb, float delay);
    void schedule_every_frame(const std::string& name, Callback cb);
    void unschedule(const std::string& name);
    void unschedule_all();
    bool is_scheduled(const std::string& name) const;
    std::vector<TimerInfo> timers() const;  // in scheduling order

    void update(float dt);

  private:
    struct Timer {
        std::string name;
        Kind kind;
        float interval;
        double elapsed;                // towards the next firing; the remainder carries over
        double since_fire;             // handed to the callback
        std::shared_ptr<Callback> cb;  // shared so a callback may replace itself while running
        bool dead;
        uint64_t generation;  // the update in which it was created
    };
    Timer* find(const std::string& name);
    void put(const std::string& name, Callback cb, Kind kind, float interval);

    std::vector<Timer> timers_;
    uint64_t generation_ = 0;
    bool updating_ = false;
};

}  // namespace eng
