#pragma once

#include <functional>

#include "game/state/monster_record.h"
#include "game/tables/monster_roster.h"

namespace skr {

// getRandom's contract: a uniform integer in [a, b], both ends included.
using RandomInt = std::function<int(int a, int b)>;
// Whether the boss of a stage has been beaten (the stage's "stage_%d_boss_clear" key is 1).
using BossBeaten = std::function<bool(int stage)>;

// Stage 11 has no boss fight, so its boss counts as beaten without asking `boss_beaten`.
bool stage_boss_beaten(int stage, const BossBeaten& boss_beaten);

// The pool a beaten stage draws from; stages without a pool (75, ids that are no stage) fall
// back to stage 11's so the record stays consistent.
const StagePool& pool_for_stage(int stage);

// A pool member 1..pool_size that differs from `previous_kind`: draws until it does. After a
// boss (0) or a chest (11) the first draw stands.
int draw_pool_kind(int pool_size, int previous_kind, const RandomInt& get_random);

// Clears what an earlier monster could leave behind: level, exp, gold, crystals, name, attack
// image and sound prefix.
void reset_monster_record(MonsterRecord& record);
void fill_boss_record(MonsterRecord& record, const BossEntry& boss);
// `kind` must be 1..pool.size.
void fill_pool_record(MonsterRecord& record, const StagePool& pool, int kind);

// The whole choice of the next monster on `stage`: the boss until it is beaten, then a random
// member of the pool, never the same ordinary monster twice in a row. Reads the previous
// monster_kind from `record` and overwrites the record; chest_content is left alone.
void choose_next_monster(MonsterRecord& record, int stage, const BossBeaten& boss_beaten,
                         const RandomInt& get_random);

}  // namespace skr
