// Counters a save may hold at any value: buying on from the largest number keeps it there
// instead of wrapping around to a negative one.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/scene/shop/shop_rules.h"
#include "shop/shop_fixture.h"

namespace skr::testing {
namespace {

TEST(CounterOverflow, AGoldPackBoughtOnTheLargestCountKeepsTheCount) {
    constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
    ShopFixture f;
    f.prepare_hero(400);
    f.store.set_int("stage_1_3_store_gold_purchase_count", kLargest);
    f.start();
    f.press_offer(kGoldOffer);
    if (f.receipt()) f.press_receipt_ok();
    EXPECT_EQ(f.store.get_int("stage_1_3_store_gold_purchase_count", 0), kLargest);
}

TEST(CounterOverflow, ACountBeyondIntStillCountsAsBoughtUp) {
    for (const int64_t count :
         {int64_t{kGoldPacksPerStage}, int64_t{1} << 32, std::numeric_limits<int64_t>::max()}) {
        ShopFixture f;
        f.prepare_hero(400);
        f.store.set_int("stage_1_3_store_gold_purchase_count", count);
        f.start();
        f.press_offer(kGoldOffer);
        EXPECT_FALSE(f.receipt()) << count << ": no more gold packs on this stage";
    }
}

}  // namespace
}  // namespace skr::testing
