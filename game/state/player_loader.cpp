/*
 * Rebuilds the hero from the key-value store and turns the sound switches into volumes.
 * load_player_state reads the bounded counters through one RangedReader, writes its corrections
 * back once the last of them is read, and then computes the stats that follow from the levels.
 * Loading therefore writes to the store as well as reading it.
 */
#include "game/state/player_loader.h"

#include <iostream>
#include <limits>

#include "engine/store/kv_store.h"
#include "game/format/gold_format.h"
#include "game/state/derived_stats.h"
#include "game/state/save_keys.h"
#include "game/state/save_ranges.h"
#include "game/state/save_writer.h"
#include "game/state/stage_id.h"
#include "game/tables/value_return.h"

namespace skr {

PlayerState load_player_state(eng::KeyValueStore& store) {
    return load_player_state(store, std::cerr);
}

PlayerState load_player_state(eng::KeyValueStore& store, std::ostream& log) {
    constexpr int64_t kCounterMax = std::numeric_limits<int32_t>::max();
    RangedReader in(store);
    PlayerState p;
    p.player_level = in.read(keys::kPlayerLevel, 1, 1, kMaxPlayerLevel);
    p.weapon_level = in.read(keys::kWeaponLevel, 0, 0, kMaxUpgradeLevel);
    p.shield_level = in.read(keys::kShieldLevel, 0, 0, kMaxUpgradeLevel);
    p.fire_level = in.read(keys::kFireLevel, 0, 0, kMaxUpgradeLevel);
    p.ice_level = in.read(keys::kIceLevel, 0, 0, kMaxUpgradeLevel);
    p.thunder_level = in.read(keys::kThunderLevel, 0, 0, kMaxUpgradeLevel);
    p.meteor_level = in.read(keys::kMeteorLevel, 0, 0, kMaxMeteorLevel);
    p.magic_type = in.read(keys::kMagicType, 0, 0, kMaxMagicType);

    p.stat_points = in.read(keys::kStatPoints, 0, 0, kMaxStatPoints);
    p.player_str = in.read(keys::kStr, 0, 0, kMaxStatPoints);
    p.player_int = in.read(keys::kInt, 0, 0, kMaxStatPoints);
    p.player_dex = in.read(keys::kDex, 0, 0, kMaxStatPoints);

    // Gold is stored as text and bypasses the RangedReader, so in.corrections() says nothing about
    // it.
    p.gold = parse_gold_text(store.get_string(keys::kGold, "0"));
    p.player_exp = in.read(keys::kExp, 0, 0, kCounterMax);
    p.crystals = in.read(keys::kCrystals, 0, 0, kCounterMax);

    // After the final boss the hero starts over on the first stage; the save keeps 75 until the
    // next stage change writes it.
    p.stage = in.read_stage(keys::kStage, 11);
    // Both tests are needed: a hero on the final stage whose boss is not yet cleared stays there.
    // Only stage is moved; stage_record is read separately and keeps its value.
    if (p.stage == kFinalStage && store.get_int(keys::boss_clear_key(kFinalStage), 0) == 1) {
        p.stage = kFirstStage;
    }
    save_bool(store, keys::boss_clear_key(11), true);

    p.stage_record = in.read_stage(keys::kStageRecord, 11);
    p.auto_scroll_count = in.read(keys::kAutoScroll, 0, 0, kCounterMax);
    p.auto_staff = store.get_bool(keys::kAutoStaff, false);

    for (int kind = 0; kind < kAmuletKinds; ++kind) {
        for (int slot = 0; slot < kAmuletSlots; ++slot) {
            p.amulet_count[kind][slot] =
                in.read(keys::accessory_key(kind, slot), 0, 0, kCounterMax);
        }
    }
    // Has to follow the last read through in, or corrections from later reads would not reach the
    // store.
    write_back_corrections(store, in.corrections(), log);

    // Computed after the levels and magic_type are in place, since the spell's damage is worked
    // out from p; weapon level 99 gives 200 and 100 gives 225.
    p.weapon_damage = weapon_damage_for(p.weapon_level);
    p.spell_power = player_magic_attack_point(p, p.magic_type);
    p.player_max_hp = max_hp_for(p.shield_level);
    p.player_hp = p.player_max_hp;
    p.next_level_exp =
        static_cast<int32_t>(ValueReturn::return_player_level_up_exp(p.player_level));
    return p;
}

AudioVolumes stored_volumes(eng::KeyValueStore& store) {
    AudioVolumes v;
    // A missing switch counts as on; the two levels differ, 1.0 for music and 0.3 for effects.
    v.music = store.get_bool(keys::kMusicOn, true) ? 1.0f : 0.0f;
    v.effects = store.get_bool(keys::kEffectsOn, true) ? 0.3f : 0.0f;
    return v;
}

}  // namespace skr
