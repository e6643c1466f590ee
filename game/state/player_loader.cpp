#include "game/state/player_loader.h"

#include "engine/store/kv_store.h"
#include "game/format/gold_format.h"
#include "game/state/derived_stats.h"
#include "game/state/save_keys.h"
#include "game/state/save_writer.h"
#include "game/tables/value_return.h"

namespace skr {

namespace {

int32_t read_int(eng::KeyValueStore& store, const char* key, int32_t def) {
    return static_cast<int32_t>(store.get_int(key, def));
}

}  // namespace

PlayerState load_player_state(eng::KeyValueStore& store) {
    PlayerState p;
    p.player_level = read_int(store, keys::kPlayerLevel, 1);
    p.weapon_level = read_int(store, keys::kWeaponLevel, 0);
    p.shield_level = read_int(store, keys::kShieldLevel, 0);
    p.fire_level = read_int(store, keys::kFireLevel, 0);
    p.ice_level = read_int(store, keys::kIceLevel, 0);
    p.thunder_level = read_int(store, keys::kThunderLevel, 0);
    p.meteor_level = read_int(store, keys::kMeteorLevel, 0);
    p.weapon_damage = weapon_damage_for(p.weapon_level);

    p.magic_type = read_int(store, keys::kMagicType, 0);
    p.spell_power = player_magic_attack_point(p, p.magic_type);

    p.player_max_hp = max_hp_for(p.shield_level);
    p.player_hp = p.player_max_hp;

    p.stat_points = read_int(store, keys::kStatPoints, 0);
    p.player_str = read_int(store, keys::kStr, 0);
    p.player_int = read_int(store, keys::kInt, 0);
    p.player_dex = read_int(store, keys::kDex, 0);

    p.gold = parse_gold_text(store.get_string(keys::kGold, "0"));

    p.player_exp = read_int(store, keys::kExp, 0);
    p.next_level_exp =
        static_cast<int32_t>(ValueReturn::return_player_level_up_exp(p.player_level));
    p.crystals = read_int(store, keys::kCrystals, 0);

    // After the final boss the hero starts over on the first stage; the save keeps 75 until the
    // next stage change writes it.
    p.stage = read_int(store, keys::kStage, 11);
    if (p.stage == 75 && store.get_int(keys::boss_clear_key(75), 0) == 1) p.stage = 11;
    save_bool(store, keys::boss_clear_key(11), true);

    p.stage_record = read_int(store, keys::kStageRecord, 11);
    p.auto_scroll_count = read_int(store, keys::kAutoScroll, 0);
    p.auto_staff = store.get_bool(keys::kAutoStaff, false);

    for (int kind = 0; kind < kAmuletKinds; ++kind) {
        for (int slot = 0; slot < kAmuletSlots; ++slot) {
            p.amulet_count[kind][slot] =
                read_int(store, keys::accessory_key(kind, slot).c_str(), 0);
        }
    }
    return p;
}

AudioVolumes stored_volumes(eng::KeyValueStore& store) {
    AudioVolumes v;
    v.music = store.get_bool(keys::kMusicOn, true) ? 1.0f : 0.0f;
    v.effects = store.get_bool(keys::kEffectsOn, true) ? 0.3f : 0.0f;
    return v;
}

}  // namespace skr
