/*
 * Pairs each store write with a flush, one helper for each value type; gold is formatted first and
 * then goes through save_text. Nothing here ties two calls together, so related values are saved
 * one after the other.
 */
#include "game/state/save_writer.h"

#include "engine/store/kv_store.h"
#include "game/format/gold_format.h"
#include "game/state/save_keys.h"

namespace skr {

void save_int(eng::KeyValueStore& store, const std::string& key, int64_t value) {
    store.set_int(key, value);
    store.flush();
}

void save_bool(eng::KeyValueStore& store, const std::string& key, bool value) {
    store.set_bool(key, value);
    store.flush();
}

void save_text(eng::KeyValueStore& store, const std::string& key, const std::string& value) {
    store.set_string(key, value);
    store.flush();
}

void save_gold(eng::KeyValueStore& store, uint64_t gold) {
    save_text(store, keys::kGold, gold_save_text(gold));
}

}  // namespace skr
