#pragma once

#include <cstdint>
#include <string>

#include "game/tables/monster_draw.h"

namespace skr {

// Gold of a kill, a chest or a share with the wealth bonus: gold * (1 + 0.02 * wealth_value),
// all in single precision and truncated, so large amounts keep about seven significant digits.
uint64_t gold_with_wealth_bonus(uint64_t gold, int wealth_value);

struct ExperienceState {
    int player_level = 1;
    int player_exp = 0;
    int next_level_exp = 0;
    int stat_points = 0;
};

struct ExperienceGain {
    ExperienceState after;
    bool exp_saved = false;   // write "player_exp"
    bool leveled_up = false;  // also write "player_level" and "player_extra_stat", refill HP,
                              // refresh the level texts and play "levelup.ogg"
    float exp_fill_scale = 0;
};

// The experience step of a kill: at most one level per reward, the surplus carried over; level
// 100 keeps a full bar and saves nothing more.
ExperienceGain gain_experience(const ExperienceState& before, int monster_exp);

// Which of the three payouts `player_rewards` makes for the monster that just died.
enum class RewardKind { ordinary, boss, chest };
RewardKind reward_kind(int monster_kind);

struct RewardInput {
    int monster_kind = 0;
    int monster_exp = 0;
    uint64_t monster_gold = 0;
    int monster_crystals = 0;
    int chest_content = 0;
    ExperienceState player;
    int crystals = 0;
    bool auto_staff = false;
    int wealth_value = 0;
};

struct RewardPlan {
    RewardKind kind = RewardKind::ordinary;
    ExperienceGain experience;     // ordinary monster and boss
    bool open_share_menu = false;  // boss: `share_select_menu` after the experience
    bool throw_coin = false;       // ordinary: a coin carrying `coin_gold` flies to the counter
    uint64_t coin_gold = 0;        // also the gold of a gold chest
    std::string coin_text;         // `coin_text`, shown rising when the coin lands
    int crystals = 0;              // the hero's crystals afterwards
    bool crystals_saved = false;   // write "player_garbage" and refresh the crystal counter
    int chest_content = 0;         // after a scroll chest became crystals for a staff owner
    int monster_crystals = 0;
    int notice = 0;  // `player_rewards_notice` to open; 0 for none
    int reward_amulet_kind = -1;
    int reward_amulet_slot = -1;
};

// What `player_rewards` pays, worked out before any side effect. Only an amulet chest draws:
// getRandom(0, 9) for the kind, then getRandom(0, 4) for the slot, owned or not.
RewardPlan plan_player_rewards(const RewardInput& in, const RandomInt& get_random);

// After an ordinary kill, `roll` = getRandom(1, 10000) brings a treasure chest when it is at most
// 100 plus the luck value; never on stage 11.
bool chest_follows_kill(int stage, int luck_value, int roll);

}  // namespace skr
