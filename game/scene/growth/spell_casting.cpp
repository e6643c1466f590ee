#include <cstdio>
#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "game/format/captions.h"
#include "game/scene/combat/tap_rules.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/growth/spell_casting_rules.h"
#include "game/scene/hello_world.h"
#include "game/state/monster_record.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

namespace {

constexpr const char* kFont = "fonts/brisak_bold.ttf";
constexpr eng::Color3 kSpellNumberColour{0, 191, 243};
constexpr float kNumberSeconds = 0.6f;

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

// The number rises from the health bar; a resisted cast only drifts up, a hit lands on the monster.
void show_spell_number(HelloWorld& scene, const SpellDamage& cast, bool centred) {
    const MonsterNodes& nodes = scene.monster_nodes;
    const float w = scene.visible_width();
    char text[16];
    std::snprintf(text, sizeof text, "%d", cast.damage);
    auto label = eng::Label::create(cast.resisted ? tr("RESIST") : text, kFont,
                                    cast.resisted ? 28.0f : 42.0f);
    label->set_name(cast.resisted ? "spell_resist_label" : "spell_damage_label");
    label->set_color(kSpellNumberColour);
    label->set_outline(eng::kBlack, cast.resisted ? 2 : 3);
    if (centred) label->set_alignment(eng::HAlign::Center);
    label->set_anchor({0.5f, 0.0f});
    label->set_position(w / 2, (nodes.monster_hp_bar ? top_of(*nodes.monster_hp_bar) : 0) + 12);
    eng::Node* added = scene.add_child(label, kSpellZ);

    eng::ActionPtr travel;
    if (cast.resisted) {
        travel = eng::act::move_by(kNumberSeconds, {0.0f, 40.0f});
    } else {
        const eng::Sprite& monster = *nodes.monster_sprite;
        const eng::Size ms = monster.content_size();
        const float my = monster.position().y;
        const float x =
            HelloWorld::rangeRandom(w / 2 - 0.3125f * ms.width, w / 2 + 0.3125f * ms.width);
        const float y = HelloWorld::rangeRandom(my + ms.height * 3 / 12, my + ms.height * 9 / 12);
        const float height =
            scene.screen.bottom_panel ? scene.screen.bottom_panel->content_size().width / 16 : 40;
        travel = eng::act::jump_by(kNumberSeconds, {x - w / 2, my + ms.height / 2 - y}, height, 1);
    }
    added->run_action(
        eng::act::seq(eng::act::par(std::move(travel), eng::act::fade_out(kNumberSeconds)),
                      eng::act::call([&scene, added] { scene.deleteLabel(added); })));
}

// Ice and the meteor fall onto the monster and flash; fire swells, thunder flickers in place.
void show_spell_picture(HelloWorld& scene, int magic_type, int level) {
    const std::string file = spell_picture(magic_type, level);
    if (file.empty()) return;
    auto picture = eng::Sprite::create(file);
    picture->set_name("spell_effect");
    const float w = scene.visible_width();
    const eng::Sprite& monster = *scene.monster_nodes.monster_sprite;
    const float centre_y = monster.position().y + picture->content_size().height / 2;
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
            const float bw = scene.screen.world_background
                                 ? scene.screen.world_background->content_size().width
                                 : w;
            picture->set_anchor({0.5f, 0.0f});
            picture->set_position(w / 2 + bw / 2, 538);
            show = fall_and_flash({w / 2, 438}, 0.3f);
            break;
        }
    }
    eng::Node* added = scene.add_child(picture, kSpellZ);
    added->run_action(eng::act::seq(
        std::move(show), eng::act::call([&scene, added] { scene.delete_magiceffect(added); })));
}

void play(const std::string& effect) {
    if (!effect.empty()) eng::services().audio->play_effect(effect);
}

}  // namespace

void HelloWorld::player_first_magicattack(float) {
    if (flags.input_enabled && flags.monster_attack_able &&
        monster.monster_kind != kMonsterKindChest) {
        player_attack_magic();
    }
    if (flags.monster_attack_able && !flags.player_down) {
        schedule(kPlayerSecondMagicattackTimer, &HelloWorld::player_second_magicattack,
                 kCastInterval);
    }
}

void HelloWorld::player_second_magicattack(float) {
    if (flags.input_enabled && flags.monster_attack_able &&
        monster.monster_kind != kMonsterKindChest) {
        player_attack_magic();
    }
}

SpellDamage HelloWorld::roll_spell_damage(int intel, int int_bonus) {
    player.spell_power = player_magic_attack_point(player.magic_type);
    SpellDamageInput in;
    in.spell_power = player.spell_power;
    in.intel = intel;
    in.int_bonus = int_bonus;
    in.magic_type = player.magic_type;
    in.monster_resist = monster.monster_resist;
    in.monster_resist_except = monster.monster_resist_except;
    return spell_damage(in);
}

void HelloWorld::roll_double_cast() {
    const int chance = amulet_value(player.amulet_count, AmuletKind::energy);
    casting.double_cast_pending = double_cast_rolled(chance, getRandom(1, 100));
}

int HelloWorld::player_magic_damage(int intel, int int_bonus) {
    const SpellDamage cast = roll_spell_damage(intel, int_bonus);
    roll_double_cast();
    return cast.damage;
}

void HelloWorld::player_attack_magic() { cast_spell(false); }

void HelloWorld::player_attack_magic_crit(float) { cast_spell(true); }

void HelloWorld::cast_spell(bool double_cast) {
    if (flags.player_down || flags.awaiting_first_tap) return;
    const int int_bonus = amulet_value(player.amulet_count, AmuletKind::mana);
    const SpellDamage cast = roll_spell_damage(player.player_int, int_bonus);
    // The extra cast of a double cast never rolls one of its own.
    if (!double_cast) roll_double_cast();
    if (!flags.monster_attack_able || cast.damage == 0 || flags.player_down ||
        monster.monster_kind == kMonsterKindChest || !monster_nodes.monster_sprite) {
        return;
    }

    monster.monster_hp = monster_hp_after_hit(monster.monster_hp, cast.damage);
    if (monster_nodes.monster_hp_fill) {
        monster_nodes.monster_hp_fill->set_scale_x(
            bar_fill_scale(monster.monster_hp, monster.monster_max_hp));
    }
    if (monster.monster_hp < 1 && !flags.player_down) {
        flags.monster_attack_able = false;
        monster_death();
    }

    // A killing cast still shows its number and picture.
    show_spell_number(*this, cast, double_cast);
    show_spell_picture(*this, player.magic_type, spell_level(player, player.magic_type));
    if (!double_cast && casting.double_cast_pending) {
        schedule_once(kPlayerAttackMagicCritTimer, &HelloWorld::player_attack_magic_crit,
                      kDoubleCastDelay);
    }
    play(spell_sound(player.magic_type));
}

void HelloWorld::delete_magiceffect(eng::Node* effect) {
    if (effect) effect->remove_from_parent();
}

}  // namespace skr
