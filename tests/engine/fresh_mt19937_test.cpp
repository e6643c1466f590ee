#include "engine/platform/fresh_mt19937.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace eng {
namespace {

// The cheap generator must give exactly the standard engine's stream, including across the point
// where it hands over to a standard engine (after 227 values).
TEST(FreshMt19937, GivesTheStandardStreamForAnySeedAndLength) {
    const uint32_t seeds[] = {0u, 1u, 5489u, 0x7fffffffu, 0x80000000u, 0xffffffffu, 2024u};
    const int lengths[] = {1, 2, 226, 227, 228, 1300};
    for (uint32_t seed : seeds) {
        for (int length : lengths) {
            std::mt19937 standard(seed);
            FreshMt19937 fresh(seed);
            for (int i = 0; i < length; ++i) {
                ASSERT_EQ(fresh(), standard()) << "seed " << seed << ", value " << i;
            }
        }
    }
}

TEST(FreshMt19937, ServesTheStandardDistributions) {
    std::mt19937 standard(77);
    FreshMt19937 fresh(77);
    std::uniform_int_distribution<int> pick(-5, 1000);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(pick(fresh), pick(standard));
}

}  // namespace
}  // namespace eng
