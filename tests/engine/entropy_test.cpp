/*
 * Checks that seeded entropy replays the same values for a seed and matches the C library's
 * lrand48(), and that system entropy varies and stays in range.
 */
#include "engine/platform/entropy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace eng {
namespace {

TEST(Entropy, SeededLrand48MatchesTheCLibraryStartedWithTheSameSeed) {
    for (uint64_t seed : {0ull, 1ull, 42ull, 0xdeadbeefull, 0x123456789ull}) {
        // srand48() keeps only the low 32 bits, so the last seed must act like 0x23456789.
        auto e = make_seeded_entropy(seed);
        ::srand48(static_cast<long>(seed));
        for (int i = 0; i < 100; ++i) ASSERT_EQ(e->lrand48(), ::lrand48()) << "seed " << seed;
    }
}

TEST(Entropy, SeededStreamsReplayAndDifferBySeed) {
    auto a = make_seeded_entropy(7), b = make_seeded_entropy(7), c = make_seeded_entropy(8);
    std::vector<uint32_t> va, vb, vc;
    for (int i = 0; i < 16; ++i) {
        va.push_back(a->random_device());
        vb.push_back(b->random_device());
        vc.push_back(c->random_device());
    }
    EXPECT_EQ(va, vb);
    EXPECT_NE(va, vc);
    // Allows one repeat among the 16 values.
    EXPECT_GT(std::set<uint32_t>(va.begin(), va.end()).size(), 14u);
}

TEST(Entropy, SystemSourceGivesValuesInRange) {
    auto e = make_system_entropy();
    std::set<uint32_t> seen;
    for (int i = 0; i < 32; ++i) {
        const long l = e->lrand48();
        // The range of the C function: from 0 up to, but not including, 2^31.
        EXPECT_GE(l, 0);
        EXPECT_LT(l, 1L << 31);
        seen.insert(e->random_device());
    }
    EXPECT_GT(seen.size(), 28u);
}

}  // namespace
}  // namespace eng
