// Saved numbers outside what the game can produce are corrected at load, named, and written back.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "engine/ports/null/memory_store.h"
#include "engine/store/kv_store.h"
#include "game/state/player_loader.h"

namespace skr {
namespace {

// One stored number and what loading must make of it; when `stored` equals `loaded`, the case
// expects a load that logs nothing.
struct RangeCase {
    const char* key;
    int64_t stored;
    int64_t loaded;  // also what the save holds afterwards
};

TEST(SaveRanges, EachStoredNumberIsBroughtIntoTheGamesRange) {
    // Most numbers go to the nearest limit: 101 becomes 100 and -1 becomes 0. A bad stage instead
    // falls back to 11 from either side, as 99 and -5 show. Stages are not one unbroken range
    // either, since 34 stands but 16 does not.
    const RangeCase cases[] = {
        {"player_level", int64_t{1} << 31, 100},
        {"player_level", 0, 1},
        {"player_level", 100, 100},
        {"player_level_shield", 2147483647, 100},
        {"player_level_weapon", -1, 0},
        {"player_level_magic_thunder", 101, 100},
        {"player_level_magic_meteor", 11, 10},
        {"player_magic_type", 5, 4},
        {"player_extra_stat", 100, 99},
        {"player_dex", -3, 0},
        {"player_exp", INT64_MIN, 0},
        {"player_garbage", int64_t{1} << 40, 2147483647},
        {"player_auto_scroll", -9, 0},
        {"accessory_focus_necklace", -1, 0},
        {"player_stage", 0, 11},
        {"player_stage", 10, 11},
        {"player_stage", 16, 11},
        {"player_stage", 76, 11},
        {"player_stage", 99, 11},
        {"player_stage", -5, 11},
        {"player_stage", 34, 34},
        {"player_stage_record", 80, 11},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        eng::MemoryStore store;
        // Written before the case's own key, so that the `player_stage_record` case replaces 75
        // with its 80.
        store.set_int("player_stage_record", 75);  // any stage may be current
        store.set_int(c.key, c.stored);
        std::ostringstream log;
        load_player_state(store, log);
        // The fallback of -100 is no case's expected value, so a key missing after the load fails
        // here.
        EXPECT_EQ(store.get_int(c.key, -100), c.loaded);
        if (c.stored == c.loaded) {
            EXPECT_EQ(log.str(), "");
        } else {
            // The whole log is compared, so a second correction, of the record set above for
            // example, would fail the case too.
            EXPECT_EQ(log.str(), "skorrath: save key \"" + std::string(c.key) + "\" held " +
                                     std::to_string(c.stored) +
                                     ", which the game cannot reach; corrected to " +
                                     std::to_string(c.loaded) + "\n");
        }
    }
}

TEST(SaveRanges, DerivedStatsComeFromTheCorrectedValues) {
    eng::MemoryStore store;
    // This is 2147483648, one more than a signed 32-bit int can hold, so the limit has to be
    // applied before the value is narrowed.
    store.set_int("player_level", int64_t{1} << 31);
    store.set_int("player_level_shield", 2147483647);
    store.set_int("player_level_weapon", -1);
    std::ostringstream log;
    const PlayerState p = load_player_state(store, log);
    EXPECT_EQ(p.player_level, 100);
    EXPECT_EQ(p.player_max_hp, 600);  // the shield's last level, not a negative overflow
    EXPECT_EQ(p.player_hp, 600);
    EXPECT_EQ(p.weapon_damage, 2);  // level 0 still hits
    // Even at the top level of 100 the experience needed for the next one must stay positive.
    EXPECT_GT(p.next_level_exp, 0);
    // The corrections are committed, and a second load finds nothing left to correct.
    EXPECT_FALSE(store.has_unflushed_writes());
    // A fresh stream keeps the messages of the first load out of this check.
    std::ostringstream again;
    load_player_state(store, again);
    EXPECT_EQ(again.str(), "");
}

}  // namespace
}  // namespace skr
