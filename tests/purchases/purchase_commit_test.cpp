// A purchase pays and delivers in one commit: a kill between its writes must leave the save as
// it was before, never with the price taken and the goods missing (nor a level without its stat
// point).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/ports/null/memory_store.h"
#include "game/scene/shop/shop_rules.h"
#include "game_shell/scene_fixture.h"

namespace skr {
namespace {

using testing::SceneFixture;

// One player action that takes one saved value and gives another. The tests watch only these two
// rows, so both keys must name rows that the action really changes for the prepared player.
struct ActionCase {
    const char* name;
    std::function<void(HelloWorld&)> act;
    const char* paid_key;       // what the action takes
    const char* delivered_key;  // what it gives
};

// A player with money for everything: each action below has at least two writes.
void prepare(eng::MemoryStore& store) {
    // At level 30 the stat reset costs 5 * 30 + 100 = 250 crystals, well within the 5000 set
    // below.
    store.set_int("player_level", 30);
    store.set_bool("shown_t6_text", true);
    // Gold is saved as text. This amount is below the largest signed 64-bit value,
    // 9223372036854775807, so the gold pack still has room to raise it.
    store.set_string("s_player_cola", "9000000000000000000");
    store.set_int("player_garbage", 5000);
    store.set_int("player_extra_stat", 5);
    // Must not be zero, or the stat reset would leave this row unchanged.
    store.set_int("player_str", 4);
    store.set_int("player_level_magic_meteor", 3);
}

// Both calls run inside one action, so whatever either of them writes must fit in the single
// commit the test allows.
void buy_from_shop(HelloWorld& s, int offer) {
    s.flags.pending_purchase = offer;
    s.crystal_shop.lack_player_garbage_notice(0, offer, 0);
    s.crystal_shop.remove_item_notice();
}

// The tests look for a change, not a direction: the stat reset's delivered row falls from 4 to 0.
const ActionCase kActions[] = {
    {"weapon upgrade", [](HelloWorld& s) { s.equipment_panel.tab_screen_2_weapon_upgrade(); },
     "s_player_cola", "player_level_weapon"},
    {"shield upgrade", [](HelloWorld& s) { s.equipment_panel.tab_screen_2_shield_upgrade(); },
     "s_player_cola", "player_level_shield"},
    {"meteor upgrade", [](HelloWorld& s) { s.spell_panel.tab_screen_3_meteor_magic_upgrade(); },
     "s_player_cola", "player_level_magic_meteor"},
    {"stat point", [](HelloWorld& s) { s.stats_panel.tab_screen_1_dex_plus(); },
     "player_extra_stat", "player_dex"},
    {"scroll bundle", [](HelloWorld& s) { buy_from_shop(s, kScrollOffer); }, "player_garbage",
     "player_auto_scroll"},
    {"stat reset", [](HelloWorld& s) { buy_from_shop(s, kStatResetOffer); }, "player_garbage",
     "player_str"},
    {"gold pack", [](HelloWorld& s) { buy_from_shop(s, kGoldOffer); }, "player_garbage",
     "s_player_cola"},
    {"amulet box",
     [](HelloWorld& s) {
         // Chosen before buying so that the delivered row is known: kind 2, slot 2 is saved as
         // accessory_energy_bracelet.
         s.rewards.reward_amulet_kind = 2;
         s.rewards.reward_amulet_slot = 2;
         buy_from_shop(s, kAmuletBoxOffer);
     },
     "player_garbage", "accessory_energy_bracelet"},
    {"level up from a kill",
     [](HelloWorld& s) {
         // Experience for the whole next level makes this one kill enough to level up.
         s.monster.monster_exp = s.player.next_level_exp;
         s.kill_rewards.player_rewards();
     },
     "player_level", "player_extra_stat"},
};

// Starts the game for the prepared player and returns the save as it is before the action.
std::map<std::string, eng::MemoryStore::Value> started(SceneFixture& f) {
    // The rows must be in place before the start. The copy is taken after it, so rows the start
    // itself writes count as the state before the action.
    prepare(f.store);
    f.start_game();
    return f.store.values();
}

std::string shown(const eng::MemoryStore::Value& v) {
    return v.type == eng::KeyValueStore::Type::Text ? v.s : std::to_string(v.i);
}

TEST(PurchaseCommit, EachActionIsOneCommitOfAllItsWrites) {
    for (const ActionCase& c : kActions) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        const auto before = started(f);
        // The start may commit too, so only the difference counts.
        const int commits = f.store.flush_count();
        c.act(f.scene());
        EXPECT_EQ(f.store.flush_count(), commits + 1);
        EXPECT_FALSE(f.store.has_unflushed_writes());
        for (const char* key : {c.paid_key, c.delivered_key}) {
            ASSERT_TRUE(f.store.values().count(key)) << key;
            // A row that did not exist before counts as changed; testing that first also keeps
            // at() from throwing on the missing key.
            EXPECT_TRUE(before.count(key) == 0 ||
                        shown(before.at(key)) != shown(f.store.values().at(key)))
                << key << " did not change: the action did nothing to test";
        }
    }
}

TEST(PurchaseCommit, AKillAtTheSecondWriteKeepsTheSaveAsItWas) {
    for (const ActionCase& c : kActions) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        const auto before = started(f);
        // Set after the start, so that the action meets the kill and not the start. The first
        // write goes through but is not yet committed.
        f.store.die_at_write(2);
        c.act(f.scene());
        ASSERT_TRUE(f.store.dead()) << "the action wrote fewer than two values";
        for (const char* key : {c.paid_key, c.delivered_key}) {
            const auto was = before.find(key);
            const auto now = f.store.committed().find(key);
            // The row must be present on both sides or absent on both. This has to stop the test
            // on failure, because the comparison below dereferences both iterators.
            ASSERT_EQ(was == before.end(), now == f.store.committed().end()) << key;
            if (now != f.store.committed().end()) {
                EXPECT_EQ(shown(now->second), shown(was->second)) << key;
            }
        }
    }
}

}  // namespace
}  // namespace skr
