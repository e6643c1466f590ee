/*
 * Moves the game off the screen and back, using the director's paused flag to tell which side it
 * is on, so a repeated call returns before its callback or the game hears anything.
 */
#include "host/common/background.h"

#include "engine/core/director.h"
#include "game/app/app_delegate.h"

namespace skr {

void send_to_background(AppDelegate& app, eng::Director& director,
                        const std::function<void()>& let_go) {
    if (director.paused()) return;
    if (let_go) let_go();
    app.did_enter_background();
    director.set_paused(true);
}

void bring_to_foreground(AppDelegate& app, eng::Director& director,
                         const std::function<void()>& before) {
    if (!director.paused()) return;
    if (before) before();
    app.will_enter_foreground();
    director.set_paused(false);
}

}  // namespace skr
