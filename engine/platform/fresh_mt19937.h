#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace eng {

// The output stream of a freshly seeded std::mt19937, for callers that seed a new generator for
// every draw and take only its first few values. Seeding the standard engine fills and twists all
// 624 words of its state before the first value; the first 227 values need only the first 625
// seeded words untwisted, computed here as far as the draws reach. Later values come from a
// standard engine, so the stream is the same however far it is read.
class FreshMt19937 {
  public:
    using result_type = uint32_t;
    explicit FreshMt19937(uint32_t seed) : seed_(seed) { state_[0] = seed; }

    uint32_t operator()();
    static constexpr uint32_t min() { return 0; }
    static constexpr uint32_t max() { return 0xffffffffu; }

  private:
    static constexpr int kWords = 624;
    static constexpr int kShift = 397;
    static constexpr int kCheapDraws = kWords - kShift;  // 227

    uint32_t word(int i);

    uint32_t seed_;
    int drawn_ = 0;
    int seeded_ = 1;  // state_[0 .. seeded_) hold the seeded words
    uint32_t state_[kWords];
    std::unique_ptr<std::mt19937> rest_;  // past the cheap draws
};

}  // namespace eng
