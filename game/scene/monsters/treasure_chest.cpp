/*
 * Turns the monster slot into a treasure chest by rewriting the shared monster record and then the
 * nodes that show it. The content is drawn from the kind and level of the monster before it and
 * the hero's progress, and the chest gets hit points but no damage or defences. The order matters:
 * the old kind is read for the draw before the record is marked as a chest. Links supply the
 * layout and the fade-in.
 */
#include "game/scene/monsters/treasure_chest.h"

#include <utility>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "game/scene/core/random_numbers.h"
#include "game/scene/monsters/treasure_chest_rules.h"
#include "game/tables/amulet_catalogue.h"
#include "game/tables/value_return.h"

namespace skr {

TreasureChest::TreasureChest(MonsterRecord& monster, const MonsterNodes& monster_nodes,
                             const PlayerState& player, SceneFlags& flags, Links links)
    : monster_(monster),
      monster_nodes_(monster_nodes),
      player_(player),
      flags_(flags),
      links_(std::move(links)) {}

// The monster slot becomes a chest: no strikes, no spells' target, no idle sway. The record still
// names the monster before it, which decides what the chest holds.
void TreasureChest::create_chest_box() {
    eng::Sprite* sprite = monster_nodes_.monster_sprite;
    // Without a sprite nothing is changed, so the record still describes the old monster.
    if (!sprite) return;

    flags_.awaiting_first_tap = true;
    // The old rewards are cleared first, because the draw below fills in gold or crystals at most
    // and would otherwise leave the old monster's amounts in place.
    monster_.monster_exp = 0;
    monster_.monster_gold = 0;
    monster_.monster_crystals = 0;
    monster_.chest_content = 0;
    monster_.monster_name.clear();
    monster_.monster_attack_image.clear();
    monster_.monster_sound_prefix.clear();

    ChestContentInput in;
    in.previous_kind = monster_.monster_kind;
    in.stage = player_.stage;
    in.player_level = player_.player_level;
    in.monster_level = monster_.monster_level;
    in.all_amulets_owned = owns_every_amulet(player_.amulet_count);
    monster_.chest_content = draw_chest_content(in, [](int a, int b) { return getRandom(a, b); });
    if (monster_.chest_content == kChestGold) {
        monster_.monster_gold = ValueReturn::return_chest_box_gold(player_.stage);
    } else if (monster_.chest_content == kChestCrystals) {
        monster_.monster_crystals = kChestCrystalAmount;
    }

    monster_.monster_image = "Chest Box";
    const int health = amulet_value(player_.amulet_count, AmuletKind::health);
    monster_.monster_hp = chest_hit_points(player_.weapon_damage, player_.player_str, health);
    // Current and maximum hit points start equal, which matches the bar being set to full width
    // below.
    monster_.monster_max_hp = monster_.monster_hp;
    monster_.monster_damage = 0;
    monster_.monster_evasion = 0.0f;
    monster_.monster_resist = 0;
    monster_.monster_resist_except = 0;

    sprite->set_picture(links_.tall_screen() ? "_box1.png" : "_box1s.png");
    links_.place_monster_nodes();
    monster_nodes_.monster_hp_fill->set_scale_x(1.0f);

    // Changed after the draw, which needed the earlier kind; from here on reward_kind sees a
    // chest.
    monster_.monster_kind = kMonsterKindChest;
    monster_nodes_.monster_name_label->set_text(monster_.monster_name);
    monster_nodes_.monster_name_label->set_visible(false);
    monster_nodes_.monster_title_label->set_visible(false);

    // The idle action is stopped before the scale is reset, or its next step could stretch the
    // sprite again.
    sprite->stop_action_by_tag(kMonsterIdleActionTag);
    sprite->set_scale(1.0f);  // the sway may have stopped mid-stretch
    links_.fade_in_monster();
}

}  // namespace skr
