// A save of any content, built as a kv table from the fuzzer's bytes: real keys (and some
// others) with any type and any value. Loading it must never hit undefined behaviour, must leave
// every number in the range the game can produce, and must write the corrections back so that
// a second load finds nothing more to correct.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ports/null/memory_store.h"
#include "engine/store/kv_store.h"
#include "game/scene/shop/shop_rules.h"
#include "game/state/derived_stats.h"
#include "game/state/player_loader.h"
#include "game/state/save_keys.h"
#include "game/state/save_ranges.h"
#include "game/tables/value_return.h"

namespace {

using namespace skr;

// The list is built once, on the first call, and shared by reference afterwards, so running many
// inputs does not rebuild it. The amulet keys come from the same kind and slot limits the game
// uses, so the list grows with them.
const std::vector<std::string>& known_keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k = {keys::kPlayerLevel, keys::kWeaponLevel,
                                      keys::kShieldLevel, keys::kFireLevel,
                                      keys::kIceLevel,    keys::kThunderLevel,
                                      keys::kMeteorLevel, keys::kMagicType,
                                      keys::kStatPoints,  keys::kStr,
                                      keys::kInt,         keys::kDex,
                                      keys::kGold,        keys::kExp,
                                      keys::kCrystals,    keys::kStage,
                                      keys::kStageRecord, keys::kAutoScroll,
                                      keys::kAutoStaff,   keys::kMusicOn,
                                      keys::kEffectsOn,   keys::boss_clear_key(75)};
        for (int kind = 0; kind < kAmuletKinds; ++kind) {
            for (int slot = 0; slot < kAmuletSlots; ++slot)
                k.push_back(keys::accessory_key(kind, slot));
        }
        return k;
    }();
    return keys;
}

// Gives an edge value about half of the time, because a random 64-bit number would hardly ever
// land on one. The pairs around the 32-bit limit, such as 2147483647 and 2147483648, show whether
// a loader narrows a value before checking it. Once the input is used up, ConsumeBool gives false
// and ConsumeIntegral gives the smallest int64_t.
int64_t interesting_number(FuzzedDataProvider& in) {
    static constexpr int64_t kEdges[] = {0,
                                         -1,
                                         1,
                                         10,
                                         11,
                                         75,
                                         99,
                                         100,
                                         101,
                                         std::numeric_limits<int32_t>::max(),
                                         int64_t{std::numeric_limits<int32_t>::max()} + 1,
                                         std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int64_t>::max(),
                                         std::numeric_limits<int64_t>::min()};
    if (in.ConsumeBool()) return in.PickValueInArray(kEdges);
    return in.ConsumeIntegral<int64_t>();
}

void fill(eng::MemoryStore& store, FuzzedDataProvider& in) {
    const size_t rows = in.ConsumeIntegralInRange<size_t>(0, 80);
    // Stops when the bytes run out, since further rows would all be made from the provider's fixed
    // fallback values and add nothing new.
    for (size_t i = 0; i < rows && in.remaining_bytes() > 0; ++i) {
        const std::string key =
            in.ConsumeBool()
                ? known_keys()[in.ConsumeIntegralInRange<size_t>(0, known_keys().size() - 1)]
                : in.ConsumeRandomLengthString(40);
        // The type is drawn independently of the key, so a key that normally holds a number can
        // also hold a bool or text.
        switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0:
                store.set_bool(key, in.ConsumeBool());
                break;
            case 1:
                store.set_int(key, interesting_number(in));
                break;
            default:
                // Text comes in two forms: a number written out in digits, which may parse but be
                // out of range, and arbitrary characters.
                store.set_string(key, in.ConsumeBool() ? std::to_string(interesting_number(in))
                                                       : in.ConsumeRandomLengthString(30));
                break;
        }
    }
    store.flush();
}

// Both ends are inclusive. Taking int64_t lets narrower signed fields widen without changing
// value, so a -1 is still seen as below 0.
bool within(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    eng::MemoryStore store;
    fill(store, in);

    std::ostringstream log;
    // The loader needs a writable store because it puts its corrections back there. This first log
    // is not examined: corrections are expected for a random save.
    const PlayerState p = load_player_state(store, log);
    // Saved values are checked against the game's limits, where the player level starts at 1 and
    // the upgrade levels at 0. The derived values must be positive, and a loaded player must have
    // full health.
    const bool in_range =
        within(p.player_level, 1, kMaxPlayerLevel) && within(p.weapon_level, 0, kMaxUpgradeLevel) &&
        within(p.shield_level, 0, kMaxUpgradeLevel) && within(p.fire_level, 0, kMaxUpgradeLevel) &&
        within(p.ice_level, 0, kMaxUpgradeLevel) && within(p.thunder_level, 0, kMaxUpgradeLevel) &&
        within(p.meteor_level, 0, kMaxMeteorLevel) && within(p.magic_type, 0, kMaxMagicType) &&
        within(p.stat_points, 0, kMaxStatPoints) && within(p.player_str, 0, kMaxStatPoints) &&
        within(p.player_int, 0, kMaxStatPoints) && within(p.player_dex, 0, kMaxStatPoints) &&
        p.player_exp >= 0 && p.crystals >= 0 && p.auto_scroll_count >= 0 && p.player_max_hp > 0 &&
        p.player_hp == p.player_max_hp && p.weapon_damage > 0 && p.next_level_exp > 0;
    // The trap ends the process, which libFuzzer reports as a crash together with the input that
    // caused it.
    if (!in_range) __builtin_trap();
    for (const auto& kind : p.amulet_count) {
        for (int32_t c : kind) {
            // Amulet counts are only held to a lower bound; no upper limit is checked here.
            if (c < 0) __builtin_trap();
        }
    }

    // The prices and stats the game derives from these values (UBSan watches the arithmetic).
    volatile uint64_t sink = 0;
    // Writing to a volatile keeps the compiler from removing calculations whose results nobody
    // reads. The sum is unsigned, so it may wrap around without being undefined behaviour itself.
    sink = sink + ValueReturn::return_item_upgrade_gold(p.weapon_level) +
           ValueReturn::return_normal_magic_level_up_gold(p.fire_level) +
           ValueReturn::return_meteor_level_up_gold(p.meteor_level) +
           ValueReturn::return_store_gold(p.stage_record) + ValueReturn::return_tab_gold(p.stage);
    // The upper end is included, matching the range checked for magic_type above, so types other
    // than the loaded one are calculated too.
    for (int type = 0; type <= kMaxMagicType; ++type) {
        sink = sink + static_cast<uint64_t>(player_magic_attack_point(p, type));
    }
    for (int offer = kScrollOffer; offer <= kStatResetOffer; ++offer) {
        // The flag comes from the bytes fill() left over, and is false for the remaining offers
        // once there are none.
        sink =
            sink + static_cast<uint64_t>(shop_offer_price(offer, in.ConsumeBool(), p.player_level));
    }

    // Everything corrected was written back: a second load corrects nothing.
    std::ostringstream second;
    // Uses the same store, now holding what the first load wrote. The test relies on the loader
    // logging its corrections: an empty log means that it found none.
    load_player_state(store, second);
    if (!second.str().empty()) __builtin_trap();
    return 0;
}
