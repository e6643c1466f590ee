/*
 * Ends the current monster: it stops the attack timers, hides the boss labels, and then takes one
 * of three paths by the monster's kind. A boss is saved as beaten and pays after its fade, a chest
 * opens and pays after a pause, and any other monster pays at once and is followed by a chest or
 * the next monster. The reward is worked out from the monster record, so it has to come before
 * re_create_monster refills that record.
 */
#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "game/scene/combat/hit_feedback.h"
#include "game/scene/combat/monster_attack.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/random_numbers.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_flags.h"
#include "game/scene/core/scene_timers.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/core/timer_names.h"
#include "game/scene/monsters/gold_pack_offer.h"
#include "game/scene/monsters/monster_life.h"
#include "game/scene/monsters/player_rewards.h"
#include "game/scene/monsters/reward_rules.h"
#include "game/state/monster_record.h"
#include "game/state/player_state.h"
#include "game/state/save_keys.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

namespace {

void play(const std::string& effect) { eng::services().audio->play_effect(effect); }

}  // namespace

void MonsterLife::monster_death() {
    if (flags_.player_down) return;
    eng::Sprite* sprite = monster_nodes_.monster_sprite;
    // create_monster builds the sprite, bar, fill and labels together, so a sprite here means the
    // other nodes used below exist too.
    if (!sprite) return;

    timers_.unschedule(kMonsterAttackTimer);
    flags_.monster_attack_able = false;
    monster_nodes_.monster_name_label->set_visible(false);
    monster_nodes_.monster_title_label->set_visible(false);
    flags_.awaiting_first_tap = true;
    timers_.unschedule(kPlayerFirstMagicattackTimer);
    timers_.unschedule(kPlayerSecondMagicattackTimer);

    links_.tutorial_kill_count();
    if (monster_.monster_kind != kMonsterKindChest)
        play(monster_.monster_sound_prefix + "_death.ogg");

    eng::Sprite* bar = monster_nodes_.monster_hp_bar;
    eng::Sprite* fill = monster_nodes_.monster_hp_fill;
    const auto fade_bar = [bar, fill](float seconds) {
        bar->run_action(eng::act::fade_out(seconds));
        fill->run_action(eng::act::fade_out(seconds));
    };

    if (monster_.monster_kind != kMonsterKindChest)
        hit_feedback_.show_kill_burst(monster_.monster_kind == kMonsterKindBoss);
    if (monster_.monster_kind == kMonsterKindBoss) {
        // The beaten boss is on record before any reward shows, so a crash here loses nothing.
        saves_.save_int(keys::boss_clear_key(player_.stage), 1);
        player_.stage_record = player_.stage;
        saves_.save_int(keys::kStageRecord, player_.stage_record);
        // Reads stage_record to size the pack, so it must follow the assignment above.
        gold_pack_.refresh_gold_pack_offer();
        // The reward waits for the fade: 0.3 s of delay and 0.3 s of fading, so 0.6 s after the
        // kill.
        sprite->run_action(
            eng::act::seq(eng::act::delay(0.3f), eng::act::fade_out(0.3f),
                          eng::act::call([this] { kill_rewards_.player_rewards(); })));
        fade_bar(0.3f);
        return;
    }

    if (monster_.monster_kind == kMonsterKindChest) {
        play("treasure_open.ogg");
        sprite->set_picture(shell_.tall_screen() ? "_box2.png" : "_box2s.png");
        sprite->run_action(eng::act::seq(
            eng::act::delay(0.8f), eng::act::call([this] { kill_rewards_.player_rewards(); })));
        fade_bar(0.01f);
        return;
    }

    // Paid before the fade starts, while the sprite is still in place: throw_coin takes the coin's
    // starting point from it.
    kill_rewards_.player_rewards();
    const int luck = amulet_value(player_.amulet_count, AmuletKind::luck);
    // Drawn now with a roll from 1 to 10000 and carried by value into the callback, so a stage
    // change during the 0.6 s fade cannot alter the result.
    const bool chest = chest_follows_kill(player_.stage, luck, getRandom(1, 10000));
    sprite->run_action(eng::act::seq(eng::act::delay(0.3f), eng::act::fade_out(0.3f),
                                     eng::act::call([this, chest] {
                                         if (chest) {
                                             links_.create_chest_box();
                                         } else {
                                             re_create_monster();
                                         }
                                     })));
    fade_bar(0.3f);
}

}  // namespace skr
