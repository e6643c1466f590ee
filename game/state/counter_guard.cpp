#include "game/state/counter_guard.h"

namespace skr {

namespace {

// FNV-1a over the values, mixed with a constant so that an all-zero state has no zero sum.
struct Fnv {
    uint64_t h = 1469598103934665603ULL ^ 0x736b6f72726174ULL;
    void add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xff;
            h *= 1099511628211ULL;
        }
    }
};

}  // namespace

uint64_t CounterGuard::checksum(const PlayerState& p) {
    Fnv f;
    for (int64_t v :
         {p.player_level, p.weapon_level, p.shield_level, p.fire_level, p.ice_level,
          p.thunder_level, p.meteor_level, p.magic_type, p.stat_points, p.player_str, p.player_int,
          p.player_dex, p.player_exp, p.crystals, p.stage, p.stage_record, p.auto_scroll_count}) {
        f.add(static_cast<uint64_t>(v));
    }
    f.add(p.gold);
    f.add(p.auto_staff ? 1 : 0);
    for (const auto& kind : p.amulet_count) {
        for (int32_t c : kind) f.add(static_cast<uint64_t>(static_cast<int64_t>(c)));
    }
    return f.h;
}

}  // namespace skr
