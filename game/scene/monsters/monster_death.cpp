#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/hello_world.h"
#include "game/scene/monsters/reward_rules.h"
#include "game/state/save_keys.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

namespace {

void play(const std::string& effect) { eng::services().audio->play_effect(effect); }

}  // namespace

void HelloWorld::monster_death() {
    if (flags.player_down) return;
    eng::Sprite* sprite = monster_nodes.monster_sprite;
    if (!sprite) return;

    unschedule(kMonsterAttackTimer);
    flags.monster_attack_able = false;
    monster_nodes.monster_name_label->set_visible(false);
    monster_nodes.monster_title_label->set_visible(false);
    flags.awaiting_first_tap = true;
    unschedule(kPlayerFirstMagicattackTimer);
    unschedule(kPlayerSecondMagicattackTimer);

    tutorial_kill_count();
    if (monster.monster_kind != kMonsterKindChest)
        play(monster.monster_sound_prefix + "_death.ogg");

    eng::Sprite* bar = monster_nodes.monster_hp_bar;
    eng::Sprite* fill = monster_nodes.monster_hp_fill;
    const auto fade_bar = [bar, fill](float seconds) {
        bar->run_action(eng::act::fade_out(seconds));
        fill->run_action(eng::act::fade_out(seconds));
    };

    if (monster.monster_kind != kMonsterKindChest)
        hit_feedback.show_kill_burst(monster.monster_kind == kMonsterKindBoss);
    if (monster.monster_kind == kMonsterKindBoss) {
        // The beaten boss is on record before any reward shows, so a crash here loses nothing.
        save_int(keys::boss_clear_key(player.stage), 1);
        player.stage_record = player.stage;
        save_int(keys::kStageRecord, player.stage_record);
        gold_pack_offer.refresh_gold_pack_offer();
        sprite->run_action(
            eng::act::seq(eng::act::delay(0.3f), eng::act::fade_out(0.3f),
                          eng::act::call([this] { kill_rewards.player_rewards(); })));
        fade_bar(0.3f);
        return;
    }

    if (monster.monster_kind == kMonsterKindChest) {
        play("treasure_open.ogg");
        sprite->set_picture(tall_screen() ? "_box2.png" : "_box2s.png");
        sprite->run_action(eng::act::seq(
            eng::act::delay(0.8f), eng::act::call([this] { kill_rewards.player_rewards(); })));
        fade_bar(0.01f);
        return;
    }

    kill_rewards.player_rewards();
    const int luck = amulet_value(player.amulet_count, AmuletKind::luck);
    const bool chest = chest_follows_kill(player.stage, luck, getRandom(1, 10000));
    sprite->run_action(eng::act::seq(eng::act::delay(0.3f), eng::act::fade_out(0.3f),
                                     eng::act::call([this, chest] {
                                         if (chest) {
                                             create_chest_box();
                                         } else {
                                             re_create_monster();
                                         }
                                     })));
    fade_bar(0.3f);
}

}  // namespace skr
