#pragma once

namespace skr {

// Milliseconds since the program's static initialisation (just before main; only the dynamic
// loader's work comes earlier), on the monotonic clock. For the start-up figures --verbose prints.
double milliseconds_since_start();

}  // namespace skr
