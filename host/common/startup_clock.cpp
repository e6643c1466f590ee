/*
 * Measures elapsed time against one steady-clock reading, taken when the globals here are
 * initialised.
 */
#include "host/common/startup_clock.h"

#include <chrono>

namespace skr {
namespace {
const auto kStart = std::chrono::steady_clock::now();
}  // namespace

double milliseconds_since_start() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart)
        .count();
}

}  // namespace skr
