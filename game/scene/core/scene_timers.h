#pragma once

#include <functional>
#include <string>

#include "engine/core/scheduler.h"

namespace eng {
class Node;
}

namespace skr {

// The scene's named timers (names in core/timer_names.h), for every subsystem. A handler runs only
// while the scene node that owns the timers is alive, so a subsystem may bind itself freely.
class SceneTimers {
  public:
    using Handler = std::function<void(float dt)>;
    explicit SceneTimers(const eng::Node& owner) : owner_(owner) {}

    void schedule(const std::string& name, Handler handler, float interval);  // repeating
    void schedule_once(const std::string& name, Handler handler, float delay);
    void schedule_every_frame(const std::string& name, Handler handler);
    void unschedule(const std::string& name);
    bool is_scheduled(const std::string& name) const;

  private:
    eng::Scheduler::Callback while_owner_lives(Handler handler) const;
    eng::Scheduler& scheduler() const;

    const eng::Node& owner_;
};

}  // namespace skr
