#include "engine/platform/fresh_mt19937.h"

namespace eng {

uint32_t FreshMt19937::word(int i) {
    for (; seeded_ <= i; ++seeded_) {
        const uint32_t prev = state_[seeded_ - 1];
        state_[seeded_] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<uint32_t>(seeded_);
    }
    return state_[i];
}

uint32_t FreshMt19937::operator()() {
    if (drawn_ >= kCheapDraws) {
        if (!rest_) {
            rest_ = std::make_unique<std::mt19937>(seed_);
            rest_->discard(kCheapDraws);
        }
        ++drawn_;
        return static_cast<uint32_t>((*rest_)());
    }
    const int k = drawn_++;
    // The twist of word k, which reads words k, k + 1 and k + 397 as seeded (none twisted yet
    // while k < 227), then the standard tempering.
    const uint32_t far = word(k + kShift);
    const uint32_t y = (state_[k] & 0x80000000u) | (word(k + 1) & 0x7fffffffu);
    uint32_t z = far ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680u;
    z ^= (z << 15) & 0xefc60000u;
    z ^= z >> 18;
    return z;
}

}  // namespace eng
