#pragma once

#include <cstdint>
#include <memory>

namespace eng {

// The only place randomness comes from. The system form draws from the default std::random_device
// and the C library's lrand48(); the seeded form replays one reproducible stream from a seed.
class Entropy {
  public:
    virtual ~Entropy() = default;
    virtual uint32_t random_device() = 0;  // one 32-bit value, as a random device gives
    virtual long lrand48() = 0;            // 0 .. 2^31 - 1, as the C lrand48 gives
};

std::unique_ptr<Entropy> make_system_entropy();
std::unique_ptr<Entropy> make_seeded_entropy(uint64_t seed);

}  // namespace eng
