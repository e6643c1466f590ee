/*
 * Decides which monster comes next and writes it into a MonsterRecord. choose_next_monster clears
 * leftovers of the previous monster, then copies in either the stage's unbeaten boss or a randomly
 * drawn pool member. The previous monster_kind has to survive until the draw, which uses it to
 * avoid a repeat. Boss progress and randomness come in through the two callbacks.
 */
#include "game/tables/monster_draw.h"

#include <algorithm>

#include "game/state/stage_id.h"

namespace skr {

bool stage_boss_beaten(int stage, const BossBeaten& boss_beaten) {
    return stage == kFirstStage || boss_beaten(stage);
}

const StagePool& pool_for_stage(int stage) {
    const StagePool* pool = find_pool(stage);
    return pool ? *pool : *find_pool(kFirstStage);
}

int draw_pool_kind(int pool_size, int previous_kind, const RandomInt& get_random) {
    // A pool of one could never differ from its only member; never true of the roster, but no
    // draw may spin for ever.
    if (pool_size <= 1) {
        return 1;
    }
    // With 3 as the previous kind, draws of 3, 3 and 5 return 5. Only the number is compared, so
    // after a change of stage the same number is skipped even where it names another monster.
    int kind;
    do {
        // Guards the record against a generator that breaks its range.
        kind = std::clamp(get_random(1, pool_size), 1, pool_size);
    } while (kind == previous_kind);
    return kind;
}

// Leaves monster_kind in place, since choose_next_monster still passes it to the draw afterwards.
void reset_monster_record(MonsterRecord& record) {
    record.monster_level = 0;
    record.monster_exp = 0;
    record.monster_gold = 0;
    record.monster_crystals = 0;
    record.monster_name.clear();
    record.monster_attack_image.clear();
    record.monster_sound_prefix.clear();
}

void fill_boss_record(MonsterRecord& record, const BossEntry& boss) {
    record.monster_kind = kMonsterKindBoss;
    record.monster_image = boss.image;
    record.monster_name = boss.name;
    record.monster_attack_image = boss.attack_image;
    record.monster_sound_prefix = boss.sound_prefix;
    record.monster_hp = boss.hp;
    record.monster_max_hp = boss.hp;
    record.monster_damage = boss.damage;
    record.monster_evasion = boss.evasion;
    record.monster_resist = boss.resist;
    record.monster_resist_except = boss.resist_except;
    record.monster_level = boss.level;
    record.monster_exp = boss.exp;
    record.monster_gold = boss.gold;
    record.monster_crystals = boss.crystals;
}

void fill_pool_record(MonsterRecord& record, const StagePool& pool, int kind) {
    const PoolMember* member = pool.member(kind);
    if (!member) {
        return;
    }
    record.monster_kind = kind;
    record.monster_image = member->image;
    record.monster_name.clear();
    record.monster_attack_image = member->attack_image;
    record.monster_sound_prefix = member->sound_prefix;
    // Pool values are those of tier 1: 20 hp at tier 3 becomes 60. Exp and gold scale likewise,
    // while damage, evasion and level do not.
    record.monster_hp = pool.hp * member->tier;
    record.monster_max_hp = record.monster_hp;
    record.monster_damage = pool.damage;
    record.monster_evasion = pool.evasion;
    record.monster_resist = 0;
    record.monster_resist_except = 0;
    record.monster_level = pool.level;
    record.monster_exp = pool.exp * member->tier;
    record.monster_gold = pool.gold * static_cast<uint64_t>(member->tier);
    record.monster_crystals = 0;
}

void choose_next_monster(MonsterRecord& record, int stage, const BossBeaten& boss_beaten,
                         const RandomInt& get_random) {
    const BossEntry* boss = find_boss(stage);
    reset_monster_record(record);
    // Once the boss of stage 75 is beaten, the choice moves on to stage 11's pool, as 75 has none
    // of its own.
    if (boss && !stage_boss_beaten(stage, boss_beaten)) {
        fill_boss_record(record, *boss);
        return;
    }
    const StagePool& pool = pool_for_stage(stage);
    fill_pool_record(record, pool, draw_pool_kind(pool.size, record.monster_kind, get_random));
}

}  // namespace skr
