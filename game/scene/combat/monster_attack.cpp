/*
 * Carries out the monster's blow on the player. monster_attack asks the rules whether a strike may
 * land and what it does, writes HP and flags, and leaves picture and sound to
 * monster_attack_effect. That puts a strike effect and a red flash on the layer, each running an
 * action that ends in player_damage, which removes its node. A fatal blow marks the player down
 * and shuts input at once, while the death screen waits until the effect has played.
 */
#include "game/scene/combat/monster_attack.h"

#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "game/scene/combat/monster_attack_rules.h"
#include "game/scene/core/hero_bar_nodes.h"
#include "game/scene/core/main_screen_nodes.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/random_numbers.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/revive/death_screen.h"
#include "game/state/monster_record.h"
#include "game/state/player_state.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

namespace {

constexpr eng::Color3 kRedFlash{255, 0, 0};

}  // namespace

MonsterAttack::MonsterAttack(eng::Node& layer, const ShellState& shell,
                             const MainScreenNodes& screen, PlayerState& player,
                             const MonsterRecord& monster, SceneFlags& flags,
                             const HeroBarNodes& hero, const MonsterNodes& monster_nodes,
                             DeathScreen& death_screen, Links links)
    : layer_(layer),
      shell_(shell),
      screen_(screen),
      player_(player),
      monster_(monster),
      flags_(flags),
      hero_(hero),
      monster_nodes_(monster_nodes),
      death_screen_(death_screen),
      links_(std::move(links)) {}

// auto_tab checks the same flag, so raising it opens the way for the held-finger repeat as well as
// for the monster's strikes.
void MonsterAttack::set_monster_attack_able() { flags_.monster_attack_able = true; }

void MonsterAttack::monster_attack(float) {
    const MonsterAttackGuard guard{flags_.monster_attack_able, flags_.player_down,
                                   flags_.input_enabled,       flags_.awaiting_first_tap,
                                   monster_.monster_hp,        monster_.monster_max_hp,
                                   monster_.monster_kind};
    if (!monster_may_strike(guard)) return;

    const RandomInt draw = [](int a, int b) { return getRandom(a, b); };
    // The picture is chosen before the blow is worked out. Both may draw random numbers, so
    // swapping them would change the rolls of a seeded game.
    const std::string picture = monster_attack_picture(monster_.monster_attack_image,
                                                       monster_.monster_kind, player_.stage, draw);
    const MonsterBlow blow = monster_blow(
        player_.player_hp, player_.player_max_hp, monster_.monster_damage,
        flags_.final_blow_defended, amulet_value(player_.amulet_count, AmuletKind::will), draw);
    switch (blow.result) {
        case BlowResult::hurt:
            monster_attack_effect(false, picture);
            player_.player_hp = blow.player_hp;
            if (hero_.player_hp_fill) hero_.player_hp_fill->set_scale_x(blow.hp_fill_scale);
            break;
        case BlowResult::fatal:
            player_.player_hp = 0;
            if (hero_.player_hp_fill) hero_.player_hp_fill->set_scale_x(0.0f);
            // Both flags are set before the effect starts, so monster_may_strike turns down
            // further blows in the half second before player_death is called.
            flags_.player_down = true;
            flags_.input_enabled = false;
            monster_attack_effect(true, picture);
            break;
        case BlowResult::rescued:
            // Once this is set, monster_blow makes no more rescue rolls and the next blow that
            // reaches the player's HP is fatal.
            flags_.final_blow_defended = true;
            monster_attack_effect(false, picture);
            player_.player_hp = blow.player_hp;
            if (hero_.player_hp_fill) hero_.player_hp_fill->set_scale_x(blow.hp_fill_scale);
            if (hero_.player_hp_bar) {
                // The bar throbs so the player notices the narrow escape.
                hero_.player_hp_bar->run_action(
                    eng::act::seq(eng::act::scale_to(0.1f, 1.2f), eng::act::scale_to(0.1f, 1.0f)));
            }
            break;
    }
}

void MonsterAttack::monster_attack_effect(bool fatal, const std::string& picture) {
    // Growth and sound follow the record's own image, even when the final boss shows a picture
    // drawn at random.
    const std::string& own_image = monster_.monster_attack_image;

    auto effect = eng::Sprite::create(picture);
    effect->set_name("monster_attack_effect");
    const eng::Sprite* monster_sprite = monster_nodes_.monster_sprite;
    // Without a monster sprite the effect is placed from the top of the bottom panel instead.
    const float monster_y =
        monster_sprite ? monster_sprite->position().y : links_.bottom_panel_top();
    effect->set_position(shell_.visible_width() * 0.5f,
                         monster_y + effect->content_size().height * 0.5f);
    eng::Node* effect_node = layer_.add_child(effect, kStrikeEffectZ);

    // Blinking for 0.3 s and waiting 0.2 s make 0.5 s, the same length as the growth run beside
    // it.
    eng::ActionPtr shown = eng::act::seq(eng::act::blink(0.3f, 2), eng::act::delay(0.2f));
    if (attack_effect_grows(own_image)) {
        shown = eng::act::par(std::move(shown), eng::act::scale_by(0.5f, 1.3f));
    }
    // The node stays alive until the action pass that removes it ends.
    std::vector<eng::ActionPtr> steps;
    steps.push_back(std::move(shown));
    // player_death comes before player_damage in the sequence, so it is handed the effect node
    // before this class removes it.
    if (fatal)
        steps.push_back(
            eng::act::call([this, effect_node] { death_screen_.player_death(effect_node); }));
    // The callbacks hold this and a plain node pointer, so this object must outlive the actions it
    // starts.
    steps.push_back(eng::act::call([this, effect_node] { player_damage(effect_node); }));
    effect_node->run_action(eng::act::sequence(std::move(steps)));

    // The flash takes the background's size when there is one, otherwise the visible area.
    eng::Size flash_size{shell_.visible_width(), shell_.visible_height()};
    if (screen_.world_background) flash_size = screen_.world_background->content_size();
    auto flash = eng::Sprite::create("down_box.png", {0, 0, flash_size.width, flash_size.height});
    flash->set_name("monster_attack_flash");
    flash->set_anchor({0.5f, 0.0f});
    flash->set_position(shell_.visible_width() * 0.5f, links_.bottom_panel_top());
    flash->set_color(kRedFlash);
    flash->set_visible(!eng::reduced_motion());  // it still marks the time the blow takes
    eng::Node* flash_node = layer_.add_child(flash, kRedFlashZ);
    flash_node->run_action(
        eng::act::seq(eng::act::par(eng::act::fade_out(0.5f), eng::act::blink(0.3f, 1)),
                      eng::act::call([this, flash_node] { player_damage(flash_node); })));

    eng::services().audio->play_effect(std::string(monster_hit_sound(own_image)));
}

// player_death is given the effect node first, so a node that no longer has a parent is passed
// over.
void MonsterAttack::player_damage(eng::Node* node) {
    if (node && node->parent()) node->remove_from_parent();
}

}  // namespace skr
