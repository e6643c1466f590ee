/*
 * Works out what a kill or an opened chest gives and hands it over. player_rewards copies the
 * monster and player figures into one input, has plan_player_rewards decide, and then applies the
 * plan: a chest leaves its content for a notice, a boss gives experience and leads to
 * share_select_menu, and any other monster gives experience, a coin and perhaps crystals. The
 * coin's gold is not added here; it passes through the shared rewards_ to GoldCoins, which pays on
 * landing.
 */
#include "game/scene/monsters/player_rewards.h"

#include "engine/actions/action.h"
#include "engine/audio/audio.h"
#include "engine/core/label.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "game/format/captions.h"
#include "game/scene/combat/hero_bar.h"
#include "game/scene/core/hero_bar_nodes.h"
#include "game/scene/core/monster_nodes.h"
#include "game/scene/core/player_action.h"
#include "game/scene/core/random_numbers.h"
#include "game/scene/core/save_sink.h"
#include "game/scene/core/scene_tags.h"
#include "game/scene/core/shell_state.h"
#include "game/scene/core/wallet.h"
#include "game/scene/monsters/gold_coins.h"
#include "game/scene/monsters/reward_rules.h"
#include "game/state/monster_record.h"
#include "game/state/player_state.h"
#include "game/state/save_keys.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {

PlayerRewards::PlayerRewards(eng::Node& layer, const ShellState& shell, PlayerState& player,
                             MonsterRecord& monster, KillRewards& rewards, const HeroBarNodes& hero,
                             SaveSink& saves, Wallet& wallet, HeroBar& hero_bar, GoldCoins& coins,
                             Links links)
    : layer_(layer),
      shell_(shell),
      player_(player),
      monster_(monster),
      rewards_(rewards),
      hero_(hero),
      saves_(saves),
      wallet_(wallet),
      hero_bar_(hero_bar),
      coins_(coins),
      links_(std::move(links)) {}

void PlayerRewards::player_rewards() {
    RewardInput in;
    in.monster_kind = monster_.monster_kind;
    in.monster_exp = monster_.monster_exp;
    in.monster_gold = monster_.monster_gold;
    in.monster_crystals = monster_.monster_crystals;
    in.chest_content = monster_.chest_content;
    in.player = {player_.player_level, player_.player_exp, player_.next_level_exp,
                 player_.stat_points};
    in.crystals = player_.crystals;
    in.auto_staff = player_.auto_staff;
    in.wealth_value = amulet_value(player_.amulet_count, AmuletKind::wealth);
    const RewardPlan plan = plan_player_rewards(in, [](int a, int b) { return getRandom(a, b); });

    if (plan.kind == RewardKind::chest) {
        monster_.chest_content = plan.chest_content;
        monster_.monster_crystals = plan.monster_crystals;
        rewards_.reward_amulet_kind = plan.reward_amulet_kind;
        rewards_.reward_amulet_slot = plan.reward_amulet_slot;
        // Notice 2 is the case that carries gold, so with other notices coin_gold keeps its
        // earlier value; 0 calls no notice.
        if (plan.notice == 2) rewards_.coin_gold = plan.coin_gold;
        if (plan.notice != 0) links_.player_rewards_notice(plan.notice);
        return;
    }

    apply_experience_gain(plan.experience);
    if (plan.kind == RewardKind::boss) {
        links_.share_select_menu();
        return;
    }

    // Set before the throw, because deleteGoldSprite reads both when the coin lands.
    rewards_.coin_gold = plan.coin_gold;
    rewards_.coin_text = plan.coin_text;
    coins_.throw_coin("gold_coin", [this](eng::Node* coin) { coins_.deleteGoldSprite(coin); });

    if (plan.crystals_saved) {
        wallet_.set_crystals(plan.crystals);
    }
}

void PlayerRewards::apply_experience_gain(const ExperienceGain& gain) {
    // The object lasts until the function returns, so show_level_up runs within it too.
    const PlayerAction action(saves_);  // level, its stat point and the experience commit together
    const ExperienceState& after = gain.after;
    player_.player_exp = after.player_exp;
    if (gain.leveled_up) {
        player_.player_level = after.player_level;
        saves_.save_int(keys::kPlayerLevel, player_.player_level);
        player_.stat_points = after.stat_points;
        saves_.save_int(keys::kStatPoints, player_.stat_points);
    }
    // The capped bar at level 100 changes the field but is not worth a write.
    if (gain.exp_saved) saves_.save_int(keys::kExp, player_.player_exp);
    // Changed in memory without a save of its own here.
    player_.next_level_exp = after.next_level_exp;
    if (hero_.exp_fill) hero_.exp_fill->set_scale_x(gain.exp_fill_scale);
    // Sealed once the level, points and experience are all set; show_level_up seals again after it
    // changes player_hp.
    saves_.seal_counters();
    if (gain.leveled_up) show_level_up();
}

void PlayerRewards::show_level_up() {
    links_.refresh_stats_after_level_up();
    if (shell_.tall_screen() && hero_.level_label) {
        hero_.level_label->set_text(tr_printf("LV.%d", player_.player_level));
    }

    // A level-up refills health to the maximum; the field must change before the seal and the bar
    // update that follow.
    player_.player_hp = player_.player_max_hp;
    saves_.seal_counters();
    hero_bar_.update_hp_fill();

    // Without the gold icon the picture hangs from the top of the screen: at a visible height of
    // 960 its upper edge is at 917.
    const float icon_y = hero_.gold_icon ? hero_.gold_icon->position().y : shell_.visible_height();
    auto picture = eng::Sprite::create("levelup.png");
    picture->set_name("levelup_picture");
    picture->set_anchor({0.5f, 1.0f});
    picture->set_position(shell_.visible_width() * 0.5f, icon_y - 43.0f);
    eng::Node* node = layer_.add_child(picture, kLevelUpZ);
    using namespace eng::act;
    if (eng::reduced_motion()) {
        node->run_action(seq(delay(3.0f), fade_out(0.5f), remove_self()));  // as long, still
    } else {
        // Two blinks: shown until 0.5 s, hidden to 1.0, shown to 1.5, hidden to 2.0, then shown to
        // 3.0 before the 0.5 s fade. Both branches thus last 3.5 s and end by removing the node.
        node->run_action(seq(delay(0.5f), hide(), delay(0.5f), show(), delay(0.5f), hide(),
                             delay(0.5f), show(), delay(1.0f), fade_out(0.5f), remove_self()));
    }
    eng::services().audio->play_effect("levelup.ogg");
}

}  // namespace skr
