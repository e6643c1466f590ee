#pragma once

#include <functional>

namespace eng {
class Director;
}

namespace skr {

class AppDelegate;

// Leaving the screen and coming back, as every host does it: the game hears it and the director's
// clock stops or runs again. Nothing happens when the game is already there. `let_go` runs first,
// while the game is still on the screen: the host drops the touches and keys it holds (and notes
// the change in a recording); `before` runs just before the game hears it is back.
void send_to_background(AppDelegate& app, eng::Director& director,
                        const std::function<void()>& let_go);
void bring_to_foreground(AppDelegate& app, eng::Director& director,
                         const std::function<void()>& before = {});

}  // namespace skr
