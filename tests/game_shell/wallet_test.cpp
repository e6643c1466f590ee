/*
 * Exercises the wallet over a real save sink and an in-memory store, checking that a change
 * updates the player state, reaches the save and is then told to the listeners. Gains of gold and
 * scrolls stop at their largest value instead of wrapping round. The sink also keeps track of what
 * was saved, so the tests ask it whether the counters still agree with the save after a change.
 */
#include "game/scene/core/wallet.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/services.h"
#include "engine/ports/null/memory_store.h"
#include "engine/store/kv_store.h"
#include "game/format/gold_format.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/monsters/reward_rules.h"
#include "game/state/save_keys.h"

namespace skr {
namespace {

// A wallet over a player state and an in-memory save, with the services it writes through.
class WalletTest : public ::testing::Test {
  protected:
    // The services are copied before the store is swapped in, and the destructor restores them
    // while the store is still alive.
    WalletTest() : saved_(eng::services()) {
        eng::Services s = saved_;
        s.store = &store;
        eng::set_services(s);
    }
    ~WalletTest() override { eng::set_services(saved_); }

    eng::MemoryStore store;
    PlayerState player;
    int warning_checks = 0;
    // Declaration order matters here: the sink is built on player and the wallet on both, so
    // neither may move above what it uses.
    SaveSink saves{player, [this] { ++warning_checks; }};
    Wallet wallet{player, saves};

  private:
    eng::Services saved_;
};

TEST_F(WalletTest, ListenersHearEachChangeInTheirOrderWithTheSaveAlreadyWritten) {
    // An entry holds the change's number followed by the saved gold, crystals and scrolls, with
    // "-" or -1 for a key not yet written. Thus "first 1 300 -1 -1" means that spending 200 of 500
    // was already saved when the listener ran.
    std::vector<std::string> heard;
    wallet.listen([&](WalletChange c) {
        heard.push_back("first " + std::to_string(static_cast<int>(c)) + " " +
                        store.get_string(keys::kGold, "-") + " " +
                        std::to_string(store.get_int(keys::kCrystals, -1)) + " " +
                        std::to_string(store.get_int(keys::kAutoScroll, -1)));
    });
    wallet.listen(
        [&](WalletChange c) { heard.push_back("second " + std::to_string(static_cast<int>(c))); });

    wallet.gain_gold(500);
    wallet.spend_gold(200);
    wallet.set_crystals(42);
    wallet.gain_scrolls(9);
    wallet.use_scroll();
    wallet.trade_in_scrolls();
    const std::vector<std::string> expected = {
        "first 0 500 -1 -1", "second 0", "first 1 300 -1 -1", "second 1",
        "first 2 300 42 -1", "second 2", "first 3 300 42 9",  "second 3",
        "first 3 300 42 8",  "second 3", "first 4 300 42 0",  "second 4",
    };
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(player.gold, 300u);
    EXPECT_EQ(player.crystals, 42);
    EXPECT_EQ(player.auto_scroll_count, 0);
    EXPECT_EQ(warning_checks, 6) << "every write gives the save warning its chance";
    EXPECT_TRUE(saves.counters_intact()) << "a change through the wallet is no tampering";
}

TEST_F(WalletTest, GoldGainsSaturateAtTheLargestSignedValue) {
    struct Case {
        uint64_t gold;
        uint64_t gain;
        uint64_t expected;
    };
    // The last row catches a limit check made after adding: kGoldMax - 1 plus the largest uint64_t
    // wraps to kGoldMax - 2, which looks like a valid amount.
    const Case cases[] = {
        {995, 5, 1000},
        {kGoldMax - 10, 5, kGoldMax - 5},
        {kGoldMax - 10, 10, kGoldMax},
        {kGoldMax - 10, 11, kGoldMax},
        {kGoldMax, 1, kGoldMax},
        {kGoldMax - 1, std::numeric_limits<uint64_t>::max(), kGoldMax},
    };
    for (const Case& c : cases) {
        player.gold = c.gold;
        wallet.gain_gold(c.gain);
        EXPECT_EQ(player.gold, c.expected) << c.gold << " + " << c.gain;
        EXPECT_EQ(store.get_string(keys::kGold, ""), std::to_string(c.expected));
    }
    // The largest gold a kill can carry, with the wealth set, landing on a nearly full purse.
    const uint64_t coin = gold_with_wealth_bonus(4100000000000000000ULL, 6);
    EXPECT_GT(coin, 4100000000000000000ULL);
    // 9.0e18 plus more than 4.1e18 passes the signed limit of about 9.22e18, so the purse has to
    // stop there.
    player.gold = 9000000000000000000ULL;
    wallet.gain_gold(coin);
    EXPECT_EQ(player.gold, kGoldMax);
}

TEST_F(WalletTest, ScrollChangesSaturateAndAreSavedAndTold) {
    const auto gain = [](int32_t amount) {
        return [amount](Wallet& w) { w.gain_scrolls(amount); };
    };
    const auto use = [](Wallet& w) { w.use_scroll(); };
    const auto trade_in = [](Wallet& w) { w.trade_in_scrolls(); };
    struct Case {
        const char* what;
        int32_t scrolls;
        std::function<void(Wallet&)> change;
        int32_t expected;
        WalletChange told;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const Case cases[] = {
        {"a bundle", 85, gain(9), 94, WalletChange::scrolls},
        {"a chest's scroll", 0, gain(1), 1, WalletChange::scrolls},
        {"a gain that would overflow", kMax - 3, gain(9), kMax, WalletChange::scrolls},
        {"one on a full count", kMax, gain(1), kMax, WalletChange::scrolls},
        {"the last scroll used", 1, use, 0, WalletChange::scrolls},
        {"a scroll used from many", 91, use, 90, WalletChange::scrolls},
        {"all traded in for the staff", 37, trade_in, 0, WalletChange::scrolls_traded_in},
    };
    for (const Case& c : cases) {
        player.auto_scroll_count = c.scrolls;
        // Declared before the wallet, so the vector outlives the listener that refers to it. A
        // fresh wallet per case also means that no listener from an earlier row is still attached.
        std::vector<WalletChange> told;
        Wallet fresh{player, saves};
        fresh.listen([&](WalletChange change) { told.push_back(change); });
        c.change(fresh);
        EXPECT_EQ(player.auto_scroll_count, c.expected) << c.what;
        EXPECT_EQ(store.get_int(keys::kAutoScroll, -1), c.expected) << c.what;
        // Comparing with a one-element list also fails when a change is told twice. A gain on a
        // full count is still told, though the number stays the same.
        EXPECT_EQ(told, std::vector<WalletChange>{c.told}) << c.what;
        EXPECT_TRUE(saves.counters_intact()) << c.what;
    }
}

}  // namespace
}  // namespace skr
