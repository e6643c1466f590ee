/*
 * Picks a session's entropy source and gathers its services into the engine's process-wide set.
 */
#include "host/common/session_wiring.h"

#include <utility>

#include "engine/core/services.h"

namespace skr {

std::unique_ptr<eng::Entropy> make_session_entropy(const std::optional<uint64_t>& seed) {
    return seed ? eng::make_seeded_entropy(*seed) : eng::make_system_entropy();
}

void install_engine_services(const SessionServices& parts, eng::Director& director,
                             PlatformHooks hooks) {
    eng::Services s;
    // Only raw pointers go in: `parts` keeps ownership, and replacing one of its members later
    // would leave the engine with the old pointer.
    s.pictures = parts.pictures.get();
    s.text = parts.text.get();
    s.audio = parts.audio.get();
    s.store = parts.store.get();
    s.entropy = parts.entropy.get();
    s.director = &director;
    s.make_offscreen = std::move(hooks.make_offscreen);
    s.wall_clock_ms = std::move(hooks.wall_clock_ms);
    eng::set_services(s);
}

}  // namespace skr
