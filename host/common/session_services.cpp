/*
 * Fills the two platform hooks, an SDL off-screen renderer and, if asked for, the real clock, then
 * passes them with the session's services to the shared wiring.
 */
#include "host/common/session_services.h"

#include <chrono>
#include <utility>

#include "engine/ports/sdl/sdl_backends.h"

namespace skr {

uint64_t real_wall_clock_ms() {
    using namespace std::chrono;
    // system_clock follows the system's date, so a later reading can be lower than an earlier one.
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void install_session_services(const SessionServices& parts, eng::Director& director,
                              SessionClock clock) {
    PlatformHooks hooks;
    hooks.make_offscreen = [](int w, int h) { return eng::make_offscreen_renderer(w, h); };
    if (clock == SessionClock::real) hooks.wall_clock_ms = real_wall_clock_ms;
    install_engine_services(parts, director, std::move(hooks));
}

}  // namespace skr
