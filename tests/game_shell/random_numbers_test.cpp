/*
 * Checks the game's two random helpers against a scripted entropy source reached through the
 * global services. The fixture replaces only the entropy service, so the integer helper draws on
 * device seeds and the float helper on queued lrand48 values, both chosen by the test. That makes
 * the expected numbers exact and repeatable.
 */
#include "game/scene/core/random_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <deque>
#include <set>

#include "engine/core/services.h"
#include "engine/platform/entropy.h"
#include "game/scene/hello_world.h"

namespace skr {
namespace {

// Hands out consecutive random-device seeds and queued lrand48 values, and counts the draws.
class CountingEntropy : public eng::Entropy {
  public:
    uint32_t random_device() override {
        ++device_draws;
        return next_seed++;
    }
    // An empty queue yields 0, so a test that queues nothing still gets a defined draw.
    long lrand48() override {
        const long v = lrand_values.empty() ? 0 : lrand_values.front();
        if (!lrand_values.empty()) lrand_values.pop_front();
        return v;
    }
    uint32_t next_seed = 0;
    int device_draws = 0;
    std::deque<long> lrand_values;
};

class RandomNumbers : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = eng::services();
        eng::Services s = saved_;
        s.entropy = &entropy_;
        eng::set_services(s);
    }
    // Puts the earlier services back before entropy_ is destroyed, so the global pointer does not
    // outlive it.
    void TearDown() override { eng::set_services(saved_); }
    CountingEntropy entropy_;
    eng::Services saved_;
};

TEST_F(RandomNumbers, SingleValueRangeAlwaysGivesThatValue) {
    for (int i = 0; i < 200; ++i) EXPECT_EQ(getRandom(1, 1), 1);
}

TEST_F(RandomNumbers, SmallRangeReachesEveryValueAndNothingElse) {
    std::set<int> seen;
    // One seed is used per call, 0 to 299 in turn, so the values seen do not vary from run to run.
    for (int i = 0; i < 300; ++i) {
        const int v = getRandom(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(RandomNumbers, EveryCallSeedsAFreshGeneratorFromTheDevice) {
    getRandom(1, 100);
    getRandom(1, 100);
    EXPECT_EQ(entropy_.device_draws, 2);

    // The same seed gives the same value: no generator state carries over between calls.
    entropy_.next_seed = 42;
    const int first = getRandom(-1000, 1000);
    entropy_.next_seed = 42;
    EXPECT_EQ(getRandom(-1000, 1000), first);
}

TEST_F(RandomNumbers, MatchesTheMersenneTwisterStream) {
    // MT19937 seeded with 5489 first yields 3499211612.
    struct Case {
        int a, b, expected;
    };
    const Case cases[] = {
        {0, 9, 8},  // 3499211612 / (4294967295 / 10)
        {1, 1, 1},
        {INT_MIN, INT_MAX, 1351727964},  // the full range adds the raw draw to a
        {-5, 4, 3},                      // a + 8
    };
    for (const Case& c : cases) {
        entropy_.next_seed = 5489;
        EXPECT_EQ(getRandom(c.a, c.b), c.expected) << c.a << ".." << c.b;
    }
}

TEST_F(RandomNumbers, RangeRandomScalesTheLinearCongruentialDraw) {
    // lrand48 spans 0 to 2^31 - 1, so these draws are the fractions 0, 0.5 and 0.75; the last call
    // gives -4 + 0.75 * 8 = 2.
    entropy_.lrand_values = {0, 1L << 30, 3L << 29};
    EXPECT_FLOAT_EQ(rangeRandom(10.0f, 20.0f), 10.0f);
    EXPECT_FLOAT_EQ(rangeRandom(10.0f, 20.0f), 15.0f);
    EXPECT_FLOAT_EQ(rangeRandom(-4.0f, 4.0f), 2.0f);
    EXPECT_EQ(entropy_.device_draws, 0);
}

}  // namespace
}  // namespace skr
