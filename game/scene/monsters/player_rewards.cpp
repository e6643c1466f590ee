#include <cstdio>
#include <string>

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "game/format/captions.h"
#include "game/scene/core/player_action.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/hello_world.h"
#include "game/scene/monsters/reward_rules.h"
#include "game/state/save_keys.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

namespace {

std::string printed(const char* format, int value) {
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

void HelloWorld::player_rewards() {
    RewardInput in;
    in.monster_kind = monster.monster_kind;
    in.monster_exp = monster.monster_exp;
    in.monster_gold = monster.monster_gold;
    in.monster_crystals = monster.monster_crystals;
    in.chest_content = monster.chest_content;
    in.player = {player.player_level, player.player_exp, player.next_level_exp, player.stat_points};
    in.crystals = player.crystals;
    in.auto_staff = player.auto_staff;
    in.wealth_value = amulet_value(player.amulet_count, AmuletKind::wealth);
    const RewardPlan plan = plan_player_rewards(in, [](int a, int b) { return getRandom(a, b); });

    if (plan.kind == RewardKind::chest) {
        monster.chest_content = plan.chest_content;
        monster.monster_crystals = plan.monster_crystals;
        rewards.reward_amulet_kind = plan.reward_amulet_kind;
        rewards.reward_amulet_slot = plan.reward_amulet_slot;
        if (plan.notice == 2) rewards.coin_gold = plan.coin_gold;
        if (plan.notice != 0) player_rewards_notice(plan.notice);
        return;
    }

    apply_experience_gain(plan.experience);
    if (plan.kind == RewardKind::boss) {
        share_select_menu();
        return;
    }

    rewards.coin_gold = plan.coin_gold;
    rewards.coin_text = plan.coin_text;
    gold_coins.throw_coin("gold_coin",
                          [this](eng::Node* coin) { gold_coins.deleteGoldSprite(coin); });

    if (plan.crystals_saved) {
        wallet.set_crystals(plan.crystals);
    }
}

void HelloWorld::apply_experience_gain(const ExperienceGain& gain) {
    const PlayerAction action(saves);  // level, its stat point and the experience commit together
    const ExperienceState& after = gain.after;
    player.player_exp = after.player_exp;
    if (gain.leveled_up) {
        player.player_level = after.player_level;
        save_int(keys::kPlayerLevel, player.player_level);
        player.stat_points = after.stat_points;
        save_int(keys::kStatPoints, player.stat_points);
    }
    // The capped bar at level 100 changes the field but is not worth a write.
    if (gain.exp_saved) save_int(keys::kExp, player.player_exp);
    player.next_level_exp = after.next_level_exp;
    if (hero.exp_fill) hero.exp_fill->set_scale_x(gain.exp_fill_scale);
    seal_counters();
    if (gain.leveled_up) show_level_up();
}

void HelloWorld::show_level_up() {
    const std::string level_text = tr_printf("LV.%d", player.player_level);
    if (auto* label = dynamic_cast<eng::Label*>(find_by_name("stats_level_label"))) {
        label->set_text(level_text);
    }
    if (tall_screen() && hero.level_label) hero.level_label->set_text(level_text);
    if (auto* label = dynamic_cast<eng::Label*>(find_by_name("stat_point_label"))) {
        label->set_text(printed("%02d", player.stat_points));
        if (player.stat_points > 0) label->set_visible(true);
    }
    if (player.stat_points > 0) {
        for (const char* name :
             {"stat_str_plus_button", "stat_int_plus_button", "stat_dex_plus_button"}) {
            if (auto* button = dynamic_cast<eng::ImageButton*>(find_by_name(name))) {
                button->set_enabled(true);
            }
        }
        if (eng::Node* caption = find_by_name("stat_point_caption")) caption->set_visible(true);
    }

    player.player_hp = player.player_max_hp;
    seal_counters();
    hero_bar.update_hp_fill();
    if (eng::Node* badge = find_by_name("stat_badge")) badge->set_visible(true);

    const float icon_y = hero.gold_icon ? hero.gold_icon->position().y : visible_height();
    auto picture = eng::Sprite::create("levelup.png");
    picture->set_name("levelup_picture");
    picture->set_anchor({0.5f, 1.0f});
    picture->set_position(visible_width() * 0.5f, icon_y - 43.0f);
    eng::Node* node = add_child(picture, kLevelUpZ);
    using namespace eng::act;
    if (eng::reduced_motion()) {
        node->run_action(seq(delay(3.0f), fade_out(0.5f), remove_self()));  // as long, still
    } else {
        node->run_action(seq(delay(0.5f), hide(), delay(0.5f), show(), delay(0.5f), hide(),
                             delay(0.5f), show(), delay(1.0f), fade_out(0.5f), remove_self()));
    }
    eng::services().audio->play_effect("levelup.ogg");
}

}  // namespace skr
