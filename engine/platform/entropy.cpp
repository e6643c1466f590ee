#include "engine/platform/entropy.h"

#include <cstdlib>
#include <memory>
#include <random>

namespace eng {
namespace {

class SystemEntropy : public Entropy {
  public:
    uint32_t random_device() override {
        // A fresh device each time, as every caller of the game's integer draw expects. Built
        // with no token: each C++ library knows its own default, and the browser's refuses the
        // desktop's ("default") with an abort.
        std::random_device rd;
        return static_cast<uint32_t>(rd());
    }
    long lrand48() override { return ::lrand48(); }
};

// A reproducible replay of both sources. The lrand48 part is the C library's 48-bit generator
// (x' = 0x5DEECE66D x + 11 mod 2^48, output the top 31 bits) started as srand48(seed) starts it.
class SeededEntropy : public Entropy {
  public:
    explicit SeededEntropy(uint64_t seed)
        : device_state_(seed ^ 0x6a09e667f3bcc908ull),
          lcg_(((seed & 0xffffffffull) << 16) | 0x330eull) {}

    uint32_t random_device() override {
        // splitmix64
        uint64_t z = (device_state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    long lrand48() override {
        lcg_ = (0x5deece66dull * lcg_ + 0xbull) & ((1ull << 48) - 1);
        return static_cast<long>(lcg_ >> 17);
    }

  private:
    uint64_t device_state_;
    uint64_t lcg_;
};

}  // namespace

std::unique_ptr<Entropy> make_system_entropy() { return std::make_unique<SystemEntropy>(); }
std::unique_ptr<Entropy> make_seeded_entropy(uint64_t seed) {
    return std::make_unique<SeededEntropy>(seed);
}

}  // namespace eng
