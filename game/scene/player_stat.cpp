/*
 * Loads the saved player state into the scene's shared record, applies the stored volumes to the
 * audio engine, and answers magic attack queries from that record.
 */
#include "game/scene/player_stat.h"

#include "engine/audio/audio.h"
#include "engine/core/services.h"
#include "engine/store/kv_store.h"
#include "game/scene/core/save_sink.h"
#include "game/state/derived_stats.h"
#include "game/state/player_loader.h"

namespace skr {

void PlayerStat::setting_player_stat() {
    eng::KeyValueStore& store = *eng::services().store;
    player_ = load_player_state(store);
    const AudioVolumes volumes = stored_volumes(store);
    eng::Audio& audio = *eng::services().audio;
    audio.set_music_volume(volumes.music);
    audio.set_effects_volume(volumes.effects);
    saves_.seal_counters();
}

int PlayerStat::player_magic_attack_point(int type) const {
    // The skr:: prefix is needed: without it the name would find this one-argument method instead
    // of the free function.
    return skr::player_magic_attack_point(player_, type);
}

}  // namespace skr
