/*
 * Turns a finger's touch into an attack on the monster and carries the outcome through to HP,
 * floating numbers, animation and sound. onTouchBegan copies the current state into a plan and
 * acts on it; touchEvent then rolls for a hit and for damage, and hit_monster applies the result.
 * The steps share state through SceneFlags: tap_locked bars further taps until its timer fires,
 * and last_tap_critical carries the damage roll's outcome into hit_monster. Claimed touches are
 * counted in and out, and the repeating auto-tap stops with the last one.
 */
#include <cstdio>
#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/input/touch.h"
#include "game/format/captions.h"
#include "game/scene/combat/auto_tap.h"
#include "game/scene/combat/hit_feedback.h"
#include "game/scene/combat/monster_attack.h"
#include "game/scene/combat/tap_attack.h"
#include "game/scene/combat/tap_rules.h"
#include "game/scene/core/game_font.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/random_numbers.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/growth/spell_casting_rules.h"
#include "game/scene/monsters/gold_coins.h"
#include "game/scene/monsters/monster_life.h"
#include "game/scene/revive/rewarded_video.h"
#include "game/state/monster_record.h"
#include "game/state/player_state.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

namespace {

// The elapsed time is compared with a strict greater-than, so a tap at 9999 ms still throws a coin
// and one at 10000 ms ends the bonus.
constexpr uint64_t kTapGoldWindowMs = 9999;

void play(const std::string& effect) { eng::services().audio->play_effect(effect); }

void play_punch() {
    char name[16];
    std::snprintf(name, sizeof name, "punch%d.ogg", getRandom(1, 3));
    play(name);
}

// Adds the full height to the position, which gives the top edge for a node anchored at its
// bottom.
float top_of(const eng::Node& node) { return node.position().y + node.content_size().height; }

}  // namespace

// Everything except links_ is held by reference, so those objects must outlive this one.
// on_background is a reference too, so each touch reads its current value.
TapAttack::TapAttack(eng::Node& layer, const ShellState& shell, const MainScreenNodes& screen,
                     const PlayerState& player, MonsterRecord& monster, SceneFlags& flags,
                     VideoFlags& video, const MonsterNodes& monster_nodes, SceneTimers& timers,
                     HitFeedback& hit_feedback, MonsterAttack& attacks, MonsterLife& monster_life,
                     GoldCoins& coins, RewardedVideo& videos, AutoTap& auto_tap,
                     const bool& on_background, int& touchcount, Links links)
    : layer_(layer),
      shell_(shell),
      screen_(screen),
      player_(player),
      monster_(monster),
      flags_(flags),
      video_(video),
      monster_nodes_(monster_nodes),
      timers_(timers),
      hit_feedback_(hit_feedback),
      attacks_(attacks),
      monster_life_(monster_life),
      coins_(coins),
      videos_(videos),
      auto_tap_(auto_tap),
      on_background_(on_background),
      touchcount_(touchcount),
      links_(std::move(links)) {}

bool TapAttack::onTouchBegan(const eng::Touch& touch) {
    TouchBeganInput in;
    in.touch_y = touch.location.y;
    in.bottom_panel_top = links_.bottom_panel_top();
    in.tap_locked = flags_.tap_locked;
    in.tap_accepting = flags_.tap_accepting;
    in.input_enabled = flags_.input_enabled;
    in.on_background = on_background_;
    in.monster_attack_able = flags_.monster_attack_able;
    in.auto_tap_active = flags_.auto_tap_active;
    in.monster_hp = monster_.monster_hp;
    in.monster_max_hp = monster_.monster_max_hp;
    in.monster_kind = monster_.monster_kind;
    // An unclaimed touch returns before any flag, timer or count has changed.
    const TouchBeganPlan plan = plan_touch_began(in);
    if (!plan.claim) return false;

    if (plan.lock) {
        flags_.tap_locked = true;
        timers_.schedule_once(
            kSetTouchIntervalTimer, [this](float dt) { set_touchInterval(dt); }, kTapLockSeconds);
    }
    // The plan judged the monster's HP before the attack below lowers it, which is how the first
    // tap is still recognised as the one that starts the fight.
    if (plan.restart_combat) start_combat();
    if (plan.attack) {
        hit_feedback_.tap_at(touch.location);
        touchEvent();
        hit_feedback_.tap_done();
    }
    if (plan.start_auto_tab)
        timers_.schedule(
            kAutoTabTimer, [this](float dt) { auto_tap_.auto_tab(dt); },
            auto_tap_.set_auto_tab_time_gap());
    // Pairs with the decrement in onTouchEnded: with two fingers down, lifting one leaves 1 and
    // the auto-tap goes on, lifting the other gives 0 and cancels it.
    ++touchcount_;
    return true;
}

void TapAttack::start_combat() {
    // Cancelling first makes the interval count from this tap. The interval depends on the
    // monster's kind at this moment, so a boss after an ordinary monster needs a new call to
    // strike every 2 s instead of 3.
    timers_.unschedule(kMonsterAttackTimer);
    timers_.schedule(
        kMonsterAttackTimer, [this](float dt) { attacks_.monster_attack(dt); },
        monster_attack_interval(monster_.monster_kind));
    // A second cast left over from an earlier round is dropped, so the spells begin again with the
    // first cast.
    timers_.unschedule(kPlayerSecondMagicattackTimer);
    timers_.schedule_once(kPlayerFirstMagicattackTimer, links_.player_first_magicattack,
                          kFirstCastDelay);
}

void TapAttack::onTouchEnded(const eng::Touch&) {
    const TouchEndedPlan plan = plan_touch_ended(touchcount_);
    touchcount_ = plan.touchcount;
    if (plan.stop_auto_tab) {
        timers_.unschedule(kAutoTabTimer);
        flags_.tap_accepting = true;
    }
}

void TapAttack::touchEvent() {
    // Cleared even when the tap misses, because a miss also counts as the hero joining the fight.
    flags_.awaiting_first_tap = false;
    if (video_.ad_invincible) videos_.restore_ad_invincible();

    eng::Sprite* sprite = monster_nodes_.monster_sprite;
    const float w = shell_.visible_width();
    const float bar_top =
        monster_nodes_.monster_hp_bar ? top_of(*monster_nodes_.monster_hp_bar) : 0;

    if (!flags_.player_down && sprite) {
        const int focus = amulet_value(player_.amulet_count, AmuletKind::focus);
        // Focus counts like DEX: with DEX 30, focus 10 and evasion 0.2 the total is 40, the
        // threshold is 1000, and every roll from 1 to 1000 hits.
        const bool hit = player_attack_success(player_.player_dex + focus, monster_.monster_evasion,
                                               getRandom(1, 1000));
        if (!hit) {
            auto miss = eng::Label::create(tr("MISS"), kFont, 28);
            miss->set_name("miss_label");
            miss->set_color({255, 0, 0});
            miss->set_outline(eng::kBlack, 2);
            miss->set_anchor({0.5f, 0.0f});
            miss->set_position(w * 0.5f, bar_top + 66.0f);
            eng::Node* label = layer_.add_child(miss, kCriticalNumberZ);
            // The label rises and fades together for half a second, and only then does the call
            // remove it from the layer.
            label->run_action(eng::act::seq(
                eng::act::par(eng::act::move_by(0.5f, {0.0f, 40.0f}), eng::act::fade_out(0.5f)),
                eng::act::call([this, label] { deleteLabel(label); })));
            play_punch();
        } else {
            TapDamageInput in;
            in.weapon_damage = player_.weapon_damage;
            in.str = player_.player_str;
            in.health_value = amulet_value(player_.amulet_count, AmuletKind::health);
            in.dex = player_.player_dex;
            in.focus_value = focus;
            in.strength_value = amulet_value(player_.amulet_count, AmuletKind::strength);
            in.monster_kind = monster_.monster_kind;
            // With weapon damage 50, STR 15 and health bonus 5 the base is 50 * 120 / 100 = 60; a
            // critical with strength bonus 5 adds half of that, for about 90.
            const TapDamage damage = player_attack_damage(in, getRandom(1, 100));
            // Must be stored before hit_monster runs, since that reads the flag to choose the
            // number's style and the sound. A miss leaves the previous value in place.
            flags_.last_tap_critical = damage.critical;
            if (flags_.monster_attack_able && !flags_.player_down) {
                hit_feedback_.show_hit_spark();
                hit_monster(damage.damage);
            }
        }
    }
    // Stands outside the hit test, so a missed tap earns its coin as well.
    tap_gold_step();
}

// The part of a hit that needs a monster on screen: HP, bar, death, number, flinch and sound.
void TapAttack::hit_monster(int damage) {
    // The sprite is used without a null check, so a caller has to make sure it exists, as
    // touchEvent does.
    eng::Sprite* sprite = monster_nodes_.monster_sprite;
    const float w = shell_.visible_width();
    const bool chest = monster_.monster_kind == kMonsterKindChest;
    const bool critical = flags_.last_tap_critical;

    // The endless sway and the flinch both drive the scale, so the sway must stop first. Stopping
    // an unfinished flinch also drops its closing call, which would otherwise restart the sway in
    // the middle of the new flinch.
    sprite->stop_action_by_tag(kMonsterIdleActionTag);
    sprite->stop_action_by_tag(kMonsterFlinchActionTag);
    monster_.monster_hp = monster_hp_after_hit(monster_.monster_hp, damage);
    if (monster_nodes_.monster_hp_fill) {
        monster_nodes_.monster_hp_fill->set_scale_x(
            bar_fill_scale(monster_.monster_hp, monster_.monster_max_hp));
    }
    const bool killed = monster_.monster_hp <= 0;
    if (killed) {
        // touchEvent checks this flag before calling hit_monster, so while it stays false further
        // taps deal no damage to the dead monster.
        flags_.monster_attack_able = false;
        monster_life_.monster_death();
    }

    // The number rises from the bar and lands somewhere on the monster_.
    char text[16];
    std::snprintf(text, sizeof text, "%d", damage);
    auto number = eng::Label::create(text, kFont, critical ? 42.0f : 28.0f);
    number->set_name(critical ? "critical_label" : "damage_label");
    number->set_color(critical ? eng::Color3{0, 255, 0} : eng::Color3{255, 255, 255});
    number->set_outline(eng::kBlack, critical ? 3 : 2);
    number->set_anchor({0.5f, 0.0f});
    const float bar_top =
        monster_nodes_.monster_hp_bar ? top_of(*monster_nodes_.monster_hp_bar) : 0;
    number->set_position(w * 0.5f, bar_top + 12.0f);
    const eng::Size ms = sprite->content_size();
    const float my = sprite->position().y;
    // Picks a spot within the middle five eighths of the sprite's width: on a screen 640 wide with
    // a sprite 320 wide, x lies between 220 and 420. The jump is relative, so half the screen
    // width is taken off again.
    const float x = rangeRandom(w / 2 - ms.width * 5 / 16, w / 2 + ms.width * 5 / 16);
    const float y0 = rangeRandom(my + ms.height * 3 / 12, my + ms.height * 9 / 12);
    // A panel 640 wide gives the same 40 as the fallback.
    const float jump_height =
        screen_.bottom_panel ? screen_.bottom_panel->content_size().width / 16 : 40;
    eng::Node* label = layer_.add_child(number, critical ? kCriticalNumberZ : kHitNumberZ);
    label->run_action(eng::act::seq(
        eng::act::par(eng::act::jump_by(0.5f, {x - w / 2, my + ms.height / 2 - y0}, jump_height, 1),
                      eng::act::fade_out(0.5f)),
        eng::act::call([this, label] { deleteLabel(label); })));

    if (chest) {
        sprite->stop_action_by_tag(kMonsterFlinchActionTag);
        // A quick second tap can interrupt the hop in mid-air, so the chest is put back at its
        // resting place before it hops again; otherwise it would drift upwards.
        sprite->set_position(w * 0.5f, links_.bottom_panel_top() + 36.0f);
        sprite->run_action(eng::act::jump_by(0.2f, {0, 0}, 6.0f, 1), kMonsterFlinchActionTag);
        if (!killed) play_punch();
        return;
    }
    // The flinch ends at scale 1.0 by 1.025, the same pose in which each sway cycle ends, so the
    // sway resumes without a visible jump.
    sprite->run_action(eng::act::seq(eng::act::scale_to(0.05f, 1.3f, 0.9f),
                                     eng::act::scale_to(0.15f, 1.0f, 1.025f),
                                     eng::act::call([this] { monster_action_restart(); })),
                       kMonsterFlinchActionTag);
    if (critical) {
        play("critical.ogg");
        // The pain sound follows 0.2 s after the critical sound, and a killed monster makes none.
        if (!killed)
            timers_.schedule_once(
                kSetSoundIntervalTimer, [this](float dt) { set_soundInterval(dt); }, 0.2f);
    } else {
        play_punch();
    }
}

// While the video's tap-gold bonus runs, every accepted tap throws a coin worth ad_offer_gold.
void TapAttack::tap_gold_step() {
    // No timer ends the bonus; the flag stays set until the first tap after the window clears it.
    if (video_.tap_gold_active &&
        eng::wall_clock_ms() - video_.tap_gold_started_ms > kTapGoldWindowMs) {
        video_.tap_gold_active = false;
    }
    if (!video_.tap_gold_active) return;
    coins_.throw_coin("tap_gold_coin",
                      [this](eng::Node* coin) { coins_.deleteTabGoldSprite(coin); });
}

void TapAttack::set_touchInterval(float) { flags_.tap_locked = false; }

void TapAttack::set_soundInterval(float) { play(monster_.monster_sound_prefix + "_pain.ogg"); }

void TapAttack::monster_action_restart() {
    if (!monster_nodes_.monster_sprite) return;
    monster_nodes_.monster_sprite->run_action(
        eng::act::repeat_forever(eng::act::seq(eng::act::scale_to(0.5f, 1.0f, 0.975f),
                                               eng::act::scale_to(0.5f, 1.0f, 1.025f))),
        kMonsterIdleActionTag);
}

void TapAttack::deleteLabel(eng::Node* label) {
    if (label) label->remove_from_parent();
}

}  // namespace skr
