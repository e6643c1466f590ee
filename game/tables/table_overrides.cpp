/*
 * Keeps one set of balance replacements together with a copy of the roster that has them applied,
 * and hands out views into that storage, so neither the spans nor the table_overrides pointer may
 * be held across a later set or clear.
 */
#include "game/tables/table_overrides.h"

#include <vector>

namespace skr {
namespace {

std::optional<TableOverrides> g_overrides;
std::vector<BossEntry> g_bosses;
std::vector<StagePool> g_pools;

template <typename Entry>
void apply(const std::map<int, MonsterOverride>& changes, Entry& entry) {
    const auto it = changes.find(entry.stage);
    if (it == changes.end()) return;
    // Tests that a value is present, not that it is nonzero, so a replacement of 0 is applied.
    if (it->second.hp) entry.hp = *it->second.hp;
    if (it->second.exp) entry.exp = *it->second.exp;
    if (it->second.gold) entry.gold = *it->second.gold;
}

}  // namespace

void set_table_overrides(const TableOverrides& overrides) {
    clear_table_overrides();
    // Starting from the built-in rows keeps a second set from stacking on the first.
    std::vector<BossEntry> bosses(built_in_bosses().begin(), built_in_bosses().end());
    std::vector<StagePool> pools(built_in_pools().begin(), built_in_pools().end());
    for (BossEntry& b : bosses) apply(overrides.bosses, b);
    for (StagePool& p : pools) apply(overrides.pools, p);
    g_bosses = std::move(bosses);
    g_pools = std::move(pools);
    g_overrides = overrides;
}

void clear_table_overrides() {
    g_overrides.reset();
    g_bosses.clear();
    g_pools.clear();
}

const TableOverrides* table_overrides() { return g_overrides ? &*g_overrides : nullptr; }

std::span<const BossEntry> overridden_bosses() { return g_bosses; }
std::span<const StagePool> overridden_pools() { return g_pools; }

}  // namespace skr
