/*
 * Named timers are passed on to the director's scheduler, looked up on each call. The three
 * scheduling methods first wrap their handler in while_owner_lives, while stopping and asking need
 * only the name.
 */
#include "game/scene/core/scene_timers.h"

#include <memory>
#include <utility>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/services.h"

namespace skr {

eng::Scheduler& SceneTimers::scheduler() const { return eng::services().director->scheduler(); }

// The director may outlive the scene; its timers then find the owner gone and do nothing.
eng::Scheduler::Callback SceneTimers::while_owner_lives(Handler handler) const {
    // A weak pointer keeps the timer from prolonging the owner's life. It is empty until a shared
    // pointer owns the node, so a timer scheduled from the node's own constructor would never run
    // its handler.
    std::weak_ptr<const eng::Node> owner = owner_.weak_from_this();
    return [owner, handler = std::move(handler)](float dt) {
        // The locked pointer holds the owner until the handler returns, even if the handler
        // removes it from the scene.
        if (auto alive = owner.lock()) handler(dt);
    };
}

void SceneTimers::schedule(const std::string& name, Handler handler, float interval) {
    scheduler().schedule(name, while_owner_lives(std::move(handler)), interval);
}

void SceneTimers::schedule_once(const std::string& name, Handler handler, float delay) {
    scheduler().schedule_once(name, while_owner_lives(std::move(handler)), delay);
}

void SceneTimers::schedule_every_frame(const std::string& name, Handler handler) {
    scheduler().schedule_every_frame(name, while_owner_lives(std::move(handler)));
}

void SceneTimers::unschedule(const std::string& name) { scheduler().unschedule(name); }

bool SceneTimers::is_scheduled(const std::string& name) const {
    return scheduler().is_scheduled(name);
}

}  // namespace skr
