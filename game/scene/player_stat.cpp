/*
 * Ties the scene to its save store: loads the player and the stored volumes, and gives scene code
 * one way to read and write keys. The write helpers keep one order, the store first, then
 * seal_counters, then the warning check. The read helpers go straight to the store with the
 * caller's default.
 */
#include "engine/audio/audio.h"
#include "engine/core/services.h"
#include "engine/store/kv_store.h"
#include "game/scene/hello_world.h"
#include "game/state/derived_stats.h"
#include "game/state/player_loader.h"
#include "game/state/save_writer.h"

namespace skr {

void HelloWorld::setting_player_stat() {
    player = load_player_state(store());
    const AudioVolumes volumes = stored_volumes(store());
    eng::Audio& audio = *eng::services().audio;
    audio.set_music_volume(volumes.music);
    audio.set_effects_volume(volumes.effects);
    seal_counters();
}

// The skr:: prefix picks the free function; without it the name would find this member and call
// itself for ever.
int HelloWorld::accessory_effect(int count) { return skr::accessory_effect(count); }

int HelloWorld::player_magic_attack_point(int type) const {
    return skr::player_magic_attack_point(player, type);
}

void HelloWorld::save_int(const std::string& key, int64_t value) {
    skr::save_int(store(), key, value);
    seal_counters();
    show_save_warning_if_failing();
}

void HelloWorld::save_bool(const std::string& key, bool value) {
    skr::save_bool(store(), key, value);
    seal_counters();
    show_save_warning_if_failing();
}

void HelloWorld::save_text(const std::string& key, const std::string& value) {
    skr::save_text(store(), key, value);
    seal_counters();
    show_save_warning_if_failing();
}

// Takes no amount: it writes player.gold as it stands, so change the gold first.
void HelloWorld::save_gold() {
    skr::save_gold(store(), player.gold);
    seal_counters();
    show_save_warning_if_failing();
}

bool HelloWorld::read_bool(const std::string& key, bool def) const {
    return store().get_bool(key, def);
}

int64_t HelloWorld::read_int(const std::string& key, int64_t def) const {
    return store().get_int(key, def);
}

}  // namespace skr
