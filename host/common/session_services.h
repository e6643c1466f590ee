#pragma once

#include <cstdint>

#include "host/common/session_wiring.h"

namespace skr {

// What eng::wall_clock_ms reads: the real clock in a window, the director's simulated time
// headless so that a seeded script replays exactly.
enum class SessionClock { real, simulated };

// Milliseconds since the epoch, as the game's timed bonuses measure them on a device.
uint64_t real_wall_clock_ms();

// The desktop's wiring: install_engine_services with SDL's off-screen renderer and `clock`.
void install_session_services(const SessionServices& parts, eng::Director& director,
                              SessionClock clock);

}  // namespace skr
