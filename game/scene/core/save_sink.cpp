/*
 * Each typed save passes its value to the free function of the same name, with the store fetched
 * from the engine's services on every call, and then runs after_write. Reads go straight to the
 * store and touch neither the guard nor the warning.
 */
#include "game/scene/core/save_sink.h"

#include <utility>

#include "engine/core/services.h"
#include "engine/store/kv_store.h"
#include "game/state/save_writer.h"

namespace skr {

SaveSink::SaveSink(const PlayerState& player, std::function<void()> check_warning)
    : player_(player), check_warning_(std::move(check_warning)) {}

eng::KeyValueStore& SaveSink::store() const { return *eng::services().store; }

// The seal covers the player state as it stands now, so a field changed after its save stays
// outside the seal until the next one.
void SaveSink::after_write() {
    seal_counters();
    if (check_warning_) check_warning_();
}

void SaveSink::save_int(const std::string& key, int64_t value) {
    skr::save_int(store(), key, value);
    after_write();
}

void SaveSink::save_bool(const std::string& key, bool value) {
    skr::save_bool(store(), key, value);
    after_write();
}

void SaveSink::save_text(const std::string& key, const std::string& value) {
    skr::save_text(store(), key, value);
    after_write();
}

void SaveSink::save_gold(uint64_t gold) {
    skr::save_gold(store(), gold);
    after_write();
}

bool SaveSink::read_bool(const std::string& key, bool def) const {
    return store().get_bool(key, def);
}

int64_t SaveSink::read_int(const std::string& key, int64_t def) const {
    return store().get_int(key, def);
}

void SaveSink::begin_action() { store().begin_batch(); }

// No reseal is needed here, because each write inside the batch has already made its own.
void SaveSink::end_action() {
    store().end_batch();
    if (check_warning_) check_warning_();
}

}  // namespace skr
