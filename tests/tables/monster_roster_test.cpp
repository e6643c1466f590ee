/*
 * Checks the hand-written boss and pool tables against the rules that tie them together. Stage ids
 * hold the world in the tens and the area in the units, and the expected levels, damage and
 * picture names are computed from those digits. The lookups must return null for ids that have no
 * entry. Pools and bosses are also checked against each other, since a boss's strength follows its
 * stage's pool and a pool may reuse the pictures of earlier bosses.
 */
#include "game/tables/monster_roster.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace skr {
namespace {

// Builds the 35 ids in play order: 11 to 15, then 21 to 25, up to 75.
std::vector<int> stage_ids() {
    std::vector<int> ids;
    for (int world = 1; world <= 7; ++world) {
        for (int area = 1; area <= 5; ++area) {
            ids.push_back(world * 10 + area);
        }
    }
    return ids;
}

// Position of a stage in play order: 0 for stage 11, 33 for stage 74.
int stage_step(int stage) { return (stage / 10 - 1) * 5 + (stage % 10 - 1); }

TEST(MonsterRosterTest, EveryStageButTheFirstHasABossAndEveryStageButTheLastAPool) {
    std::vector<int> boss_stages;
    for (const BossEntry& boss : all_bosses()) {
        boss_stages.push_back(boss.stage);
    }
    std::vector<int> pool_stages;
    for (const StagePool& pool : all_pools()) {
        pool_stages.push_back(pool.stage);
    }
    std::vector<int> ids = stage_ids();
    // Comparing whole vectors checks order as well as content: bosses run from 12 to 75 and pools
    // from 11 to 74, with no gaps or duplicates.
    EXPECT_EQ(boss_stages, std::vector<int>(ids.begin() + 1, ids.end()));
    EXPECT_EQ(pool_stages, std::vector<int>(ids.begin(), ids.end() - 1));

    // Each id breaks one part of the grid: 16 has area 6, 20 has area 0, 80 has both world 8 and
    // area 0, and -12 is negative.
    for (int id : {0, 10, 16, 20, 26, 50, 70, 76, 80, -12}) {
        EXPECT_EQ(find_boss(id), nullptr) << id;
        EXPECT_EQ(find_pool(id), nullptr) << id;
    }
    EXPECT_EQ(find_boss(11), nullptr);
    EXPECT_EQ(find_pool(75), nullptr);
    ASSERT_NE(find_boss(43), nullptr);
    EXPECT_STREQ(find_boss(43)->name, "Shadow Demon");
    ASSERT_NE(find_pool(43), nullptr);
    EXPECT_EQ(find_pool(43)->stage, 43);
}

TEST(MonsterRosterTest, PoolsKeepTheirStatedShape) {
    // Accepts h001 to h019 and nothing else; regex_match must cover the whole name, so h000 and
    // h0010 fail.
    const std::regex attack_image("h0(0[1-9]|1[0-9])");
    for (const StagePool& pool : all_pools()) {
        SCOPED_TRACE(pool.stage);
        const int step = stage_step(pool.stage);
        EXPECT_GE(pool.size, 4);
        EXPECT_LE(pool.size, kMaxPoolSize);
        // Level and damage rise evenly with play order. Stage 43 is step 17, which gives level 51
        // and damage 21.
        EXPECT_EQ(pool.level, 3 * step);
        EXPECT_EQ(pool.damage, 4 + step);
        EXPECT_GT(pool.hp, 0);
        EXPECT_GT(pool.exp, 0);
        EXPECT_GT(pool.gold, 0u);
        EXPECT_GT(pool.evasion, 0.0f);
        EXPECT_LT(pool.evasion, 1.0f);
        // Kinds count from 1 while the members array counts from 0. Slots past size must stay
        // empty, or a member added without raising size would never be drawn.
        for (int kind = 1; kind <= kMaxPoolSize; ++kind) {
            const PoolMember* m = pool.member(kind);
            if (kind > pool.size) {
                EXPECT_EQ(m, nullptr) << kind;
                EXPECT_EQ(pool.members[kind - 1].image, nullptr) << "stray member " << kind;
                continue;
            }
            ASSERT_NE(m, nullptr) << kind;
            // Must come before the std::string below, which cannot be built from a null pointer.
            ASSERT_NE(m->image, nullptr) << kind;
            const std::string image = m->image;
            EXPECT_TRUE(std::regex_match(m->attack_image, attack_image)) << image;
            EXPECT_TRUE(std::string(m->sound_prefix) == "small" ||
                        std::string(m->sound_prefix) == "big")
                << image;
            EXPECT_GE(m->tier, 1) << image;
            EXPECT_LE(m->tier, 3) << image;
            if (image == "s2_8") {
                EXPECT_EQ(pool.stage / 10, 4) << "s2_8 belongs to world 4";
            }
            // Pictures starting with b are boss pictures. A pool may show only bosses of strictly
            // earlier stages, so the boss of the pool's own stage does not count.
            if (image[0] == 'b') {
                bool earlier_boss = false;
                for (const BossEntry& boss : all_bosses()) {
                    earlier_boss |= image == boss.image && boss.stage < pool.stage;
                }
                EXPECT_TRUE(earlier_boss) << image << " is no earlier boss's picture";
            }
        }
        EXPECT_EQ(pool.member(0), nullptr);
        EXPECT_EQ(pool.member(-1), nullptr);
    }
}

TEST(MonsterRosterTest, BossesHitOneHarderThanTheirStageAndShareItsLevel) {
    std::set<std::string> names;
    for (const BossEntry& boss : all_bosses()) {
        SCOPED_TRACE(boss.stage);
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(boss.name).second) << "two bosses named " << boss.name;
        EXPECT_EQ(std::string(boss.image),
                  "b" + std::to_string(boss.stage / 10) + "_" + std::to_string(boss.stage % 10));
        EXPECT_GE(boss.resist, 0);
        EXPECT_LE(boss.resist, 5);
        // Only resist 5 carries an exception, numbered 1 to 3; with any other value the field must
        // be 0.
        if (boss.resist == 5) {
            EXPECT_GE(boss.resist_except, 1);
            EXPECT_LE(boss.resist_except, 3);
        } else {
            EXPECT_EQ(boss.resist_except, 0);
        }
        // The last boss has values of its own and no pool to compare with, so the loop moves on
        // before the pool lookup, which would fail for stage 75.
        if (boss.stage == 75) {
            EXPECT_STREQ(boss.name, "???");
            EXPECT_EQ(boss.damage, 40);
            EXPECT_EQ(boss.level, 100);
            EXPECT_EQ(boss.gold, 0u);
            EXPECT_EQ(boss.crystals, 100);
            continue;
        }
        const StagePool* pool = find_pool(boss.stage);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(boss.damage, pool->damage + 1);
        EXPECT_EQ(boss.level, pool->level);
        EXPECT_GT(boss.gold, 0u);
        EXPECT_EQ(boss.crystals, 0);
    }
}

TEST(MonsterRosterTest, BossTitleNamesWorldAndArea) {
    EXPECT_EQ(boss_title(12), "1-2 Guardian");
    EXPECT_EQ(boss_title(43), "4-3 Guardian");
    EXPECT_EQ(boss_title(74), "7-4 Guardian");
    EXPECT_EQ(boss_title(75), "Final Boss");
}

}  // namespace
}  // namespace skr
