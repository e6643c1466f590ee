#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace skr {

// One stage's guardian (stage 75: the final boss).
struct BossEntry {
    int stage;
    const char* name;
    const char* image;
    const char* attack_image;
    const char* sound_prefix;
    int hp;
    int damage;
    float evasion;
    int resist;
    int resist_except;
    int level;
    int exp;
    uint64_t gold;
    int crystals;
};

// One ordinary monster of a pool. HP, exp and gold are the pool's tier-1 values times `tier`.
struct PoolMember {
    const char* image;
    const char* attack_image;
    const char* sound_prefix;
    int tier;
};

inline constexpr int kMaxPoolSize = 10;

// A stage's hunting ground: the statistics its ordinary monsters share and the monsters
// themselves, monster_kind 1..size in order.
struct StagePool {
    int stage;
    int size;
    int hp;
    int damage;
    float evasion;
    int level;
    int exp;
    uint64_t gold;
    PoolMember members[kMaxPoolSize];

    // monster_kind 1..size; nullptr outside that range.
    const PoolMember* member(int kind) const;
};

// The roster in play: the built-in one, or the one the balance-table overrides changed.
std::span<const BossEntry> all_bosses();
std::span<const StagePool> all_pools();
// The roster as it was built, whatever the overrides.
std::span<const BossEntry> built_in_bosses();
std::span<const StagePool> built_in_pools();

// nullptr when the stage has no boss (stage 11 and ids that are no stage).
const BossEntry* find_boss(int stage);
// nullptr when the stage has no pool (stage 75 and ids that are no stage).
const StagePool* find_pool(int stage);

// Title under a boss's name: "Final Boss" on stage 75, else "%d-%d Guardian" (world, area).
std::string boss_title(int stage);

}  // namespace skr
