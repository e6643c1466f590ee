#include "engine/store/kv_store.h"
#include "game/scene/combat/hit_feedback.h"
#include "game/scene/combat/monster_attack.h"
#include "game/scene/core/random_numbers.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/monsters/gold_pack_offer.h"
#include "game/scene/monsters/monster_life.h"
#include "game/scene/monsters/player_rewards.h"
#include "game/state/save_keys.h"
#include "game/tables/monster_draw.h"

namespace skr {

void MonsterLife::setting_monster_stat(int stage) {
    // A new monster may offer a video again when the hero dies to it.
    video_.ad_offer_allowed = true;
    choose_next_monster(
        monster_, stage, [this](int s) { return saves_.read_int(keys::boss_clear_key(s), 0) == 1; },
        [](int a, int b) { return getRandom(a, b); });
}

}  // namespace skr
