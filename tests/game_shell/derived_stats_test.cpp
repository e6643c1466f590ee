/*
 * Checks the formulas that turn levels and amulet counts into combat numbers, and the guard that
 * detects changed counters. The formulas depend only on their arguments, so their cases are
 * tables. The guard keeps state: intact judges a PlayerState against the one last given to seal.
 */
#include "game/state/derived_stats.h"

#include <gtest/gtest.h>

#include "game/state/counter_guard.h"

namespace skr {
namespace {

TEST(DerivedStats, WeaponDamageAndMaxHpJumpAtTheLastLevel) {
    struct Case {
        int level, damage, hp;
    };
    // Up to level 99 these rows follow damage = 2 + 2 x level and hp = 40 + 5 x level, so 99 gives
    // 200 and 535. Level 100 gives 225 instead of 202, and 600 instead of 540.
    const Case cases[] = {{0, 2, 40}, {1, 4, 45}, {50, 102, 290}, {99, 200, 535}, {100, 225, 600}};
    for (const Case& c : cases) {
        EXPECT_EQ(weapon_damage_for(c.level), c.damage) << c.level;
        EXPECT_EQ(max_hp_for(c.level), c.hp) << c.level;
    }
}

TEST(DerivedStats, SpellPowerByType) {
    PlayerState p;
    p.fire_level = 100;
    p.ice_level = 7;
    p.thunder_level = 0;
    struct Case {
        int meteor_level, type, power;
    };
    // Types 1 to 3 give 11 per level of fire, ice and thunder, so ice 7 gives 77. Type 4 follows
    // 1100 + 44 x (meteor level - 1) in the rows up to level 9, then jumps to 1600 at level 10.
    // Meteor levels 0 and 11 give 0, as do the other types.
    const Case cases[] = {
        {0, 0, 0}, {0, 1, 1100}, {0, 2, 77},   {0, 3, 0},    {0, 5, 0},     {0, -1, 0},
        {0, 4, 0}, {1, 4, 1100}, {2, 4, 1144}, {9, 4, 1452}, {10, 4, 1600}, {11, 4, 0},
    };
    for (const Case& c : cases) {
        p.meteor_level = c.meteor_level;
        EXPECT_EQ(player_magic_attack_point(p, c.type), c.power)
            << "type " << c.type << " meteor " << c.meteor_level;
    }
}

TEST(DerivedStats, AmuletSlotsCountOnceEach) {
    AmuletCounts amulets{};
    EXPECT_EQ(owned_slot_count(amulets, 9), 0);
    amulets[9][2] = 2;  // two copies of one amulet
    EXPECT_EQ(owned_slot_count(amulets, 9), 1);
    for (int slot = 0; slot < kAmuletSlots; ++slot) amulets[9][slot] = 1;
    EXPECT_EQ(owned_slot_count(amulets, 9), 5);
    EXPECT_EQ(owned_slot_count(amulets, 8), 0);  // other kinds untouched
    EXPECT_EQ(owned_slot_count(amulets, 10), 0);
    EXPECT_EQ(accessory_effect(0), 0);
    EXPECT_EQ(accessory_effect(-3), 0);
    EXPECT_EQ(accessory_effect(1), 1);
    EXPECT_EQ(accessory_effect(40), 1);
}

TEST(CounterGuard, NoticesEditsThatWereNotResealed) {
    PlayerState p;
    CounterGuard guard;
    guard.seal(p);
    EXPECT_TRUE(guard.intact(p));

    int32_t PlayerState::*counters[] = {&PlayerState::player_level, &PlayerState::crystals,
                                        &PlayerState::stat_points,  &PlayerState::auto_scroll_count,
                                        &PlayerState::meteor_level, &PlayerState::stage_record};
    for (auto field : counters) {
        // A fresh copy each round, so exactly one field differs from the sealed state.
        PlayerState edited = p;
        edited.*field += 1;
        EXPECT_FALSE(guard.intact(edited));
    }
    PlayerState rich = p;
    // Bit 40 lies above the low 32 bits, so a guard that looked at only half of the value could
    // miss this edit.
    rich.gold = 1ULL << 40;
    EXPECT_FALSE(guard.intact(rich));
    PlayerState amulet = p;
    amulet.amulet_count[4][1] = 1;
    EXPECT_FALSE(guard.intact(amulet));

    guard.seal(rich);
    EXPECT_TRUE(guard.intact(rich));
}

}  // namespace
}  // namespace skr
