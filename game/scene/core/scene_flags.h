#pragma once

#include <cstdint>

namespace skr {

// Transient flags of the scene, shared by every subsystem. Start values are those of a scene that
// has just been set up: the hero does not exist yet and nothing is open.
struct SceneFlags {
    bool input_enabled = true;         // combat input and timers act
    bool popup_open = false;           // a modal screen is up; main-screen handlers refuse
    bool player_down = true;           // the hero is dead or not yet created
    bool monster_attack_able = false;  // the monster has finished appearing
    bool awaiting_first_tap = true;    // untouched since it appeared or since a revive
    bool auto_tap_active = false;
    float auto_scroll_seconds = 200.0f;  // seconds left on the running scroll
    bool tutorial_hint_shown = false;    // a tutorial pointer is on screen

    bool stats_tab_open = true;
    bool equipment_tab_open = false;
    bool spell_tab_open = false;
    bool shop_tab_open = false;

    bool tap_locked = false;    // at most one tap per 0.08 s
    bool tap_accepting = true;  // cleared while auto-tap repeats under a held finger
    bool last_tap_critical = false;
    bool final_blow_defended = false;  // the will amulets saved the hero in this life

    bool map_button_blink = false;
    bool amulet_button_blink = false;

    int pending_purchase = 0;  // which receipt or notice is open: 1..5 an offer, 10001 gold full
};

// The rewarded-video offer of the death screen and the bonus it leaves behind.
struct VideoFlags {
    bool ad_offer_allowed = false;
    bool ad_playing = false;
    bool ad_invincible = false;
    bool ad_bonus_started = false;
    bool ad_offer_crystal = false;
    bool ad_offer_chest_gold = false;
    bool tap_gold_active = false;
    uint64_t ad_offer_gold = 0;
    uint64_t tap_gold_started_ms = 0;

    // No bonus is promised or running any more: no gold, crystals or tap gold, no invincibility.
    void drop_offer() {
        ad_offer_gold = 0;
        ad_invincible = false;
        ad_offer_crystal = false;
        ad_offer_chest_gold = false;
        tap_gold_active = false;
    }
};

}  // namespace skr
