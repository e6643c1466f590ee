/*
 * Holds the one process-wide Services record; wall time comes from its hook, else from the
 * director's seconds rounded to milliseconds, else it is 0.
 */
#include "engine/core/services.h"

#include <cmath>

#include "engine/core/director.h"

namespace eng {
namespace {
Services g_services;
}

Services& services() { return g_services; }
void set_services(const Services& s) { g_services = s; }

uint64_t wall_clock_ms() {
    if (g_services.wall_clock_ms) return g_services.wall_clock_ms();
    if (g_services.director)
        return static_cast<uint64_t>(std::llround(g_services.director->time() * 1000.0));
    return 0;
}

}  // namespace eng
