#include "engine/audio/audio.h"
#include "engine/core/services.h"
#include "engine/store/kv_store.h"
#include "game/scene/hello_world.h"
#include "game/state/derived_stats.h"
#include "game/state/player_loader.h"

namespace skr {

void HelloWorld::setting_player_stat() {
    player = load_player_state(store());
    const AudioVolumes volumes = stored_volumes(store());
    eng::Audio& audio = *eng::services().audio;
    audio.set_music_volume(volumes.music);
    audio.set_effects_volume(volumes.effects);
    seal_counters();
}

int HelloWorld::accessory_effect(int count) { return skr::accessory_effect(count); }

int HelloWorld::player_magic_attack_point(int type) const {
    return skr::player_magic_attack_point(player, type);
}

}  // namespace skr
