#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace skr {

// counter + amount for the saved 32-bit counters (crystals, scrolls, amulets), stopping at the
// largest value instead of overflowing.
inline int32_t add_counter(int32_t counter, int32_t amount) {
    const int64_t sum = int64_t{counter} + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace skr
