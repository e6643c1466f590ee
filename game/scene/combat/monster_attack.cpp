#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "game/scene/combat/monster_attack_rules.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/hello_world.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

namespace {

constexpr eng::Color3 kRedFlash{255, 0, 0};

}  // namespace

void HelloWorld::set_monster_attack_able() { flags.monster_attack_able = true; }

void HelloWorld::monster_attack(float) {
    const MonsterAttackGuard guard{flags.monster_attack_able, flags.player_down,
                                   flags.input_enabled,       flags.awaiting_first_tap,
                                   monster.monster_hp,        monster.monster_max_hp,
                                   monster.monster_kind};
    if (!monster_may_strike(guard)) return;

    const RandomInt draw = [](int a, int b) { return getRandom(a, b); };
    const std::string picture = monster_attack_picture(monster.monster_attack_image,
                                                       monster.monster_kind, player.stage, draw);
    const MonsterBlow blow = monster_blow(
        player.player_hp, player.player_max_hp, monster.monster_damage, flags.final_blow_defended,
        amulet_value(player.amulet_count, AmuletKind::will), draw);
    switch (blow.result) {
        case BlowResult::hurt:
            monster_attack_effect(false, picture);
            player.player_hp = blow.player_hp;
            if (hero.player_hp_fill) hero.player_hp_fill->set_scale_x(blow.hp_fill_scale);
            break;
        case BlowResult::fatal:
            player.player_hp = 0;
            if (hero.player_hp_fill) hero.player_hp_fill->set_scale_x(0.0f);
            flags.player_down = true;
            flags.input_enabled = false;
            monster_attack_effect(true, picture);
            break;
        case BlowResult::rescued:
            flags.final_blow_defended = true;
            monster_attack_effect(false, picture);
            player.player_hp = blow.player_hp;
            if (hero.player_hp_fill) hero.player_hp_fill->set_scale_x(blow.hp_fill_scale);
            if (hero.player_hp_bar) {
                // The bar throbs so the player notices the narrow escape.
                hero.player_hp_bar->run_action(
                    eng::act::seq(eng::act::scale_to(0.1f, 1.2f), eng::act::scale_to(0.1f, 1.0f)));
            }
            break;
    }
}

void HelloWorld::monster_attack_effect(bool fatal, const std::string& picture) {
    const std::string& own_image = monster.monster_attack_image;

    auto effect = eng::Sprite::create(picture);
    effect->set_name("monster_attack_effect");
    const eng::Sprite* monster_sprite = monster_nodes.monster_sprite;
    const float monster_y = monster_sprite ? monster_sprite->position().y : bottom_panel_top();
    effect->set_position(visible_width() * 0.5f, monster_y + effect->content_size().height * 0.5f);
    eng::Node* effect_node = add_child(effect, kStrikeEffectZ);

    eng::ActionPtr shown = eng::act::seq(eng::act::blink(0.3f, 2), eng::act::delay(0.2f));
    if (attack_effect_grows(own_image)) {
        shown = eng::act::par(std::move(shown), eng::act::scale_by(0.5f, 1.3f));
    }
    // The node stays alive until the action pass that removes it ends.
    std::vector<eng::ActionPtr> steps;
    steps.push_back(std::move(shown));
    if (fatal) steps.push_back(eng::act::call([this, effect_node] { death_screen.player_death(effect_node); }));
    steps.push_back(eng::act::call([this, effect_node] { player_damage(effect_node); }));
    effect_node->run_action(eng::act::sequence(std::move(steps)));

    eng::Size flash_size{visible_width(), visible_height()};
    if (screen.world_background) flash_size = screen.world_background->content_size();
    auto flash = eng::Sprite::create("down_box.png", {0, 0, flash_size.width, flash_size.height});
    flash->set_name("monster_attack_flash");
    flash->set_anchor({0.5f, 0.0f});
    flash->set_position(visible_width() * 0.5f, bottom_panel_top());
    flash->set_color(kRedFlash);
    flash->set_visible(!eng::reduced_motion());  // it still marks the time the blow takes
    eng::Node* flash_node = add_child(flash, kRedFlashZ);
    flash_node->run_action(
        eng::act::seq(eng::act::par(eng::act::fade_out(0.5f), eng::act::blink(0.3f, 1)),
                      eng::act::call([this, flash_node] { player_damage(flash_node); })));

    eng::services().audio->play_effect(std::string(monster_hit_sound(own_image)));
}

void HelloWorld::player_damage(eng::Node* node) {
    if (node && node->parent()) node->remove_from_parent();
}

}  // namespace skr
