#include "engine/store/kv_store.h"
#include "game/scene/hello_world.h"
#include "game/state/save_keys.h"
#include "game/tables/monster_draw.h"

namespace skr {

void HelloWorld::setting_monster_stat(int stage) {
    // A new monster may offer a video again when the hero dies to it.
    video.ad_offer_allowed = true;
    choose_next_monster(
        monster, stage, [this](int s) { return read_int(keys::boss_clear_key(s), 0) == 1; },
        [](int a, int b) { return getRandom(a, b); });
}

}  // namespace skr
