/*
 * Picks a session's randomness and clock and hands the engine plain pointers to its services.
 * SessionServices keeps ownership, so its parts and the director must outlive their use by the
 * engine.
 */
#include "host/session_services.h"

#include <chrono>

#include "engine/core/services.h"
#include "engine/platform/entropy.h"
#include "engine/render/renderer.h"
#include "engine/sdl/sdl_backends.h"

namespace skr {

// What counts is whether a seed is given, not its value, so a seed of 0 is reproducible too.
std::unique_ptr<eng::Entropy> make_session_entropy(const std::optional<uint64_t>& seed) {
    return seed ? eng::make_seeded_entropy(*seed) : eng::make_system_entropy();
}

// Follows the system clock, so it can jump when the device's time is changed.
uint64_t real_wall_clock_ms() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

void install_session_services(const SessionServices& parts, eng::Director& director,
                              SessionClock clock) {
    eng::Services s;
    s.pictures = parts.pictures.get();
    s.text = parts.text.get();
    s.audio = parts.audio.get();
    s.store = parts.store.get();
    s.entropy = parts.entropy.get();
    s.director = &director;
    s.make_offscreen = [](int w, int h) { return eng::make_offscreen_renderer(w, h); };
    // Left unset, the engine reads the director's simulated time.
    if (clock == SessionClock::real) s.wall_clock_ms = real_wall_clock_ms;
    eng::set_services(s);
}

}  // namespace skr
