/*
 * Casts the player's current spell at the monster: timers start the casts, and a cast works out
 * its damage, takes it from the monster's health and then shows a number, a picture and a sound.
 * The first and the timed casts both go through player_attack_magic into cast_spell, which may
 * schedule one extra cast a moment later. casting.double_cast_pending carries the result of that
 * roll to the scheduling step. The number and the picture are layer children whose actions end in
 * a callback that disposes of them.
 */
#include <cstdio>
#include <string>
#include <utility>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "game/format/captions.h"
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
#include "game/scene/growth/spell_caster.h"
#include "game/state/monster_record.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

namespace {

constexpr eng::Color3 kSpellNumberColour{0, 191, 243};
constexpr float kNumberSeconds = 0.6f;

// Counts position().y as the node's bottom edge, so the result is the top only for a node anchored
// there.
float top_of(const eng::Node& node) { return node.position().y + node.content_size().height; }

int spell_level(const PlayerState& p, int magic_type) {
    switch (magic_type) {
        case kSpellFire:
            return p.fire_level;
        case kSpellIce:
            return p.ice_level;
        case kSpellThunder:
            return p.thunder_level;
        case kSpellMeteor:
            return p.meteor_level;
        default:
            return 0;
    }
}

// spell_sound gives an empty name when there is no spell, and the check keeps that name away from
// the audio player.
void play(const std::string& effect) {
    if (!effect.empty()) eng::services().audio->play_effect(effect);
}

}  // namespace

SpellCaster::SpellCaster(eng::Node& layer, SceneTimers& timers, PlayerState& player,
                         MonsterRecord& monster, SceneFlags& flags, const ShellState& shell,
                         const MainScreenNodes& screen, const MonsterNodes& monster_nodes,
                         Links links)
    : layer_(layer),
      timers_(timers),
      player_(player),
      monster_(monster),
      flags_(flags),
      shell_(shell),
      screen_(screen),
      monster_nodes_(monster_nodes),
      links_(std::move(links)) {}

// The number rises from the health bar; a resisted cast only drifts up, a hit lands on the
// monster_.
void SpellCaster::show_spell_number(const SpellDamage& cast, bool centred) {
    const MonsterNodes& nodes = monster_nodes_;
    const float w = shell_.visible_size.width;
    // Sixteen bytes hold any 32-bit int: at most eleven characters, as in -2147483648, and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", cast.damage);
    auto label = eng::Label::create(cast.resisted ? tr("RESIST") : text, kFont,
                                    cast.resisted ? 28.0f : 42.0f);
    label->set_name(cast.resisted ? "spell_resist_label" : "spell_damage_label");
    label->set_color(kSpellNumberColour);
    label->set_outline(eng::kBlack, cast.resisted ? 2 : 3);
    if (centred) label->set_alignment(eng::HAlign::Center);
    // Anchored at its bottom middle, so the text stands 12 above the health bar, or at height 12
    // when there is no bar.
    label->set_anchor({0.5f, 0.0f});
    label->set_position(w / 2, (nodes.monster_hp_bar ? top_of(*nodes.monster_hp_bar) : 0) + 12);
    eng::Node* added = layer_.add_child(label, kSpellZ);

    eng::ActionPtr travel;
    if (cast.resisted) {
        travel = eng::act::move_by(kNumberSeconds, {0.0f, 40.0f});
    } else {
        // Needs a live sprite. cast_spell tests the pointer before it applies the damage, so
        // links_.monster_death must leave it in place for a killing cast.
        const eng::Sprite& sprite = *nodes.monster_sprite;
        const eng::Size ms = sprite.content_size();
        const float my = sprite.position().y;
        // The landing point lies within five sixteenths of the sprite's width on either side of
        // the middle: with w 640 and a sprite 200 wide, x falls between 257.5 and 382.5.
        const float x = rangeRandom(w / 2 - 0.3125f * ms.width, w / 2 + 0.3125f * ms.width);
        const float y = rangeRandom(my + ms.height * 3 / 12, my + ms.height * 9 / 12);
        const float height =
            screen_.bottom_panel ? screen_.bottom_panel->content_size().width / 16 : 40;
        // jump_by takes an offset from the label's start, not a target. y lies between a quarter
        // and three quarters of the sprite's height, so for a height of 240 the vertical offset
        // stays between 60 and -60. The arc is a sixteenth of the panel's width: 640 gives 40, the
        // same as the fallback.
        travel = eng::act::jump_by(kNumberSeconds, {x - w / 2, my + ms.height / 2 - y}, height, 1);
    }
    // Travel and fade share one duration, and the label is deleted once both are over. The
    // callback holds this and a raw pointer, so the caster and the label must both last until
    // then.
    added->run_action(
        eng::act::seq(eng::act::par(std::move(travel), eng::act::fade_out(kNumberSeconds)),
                      eng::act::call([this, added] { links_.deleteLabel(added); })));
}

// Ice and the meteor fall onto the monster and flash; fire swells, thunder flickers in place.
void SpellCaster::show_spell_picture(int magic_type, int level) {
    // A level outside the picture bands leaves the cast without a picture; its number and sound
    // are not affected.
    const std::string file = spell_picture(magic_type, level);
    if (file.empty()) return;
    auto picture = eng::Sprite::create(file);
    picture->set_name("spell_effect");
    const float w = shell_.visible_size.width;
    const eng::Sprite& sprite = *monster_nodes_.monster_sprite;
    // With the centre anchor used below, this puts the picture's lower edge at the sprite's
    // position: position 300 and a picture 200 high give a centre of 400.
    const float centre_y = sprite.position().y + picture->content_size().height / 2;
    // The steps after the fall add up to 0.4 seconds, so ice lasts 0.6 in all and the meteor 0.7.
    const auto fall_and_flash = [](eng::Vec2 to, float fall_seconds) {
        return eng::act::seq(eng::act::move_to(fall_seconds, to), eng::act::delay(0.05f),
                             eng::act::blink(0.15f, 1), eng::act::delay(0.05f),
                             eng::act::fade_out(0.15f));
    };

    eng::ActionPtr show;
    switch (magic_type) {
        case kSpellFire:
            picture->set_anchor({0.5f, 0.5f});
            picture->set_position(w / 2, centre_y);
            show = eng::act::par(eng::act::scale_by(0.5f, 1.5f), eng::act::fade_out(0.5f));
            break;
        case kSpellIce:
            picture->set_anchor({0.5f, 0.0f});
            picture->set_position(w / 2, 606);
            show = fall_and_flash({w / 2, 438}, 0.2f);
            break;
        case kSpellThunder:
            picture->set_anchor({0.5f, 0.5f});
            picture->set_position(w / 2, centre_y);
            show = eng::act::blink(0.5f, 3);
            break;
        default: {  // the meteor comes in from the right edge of the world
            const float bw =
                screen_.world_background ? screen_.world_background->content_size().width : w;
            picture->set_anchor({0.5f, 0.0f});
            // Starts half the background's width right of the middle: a view 640 wide and a
            // background 960 wide give 320 + 480 = 800.
            picture->set_position(w / 2 + bw / 2, 538);
            show = fall_and_flash({w / 2, 438}, 0.3f);
            break;
        }
    }
    eng::Node* added = layer_.add_child(picture, kSpellZ);
    added->run_action(eng::act::seq(std::move(show),
                                    eng::act::call([this, added] { delete_magiceffect(added); })));
}

// Casts once, then starts the repeating timer. The flags are read again after the cast because a
// kill clears monster_attack_able. The second test leaves out input_enabled and the chest, so the
// timer can start while the cast itself is held back.
void SpellCaster::player_first_magicattack(float) {
    if (flags_.input_enabled && flags_.monster_attack_able &&
        monster_.monster_kind != kMonsterKindChest) {
        player_attack_magic();
    }
    if (flags_.monster_attack_able && !flags_.player_down) {
        timers_.schedule(
            kPlayerSecondMagicattackTimer, [this](float dt) { player_second_magicattack(dt); },
            kCastInterval);
    }
}

// Tests the conditions at each tick and skips the cast when they fail, without stopping the timer,
// so casting resumes by itself when input comes back.
void SpellCaster::player_second_magicattack(float) {
    if (flags_.input_enabled && flags_.monster_attack_able &&
        monster_.monster_kind != kMonsterKindChest) {
        player_attack_magic();
    }
}

// Also stores the freshly computed power in player_.spell_power, so a change of spell or level
// counts from the next cast on.
SpellDamage SpellCaster::roll_spell_damage(int intel, int int_bonus) {
    player_.spell_power = links_.player_magic_attack_point(player_.magic_type);
    SpellDamageInput in;
    in.spell_power = player_.spell_power;
    in.intel = intel;
    in.int_bonus = int_bonus;
    in.magic_type = player_.magic_type;
    in.monster_resist = monster_.monster_resist;
    in.monster_resist_except = monster_.monster_resist_except;
    return spell_damage(in);
}

void SpellCaster::roll_double_cast() {
    const int chance = amulet_value(player_.amulet_count, AmuletKind::energy);
    // Overwrites the previous result, so a failed roll clears a pending double cast.
    casting.double_cast_pending = double_cast_rolled(chance, getRandom(1, 100));
}

// Gives the damage without touching the monster, yet it still updates player_.spell_power and
// rolls the double cast anew.
int SpellCaster::player_magic_damage(int intel, int int_bonus) {
    const SpellDamage cast = roll_spell_damage(intel, int_bonus);
    roll_double_cast();
    return cast.damage;
}

void SpellCaster::player_attack_magic() { cast_spell(false); }

// Runs from the one-shot timer that cast_spell sets; passing true stops it from scheduling a
// further cast.
void SpellCaster::player_attack_magic_crit(float) { cast_spell(true); }

void SpellCaster::cast_spell(bool double_cast) {
    // Leaves before anything is rolled, so a blocked cast keeps the stored power and the pending
    // flag as they were.
    if (flags_.player_down || flags_.awaiting_first_tap) return;
    const int int_bonus = amulet_value(player_.amulet_count, AmuletKind::mana);
    const SpellDamage cast = roll_spell_damage(player_.player_int, int_bonus);
    // The extra cast of a double cast never rolls one of its own.
    if (!double_cast) roll_double_cast();
    // Damage 0 means there is no spell, while a resisted spell deals 1 and goes on. The rolls
    // above have already been stored when this returns.
    if (!flags_.monster_attack_able || cast.damage == 0 || flags_.player_down ||
        monster_.monster_kind == kMonsterKindChest || !monster_nodes_.monster_sprite) {
        return;
    }

    monster_.monster_hp = monster_hp_after_hit(monster_.monster_hp, cast.damage);
    if (monster_nodes_.monster_hp_fill) {
        monster_nodes_.monster_hp_fill->set_scale_x(
            bar_fill_scale(monster_.monster_hp, monster_.monster_max_hp));
    }
    if (monster_.monster_hp < 1 && !flags_.player_down) {
        // Cleared before monster_death so that code run from there, and later casts, find the
        // monster no longer open to attack.
        flags_.monster_attack_able = false;
        links_.monster_death();
    }

    // A killing cast still shows its number and picture.
    show_spell_number(cast, double_cast);
    show_spell_picture(player_.magic_type, spell_level(player_, player_.magic_type));
    // Scheduled even after a kill. The extra cast passes through all the tests of cast_spell
    // again, so it does nothing if no monster can be attacked by then.
    if (!double_cast && casting.double_cast_pending) {
        timers_.schedule_once(
            kPlayerAttackMagicCritTimer, [this](float dt) { player_attack_magic_crit(dt); },
            kDoubleCastDelay);
    }
    play(spell_sound(player_.magic_type));
}

void SpellCaster::delete_magiceffect(eng::Node* effect) {
    if (effect) effect->remove_from_parent();
}

}  // namespace skr
