#pragma once

namespace skr {

// A finger may start at most one attack per this many seconds (one-shot `set_touchInterval`).
inline constexpr float kTapLockSeconds = 0.08f;

// The hit roll: `roll` is getRandom(1, 1000); `dex_total` is DEX plus the focus value. Each DEX
// point adds half a percent; the threshold is worked out in single precision, as the balance was
// tuned with it (evasion 0.2 at DEX 40 must give exactly 1000).
bool player_attack_success(int dex_total, float evasion, int roll);

// weapon_damage * (str + extra_str + 100) / 100, truncated. Also the base of a chest's hit points.
// Saturates instead of overflowing for stats no honest save can reach.
int tap_base_damage(int weapon_damage, int str, int extra_str);

struct TapDamageInput {
    int weapon_damage = 0;
    int str = 0;
    int health_value = 0;  // STR bonus of the health amulets
    int dex = 0;
    int focus_value = 0;     // DEX bonus of the focus amulets
    int strength_value = 0;  // critical bonus of the strength amulets
    int monster_kind = 0;    // chests never take critical damage
};

struct TapDamage {
    int damage = 0;
    bool critical = false;  // `last_tap_critical`
};

// The damage roll of a hit: `roll` is getRandom(1, 100), drawn on every hit, chest or not. A roll
// of at most DEX + focus is critical: base + base * (0.4 + 0.02 * strength), in single precision.
TapDamage player_attack_damage(const TapDamageInput& in, int roll);

// What the touch-began handler does with one touch, worked out before any side effect.
struct TouchBeganInput {
    float touch_y = 0;
    float bottom_panel_top = 0;  // y of `bottom_panel` plus its height
    bool tap_locked = false;
    bool tap_accepting = true;
    bool input_enabled = true;
    bool on_background = false;
    bool monster_attack_able = false;
    bool auto_tap_active = false;
    int monster_hp = 0;
    int monster_max_hp = 0;
    int monster_kind = 0;
};

struct TouchBeganPlan {
    bool claim = false;           // the handler's result; a claimed touch adds one to `touchcount`
    bool lock = false;            // `tap_locked` = true and start `set_touchInterval`
    bool restart_combat = false;  // restart `monster_attack` and the spell timers
    bool attack = false;          // run `touchEvent`
    bool start_auto_tab = false;  // start the repeating `auto_tab` timer
};

TouchBeganPlan plan_touch_began(const TouchBeganInput& in);

// A tap on a monster still at full health (and no chest) starts its fight: the first tap, and the
// first after a revive.
bool tap_starts_combat(int monster_hp, int monster_max_hp, int monster_kind);

// Interval of the repeating `monster_attack` timer: a boss strikes every 2 s, others every 3 s.
float monster_attack_interval(int monster_kind);

struct TouchEndedPlan {
    int touchcount = 0;
    bool stop_auto_tab = false;  // cancel `auto_tab` and set `tap_accepting` = true
};

// The touch-ended handler: one finger less, never below 0; no finger left stops the repeat.
TouchEndedPlan plan_touch_ended(int touchcount);

// `monster_hp` after a hit, never below 0.
int monster_hp_after_hit(int monster_hp, int damage);

// Horizontal scale of a gauge fill (monster HP, hero HP, experience): both products are rounded to
// single precision before the division. An empty maximum gives 0 rather than a NaN width.
float bar_fill_scale(int value, int maximum);

}  // namespace skr
