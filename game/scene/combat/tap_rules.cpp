/*
 * Holds the arithmetic and the decisions behind a tap: hit roll, damage, gauge scale, and the
 * plans that tell the touch handlers what to do. The functions read only their arguments and
 * change no state, so the caller draws the rolls and carries out the plans. Stat sums are widened
 * to 64 bits and float results are clamped on the way back to int.
 */
#include "game/scene/combat/tap_rules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/state/monster_record.h"

namespace skr {

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

int saturate_to_int(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, kIntMin, kIntMax));
}

// A float cast to int outside the int range is undefined; large criticals stop at the edge.
int float_to_int_saturating(float v) {
    // Written as a negated test so that NaN, which fails every comparison, also ends up at
    // `kIntMax`. The limit is 2 to the power 31, because a float cannot hold 2147483647 exactly.
    if (!(v < 2147483648.0f)) return kIntMax;
    if (v < -2147483648.0f) return kIntMin;
    return static_cast<int>(v);
}

}  // namespace

bool player_attack_success(int dex_total, float evasion, int roll) {
    const float chance = static_cast<float>(1000 + 5 * int64_t{dex_total});
    const float dodge = 1000.0f * evasion;
    // With a DEX total of 10 and evasion 0.25 this is 1050 - 250 = 800, so rolls from 1 to 800
    // hit.
    const float threshold = chance - dodge;
    return float_to_int_saturating(threshold) >= roll;
}

int tap_base_damage(int weapon_damage, int str, int extra_str) {
    const int64_t factor = int64_t{str} + extra_str + 100;
    // Multiplying before dividing truncates only once: weapon 15 with STR 7 gives 1605 / 100 = 16.
    return saturate_to_int(int64_t{weapon_damage} * factor / 100);
}

TapDamage player_attack_damage(const TapDamageInput& in, int roll) {
    const int base = tap_base_damage(in.weapon_damage, in.str, in.health_value);
    const int64_t critical_chance = int64_t{in.focus_value} + in.dex;
    if (roll > critical_chance || in.monster_kind == kMonsterKindChest) return {base, false};
    // A strength value of 5 gives a factor of 0.5, so a base of 100 becomes 150.
    const float factor = static_cast<float>(0.4 + 0.02 * in.strength_value);
    const float b = static_cast<float>(base);
    const float bonus = b * factor;
    const float total = b + bonus;
    return {float_to_int_saturating(total), true};
}

bool tap_starts_combat(int monster_hp, int monster_max_hp, int monster_kind) {
    return monster_hp == monster_max_hp && monster_kind != kMonsterKindChest;
}

float monster_attack_interval(int monster_kind) {
    return monster_kind == kMonsterKindBoss ? 2.0f : 3.0f;
}

TouchBeganPlan plan_touch_began(const TouchBeganInput& in) {
    TouchBeganPlan plan;
    // Taps on the tabs never attack; the panel's top edge itself still counts as the play area.
    if (in.touch_y < in.bottom_panel_top) return plan;
    if (in.tap_locked) return plan;
    plan.claim = true;
    // While auto-tap repeats under a held finger, more fingers only count.
    if (!in.tap_accepting) return plan;
    plan.lock = true;
    if (!in.input_enabled || in.on_background) return plan;
    if (in.monster_attack_able) {
        plan.restart_combat = tap_starts_combat(in.monster_hp, in.monster_max_hp, in.monster_kind);
        plan.attack = true;
    }
    // Stands outside the test above, so a held finger starts the repeat even while the monster
    // cannot be attacked.
    plan.start_auto_tab = in.auto_tap_active;
    return plan;
}

TouchEndedPlan plan_touch_ended(int touchcount) {
    const int left = touchcount > 0 ? touchcount - 1 : 0;
    return {left, left == 0};
}

int monster_hp_after_hit(int monster_hp, int damage) {
    return saturate_to_int(std::max<int64_t>(int64_t{monster_hp} - damage, 0));
}

float bar_fill_scale(int value, int maximum) {
    const float v = static_cast<float>(value * 0.01);
    const float m = static_cast<float>(maximum * 0.01);
    if (m == 0.0f) return 0.0f;
    // The result has no upper limit: a value above the maximum gives a scale above 1.
    return v / m;
}

}  // namespace skr
