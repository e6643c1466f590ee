/*
 * Turns the current monster into a treasure chest by rewriting its record and reusing its nodes.
 * The content is drawn first from the old monster's kind and level, then the hit points are worked
 * out from the hero's weapon, STR and health amulets, and last the picture, labels and scale are
 * changed and the chest fades in.
 */
#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "game/scene/hello_world.h"
#include "game/scene/monsters/treasure_chest_rules.h"
#include "game/tables/amulet_catalogue.h"
#include "game/tables/value_return.h"

namespace skr {

// The monster slot becomes a chest: no strikes, no spells' target, no idle sway. The record still
// names the monster before it, which decides what the chest holds.
void HelloWorld::create_chest_box() {
    eng::Sprite* sprite = monster_nodes.monster_sprite;
    // Without a sprite the method leaves before touching the record, so the old monster's data
    // stays whole.
    if (!sprite) return;

    flags.awaiting_first_tap = true;
    monster.monster_exp = 0;
    monster.monster_gold = 0;
    monster.monster_crystals = 0;
    monster.chest_content = 0;
    monster.monster_name.clear();
    monster.monster_attack_image.clear();
    monster.monster_sound_prefix.clear();

    ChestContentInput in;
    // Must be read before monster_kind becomes kMonsterKindChest below; otherwise a beaten boss
    // would no longer be recognised and its fixed chests would be lost.
    in.previous_kind = monster.monster_kind;
    in.stage = player.stage;
    in.player_level = player.player_level;
    in.monster_level = monster.monster_level;
    in.all_amulets_owned = owns_every_amulet(player.amulet_count);
    monster.chest_content = draw_chest_content(in, [](int a, int b) { return getRandom(a, b); });
    // Only gold and crystals need an amount here. For an amulet, scroll or coupon both stay at the
    // zero set above.
    if (monster.chest_content == kChestGold) {
        monster.monster_gold = ValueReturn::return_chest_box_gold(player.stage);
    } else if (monster.chest_content == kChestCrystals) {
        monster.monster_crystals = kChestCrystalAmount;
    }

    monster.monster_image = "Chest Box";
    const int health = amulet_value(player.amulet_count, AmuletKind::health);
    monster.monster_hp = chest_hit_points(player.weapon_damage, player.player_str, health);
    monster.monster_max_hp = monster.monster_hp;
    monster.monster_damage = 0;
    monster.monster_evasion = 0.0f;
    monster.monster_resist = 0;
    monster.monster_resist_except = 0;

    sprite->set_picture(tall_screen() ? "_box1.png" : "_box1s.png");
    place_monster_nodes();
    monster_nodes.monster_hp_fill->set_scale_x(1.0f);

    monster.monster_kind = kMonsterKindChest;
    monster_nodes.monster_name_label->set_text(monster.monster_name);
    monster_nodes.monster_name_label->set_visible(false);
    monster_nodes.monster_title_label->set_visible(false);

    // The sway has to stop before the scale is reset, or its next step would stretch the sprite
    // again.
    sprite->stop_action_by_tag(kMonsterIdleActionTag);
    sprite->set_scale(1.0f);  // the sway may have stopped mid-stretch
    fade_in_monster();
}

}  // namespace skr
