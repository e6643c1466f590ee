/*
 * Fills an in-memory key-value store the way a save would, loads a PlayerState or the audio
 * volumes from it, and compares the result field by field. Some fields are read straight from a
 * key, while others, such as the experience needed for the next level, are worked out from what
 * was read. Loading also writes to the store, so some tests look at the store again afterwards.
 * The literal key names pin the save format: renaming one would orphan existing saves.
 */
#include "game/state/player_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ports/null/memory_store.h"
#include "engine/store/kv_store.h"
#include "game/format/gold_format.h"
#include "game/state/derived_stats.h"
#include "game/state/save_keys.h"
#include "game/tables/value_return.h"

namespace skr {
namespace {

// These are the defaults for missing keys. Stages start at 11, not 0 or 1, and the hero begins
// with full health, 40 of 40.
TEST(PlayerLoader, EmptyStoreIsAFreshInstall) {
    eng::MemoryStore store;
    const PlayerState p = load_player_state(store);
    EXPECT_EQ(p.player_level, 1);
    EXPECT_EQ(p.weapon_level, 0);
    EXPECT_EQ(p.shield_level, 0);
    EXPECT_EQ(p.weapon_damage, 2);
    EXPECT_EQ(p.player_max_hp, 40);
    EXPECT_EQ(p.player_hp, 40);
    EXPECT_EQ(p.spell_power, 0);
    EXPECT_EQ(p.stage, 11);
    EXPECT_EQ(p.stage_record, 11);
    EXPECT_EQ(p.gold, 0u);
    EXPECT_EQ(p.crystals, 0);
    EXPECT_EQ(p.auto_scroll_count, 0);
    EXPECT_FALSE(p.auto_staff);
    // This value has no key of its own: it follows from the player level, so the expectation asks
    // the same table for level 1.
    EXPECT_EQ(p.next_level_exp, static_cast<int32_t>(ValueReturn::return_player_level_up_exp(1)));
    EXPECT_GT(p.next_level_exp, 0);
    for (const auto& kind : p.amulet_count)
        for (int c : kind) EXPECT_EQ(c, 0);

    // Missing switches count as on, which gives the same volumes as two stored true values.
    const AudioVolumes v = stored_volumes(store);
    EXPECT_FLOAT_EQ(v.music, 1.0f);
    EXPECT_FLOAT_EQ(v.effects, 0.3f);
}

TEST(PlayerLoader, MarksTheFirstStageClearedAndFlushesIt) {
    eng::MemoryStore store;
    // The returned state is dropped on purpose; only what the load leaves behind in the store
    // matters here.
    load_player_state(store);
    ASSERT_TRUE(store.has("stage_11_boss_clear"));
    // The mark is stored as a boolean, yet an integer read of the same key gives 1, so readers may
    // use either type.
    EXPECT_EQ(store.values().at("stage_11_boss_clear").type, eng::KeyValueStore::Type::Bool);
    EXPECT_EQ(store.get_int("stage_11_boss_clear", 0), 1);
    // A write left unflushed could be lost if the game ended before the next save.
    EXPECT_FALSE(store.has_unflushed_writes());
    EXPECT_GE(store.flush_count(), 1);
}

// Each saved field comes from its own key (a swapped key would show up here).
TEST(PlayerLoader, ReadsEveryCounterFromItsKey) {
    struct Case {
        const char* key;
        int32_t PlayerState::*field;
        int value;
    };
    // The values all differ, so a field filled from a neighbour's key cannot match by chance. A
    // new counter added here needs a value of its own too.
    const Case cases[] = {
        {"player_level", &PlayerState::player_level, 7},
        {"player_level_weapon", &PlayerState::weapon_level, 12},
        {"player_level_shield", &PlayerState::shield_level, 13},
        {"player_level_magic_fire", &PlayerState::fire_level, 14},
        {"player_level_magic_ice", &PlayerState::ice_level, 15},
        {"player_level_magic_thunder", &PlayerState::thunder_level, 16},
        {"player_level_magic_meteor", &PlayerState::meteor_level, 3},
        {"player_magic_type", &PlayerState::magic_type, 2},
        {"player_extra_stat", &PlayerState::stat_points, 4},
        {"player_str", &PlayerState::player_str, 21},
        {"player_int", &PlayerState::player_int, 22},
        {"player_dex", &PlayerState::player_dex, 23},
        {"player_exp", &PlayerState::player_exp, 99},
        {"player_garbage", &PlayerState::crystals, 345},
        {"player_stage", &PlayerState::stage, 34},
        {"player_stage_record", &PlayerState::stage_record, 42},
        {"player_auto_scroll", &PlayerState::auto_scroll_count, 9},
    };
    eng::MemoryStore store;
    for (const Case& c : cases) store.set_int(c.key, c.value);
    store.set_bool("player_auto_staff", true);
    // Gold is saved as text because it outgrows 32 bits: 123456789012 is far above 4294967295, so
    // a narrowing anywhere on the way would show.
    store.set_string("s_player_cola", "123456789012");
    const PlayerState p = load_player_state(store);
    for (const Case& c : cases) EXPECT_EQ(p.*c.field, c.value) << c.key;
    EXPECT_TRUE(p.auto_staff);
    EXPECT_EQ(p.gold, 123456789012u);
    EXPECT_EQ(p.next_level_exp, static_cast<int32_t>(ValueReturn::return_player_level_up_exp(7)));
    // The 15 is the ice level stored above, picked because player_magic_type is 2; the expected
    // power is 165.
    EXPECT_EQ(p.spell_power, 11 * 15);  // ice selected
}

TEST(PlayerLoader, FinalStageRestartsOnlyAfterItsBossFell) {
    struct Case {
        int stored_stage;
        bool write_clear;
        bool clear_as_bool;
        int clear_value;
        int expected_stage;
    };
    // With stage 75 stored, a clear value of 1 restarts at 11, while 0 or no key at all stays at
    // 75. The last row sets the stage 75 mark but stores stage 74, which must not move.
    const Case cases[] = {
        {75, true, false, 1, 11}, {75, true, false, 0, 75}, {75, false, false, 0, 75},
        {75, true, true, 1, 11},   // boss-clear keys are also written as booleans
        {74, true, false, 1, 74},  // only stage 75 wraps (its key is the one read)
    };
    for (const Case& c : cases) {
        eng::MemoryStore store;
        store.set_int("player_stage", c.stored_stage);
        // A key that was never written is a different case from one holding 0, so the write itself
        // is optional.
        if (c.write_clear) {
            if (c.clear_as_bool)
                store.set_bool("stage_75_boss_clear", c.clear_value == 1);
            else
                store.set_int("stage_75_boss_clear", c.clear_value);
        }
        const PlayerState p = load_player_state(store);
        EXPECT_EQ(p.stage, c.expected_stage)
            << "stored " << c.stored_stage << " clear " << c.clear_value;
        // The save keeps its stage until the next stage change writes it.
        EXPECT_EQ(store.get_int("player_stage", 0), c.stored_stage);
    }
}

TEST(PlayerLoader, GoldTextReadBack) {
    struct Case {
        const char* text;
        uint64_t gold;
    };
    // The largest signed 64-bit number comes back as kGoldMax, and text that holds no number
    // counts as no gold instead of failing the load.
    const Case cases[] = {
        {"0", 0}, {"999", 999}, {"9223372036854775807", kGoldMax}, {"not a number", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        eng::MemoryStore store;
        store.set_string("s_player_cola", c.text);
        EXPECT_EQ(load_player_state(store).gold, c.gold) << '"' << c.text << '"';
    }
}

TEST(PlayerLoader, AudioSwitches) {
    struct Case {
        bool music, effects;
        float music_volume, effects_volume;
    };
    // Each switch governs its own volume: on means 1.0 for music but 0.3 for effects, and off
    // means 0 for either.
    const Case cases[] = {{true, true, 1.0f, 0.3f},
                          {false, true, 0.0f, 0.3f},
                          {true, false, 1.0f, 0.0f},
                          {false, false, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        eng::MemoryStore store;
        store.set_bool("bgmsound_controll", c.music);
        store.set_bool("sfxsound_controll", c.effects);
        const AudioVolumes v = stored_volumes(store);
        EXPECT_FLOAT_EQ(v.music, c.music_volume);
        EXPECT_FLOAT_EQ(v.effects, c.effects_volume);
    }
}

TEST(PlayerLoader, AmuletCountsComeFromTheirKindAndSlotKeys) {
    eng::MemoryStore store;
    store.set_int("accessory_wealth_ring", 1);
    store.set_int("accessory_focus_necklace", 2);
    store.set_int("accessory_will_bracelet", 3);
    const PlayerState p = load_player_state(store);
    // The first index is the kind and the second the slot, so wealth is kind 0 with ring as slot
    // 0, and focus is kind 9 with necklace as slot 4.
    EXPECT_EQ(p.amulet_count[0][0], 1);
    EXPECT_EQ(p.amulet_count[9][4], 2);
    EXPECT_EQ(p.amulet_count[6][2], 3);
    int total = 0;
    for (const auto& kind : p.amulet_count)
        for (int c : kind) total += c;
    // 1 + 2 + 3 = 6, so no count has leaked into a further slot.
    EXPECT_EQ(total, 6);
}

// Argument order matters in the families with two numbers: kind before slot for amulets, and 7
// then 4 gives stage_7_4 for gold purchases.
TEST(SaveKeys, FamiliesOfKeys) {
    EXPECT_EQ(keys::accessory_key(9, 4), "accessory_focus_necklace");
    EXPECT_EQ(keys::accessory_key(0, 0), "accessory_wealth_ring");
    EXPECT_EQ(keys::accessory_key(3, 3), "accessory_strength_earring");
    EXPECT_EQ(keys::boss_clear_key(75), "stage_75_boss_clear");
    EXPECT_EQ(keys::store_gold_purchase_key(7, 4), "stage_7_4_store_gold_purchase_count");
}

}  // namespace
}  // namespace skr
