/*
 * Works out what a kill, a chest or a boss pays as plain values, leaving saving and display to the
 * caller. plan_player_rewards sorts the monster into one of three payouts: a chest goes through
 * open_chest and gives no experience, while a boss and an ordinary monster go through
 * gain_experience first. After that a boss just opens the share menu, and an ordinary monster
 * throws its coin and adds its crystals. Randomness comes in through the get_random argument, so
 * the same input and draws give the same plan.
 */
#include "game/scene/monsters/reward_rules.h"

#include <limits>

#include "game/format/gold_format.h"
#include "game/scene/combat/tap_rules.h"
#include "game/state/monster_record.h"
#include "game/tables/value_return.h"

namespace skr {

namespace {

constexpr int kMaxLevel = 100;
constexpr int kNoChestStage = 11;
constexpr int kChestBaseThreshold = 100;
constexpr int kScrollChestCrystals = 5;

enum ChestContent { amulet = 1, gold = 2, crystals = 3, scroll = 4, coupon = 5 };

int level_up_exp(int level) {
    return static_cast<int>(ValueReturn::return_player_level_up_exp(level));
}

// The sum is formed in a wider type, so it can't overflow before it is clamped to the range of
// int.
int add_saturating(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void open_chest(const RewardInput& in, const RandomInt& get_random, RewardPlan& plan) {
    plan.chest_content = in.chest_content;
    plan.monster_crystals = in.monster_crystals;
    switch (in.chest_content) {
        case amulet:
            // The kind is drawn before the slot; swapping the two calls would give different
            // amulets for the same sequence of random numbers.
            plan.reward_amulet_kind = get_random(0, 9);
            plan.reward_amulet_slot = get_random(0, 4);
            plan.notice = amulet;
            break;
        case gold:
            plan.coin_gold = gold_with_wealth_bonus(in.monster_gold, in.wealth_value);
            plan.notice = gold;
            break;
        case crystals:
            plan.notice = crystals;
            break;
        case scroll:
            // The staff makes scrolls useless, so its owner gets crystals instead.
            if (in.auto_staff) {
                // The content changes along with the notice, so that what is shown and what is
                // collected agree.
                plan.chest_content = crystals;
                plan.monster_crystals = kScrollChestCrystals;
                plan.notice = crystals;
            } else {
                plan.notice = scroll;
            }
            break;
        case coupon:
            plan.notice = coupon;
            break;
        default:
            break;
    }
}

}  // namespace

// With 1000 gold and a wealth value of 25, f is 0.5 and the bonus 500, so the result is 1500.
uint64_t gold_with_wealth_bonus(uint64_t gold, int wealth_value) {
    const float g = static_cast<float>(gold);
    const float f = static_cast<float>(wealth_value * 0.02);
    const float bonus = g * f;
    const float total = bonus + g;
    // Past 2^64 the conversion would be undefined; the counter saturates long before anyway.
    if (!(total < 18446744073709551616.0f)) return std::numeric_limits<uint64_t>::max();
    // A wealth value of -50 or less would bring the total to zero or below, and a negative float
    // can't be converted to an unsigned number.
    if (!(total > 0.0f)) return 0;
    return static_cast<uint64_t>(total);
}

// With 90 experience, a requirement of 100 and a gain of 30, the sum of 120 raises the level and
// leaves 20. A surplus larger than the next requirement is kept too, and raises another level at
// the next gain.
ExperienceGain gain_experience(const ExperienceState& before, int monster_exp) {
    ExperienceGain gain;
    ExperienceState& s = gain.after;
    s = before;
    s.player_exp = add_saturating(s.player_exp, monster_exp);
    if (s.player_exp < s.next_level_exp) {
        gain.exp_saved = true;
        gain.exp_fill_scale = bar_fill_scale(s.player_exp, s.next_level_exp);
        return gain;
    }
    // At the top level the experience is held at the requirement, and exp_saved stays false so the
    // caller has nothing to write.
    if (s.player_level >= kMaxLevel) {
        s.player_exp = s.next_level_exp;
        gain.exp_fill_scale = 1.0f;
        return gain;
    }
    const int old_requirement = s.next_level_exp;
    s.player_level += 1;
    s.stat_points = add_saturating(s.stat_points, 1);
    // The level has already been raised here. Reaching level 100 stores the requirement just met
    // instead of the surplus, 100 rather than 20 in the example above. The old requirement was
    // kept aside because the next line replaces it.
    s.player_exp = s.player_level == kMaxLevel ? old_requirement : s.player_exp - old_requirement;
    s.next_level_exp = level_up_exp(s.player_level);
    gain.exp_saved = true;
    gain.leveled_up = true;
    gain.exp_fill_scale = bar_fill_scale(s.player_exp, s.next_level_exp);
    return gain;
}

RewardKind reward_kind(int monster_kind) {
    if (monster_kind == kMonsterKindBoss) return RewardKind::boss;
    if (monster_kind == kMonsterKindChest) return RewardKind::chest;
    return RewardKind::ordinary;
}

RewardPlan plan_player_rewards(const RewardInput& in, const RandomInt& get_random) {
    RewardPlan plan;
    plan.kind = reward_kind(in.monster_kind);
    plan.crystals = in.crystals;
    plan.chest_content = in.chest_content;
    plan.monster_crystals = in.monster_crystals;
    if (plan.kind == RewardKind::chest) {
        // The player's state is passed through unchanged, so the plan still carries valid figures
        // although a chest gives no experience.
        plan.experience.after = in.player;
        open_chest(in, get_random, plan);
        return plan;
    }
    plan.experience = gain_experience(in.player, in.monster_exp);
    if (plan.kind == RewardKind::boss) {
        // The boss's gold and crystals are paid only through the share reward.
        plan.open_share_menu = true;
        return plan;
    }
    plan.throw_coin = true;
    plan.coin_gold = gold_with_wealth_bonus(in.monster_gold, in.wealth_value);
    plan.coin_text = gold_amount_text(plan.coin_gold);
    // With no crystals to add, crystals_saved stays false and the caller is spared a needless
    // write.
    if (in.monster_crystals != 0) {
        plan.crystals = add_saturating(in.crystals, in.monster_crystals);
        plan.crystals_saved = true;
    }
    return plan;
}

// With a luck value of 50, rolls from 1 to 150 succeed, which is 1.5 percent of 10000.
bool chest_follows_kill(int stage, int luck_value, int roll) {
    return stage != kNoChestStage && roll <= luck_value + kChestBaseThreshold;
}

}  // namespace skr
