/*
 * Pulls saved numbers into their bounds as they are read, collecting a correction for each value
 * that had to change, and later names the collected corrections on the log and writes them to the
 * store, which the reads themselves leave untouched.
 */
#include "game/state/save_ranges.h"

#include <algorithm>
#include <ostream>

#include "engine/store/kv_store.h"
#include "game/state/stage_id.h"

namespace skr {

int32_t RangedReader::read(const std::string& key, int32_t def, int64_t lo, int64_t hi) {
    if (!store_.has(key)) return def;
    const int64_t stored = store_.get_int(key, def);
    const int64_t value = std::clamp(stored, lo, hi);
    if (value != stored) corrections_.push_back({key, stored, value});
    // The cast loses nothing only if lo and hi both fit in int32_t.
    return static_cast<int32_t>(value);
}

int32_t RangedReader::read_stage(const std::string& key, int32_t def) {
    if (!store_.has(key)) return def;
    const int64_t stored = store_.get_int(key, def);
    // The bounds are tested on 64 bits before the cast, which could otherwise turn 4294967307 into
    // 11. Stage 16 passes them but fails is_stage_id, having area 6.
    if (stored >= kFirstStage && stored <= kFinalStage && is_stage_id(static_cast<int>(stored))) {
        return static_cast<int32_t>(stored);
    }
    corrections_.push_back({key, stored, def});
    return def;
}

void write_back_corrections(eng::KeyValueStore& store, const std::vector<SaveCorrection>& fixes,
                            std::ostream& log) {
    if (fixes.empty()) return;
    eng::StoreBatch batch(store);
    for (const SaveCorrection& c : fixes) {
        log << "skorrath: save key \"" << c.key << "\" held " << c.stored
            << ", which the game cannot reach; corrected to " << c.corrected << '\n';
        store.set_int(c.key, c.corrected);
        store.flush();
    }
}

}  // namespace skr
