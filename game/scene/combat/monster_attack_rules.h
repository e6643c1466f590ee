#pragma once

#include <string>
#include <string_view>

#include "game/tables/monster_draw.h"

namespace skr {

// The guard of the `monster_attack` timer: only a monster that has appeared, been hit, is still
// alive and is no chest strikes, and only at a hero who is up and in play.
struct MonsterAttackGuard {
    bool monster_attack_able = false;
    bool player_down = true;
    bool input_enabled = true;
    bool awaiting_first_tap = true;
    int monster_hp = 0;
    int monster_max_hp = 0;
    int monster_kind = 0;
};

bool monster_may_strike(const MonsterAttackGuard& g);

// The picture shown for a strike: "<attack image>.png", except the final boss (the boss of stage
// 75), which draws getRandom(0, 5) to pick one of six pictures.
std::string monster_attack_picture(std::string_view attack_image, int monster_kind, int stage,
                                   const RandomInt& get_random);

enum class BlowResult {
    hurt,     // the hero had more HP than the blow
    rescued,  // a will amulet left 1 HP; the next fatal blow of this life kills
    fatal,    // `player_down` and no `input_enabled` follow at once
};

struct MonsterBlow {
    BlowResult result = BlowResult::hurt;
    int player_hp = 0;
    bool final_blow_defended = false;
    float hp_fill_scale = 0;  // `player_hp_fill` scale x after the blow
};

// One strike of `monster_damage` at a hero with `player_hp`. A blow the hero cannot outlast draws
// getRandom(1, 10) for the will rescue only while it has not saved him in this life; a roll of at
// most `will_value` leaves 1 HP.
MonsterBlow monster_blow(int player_hp, int player_max_hp, int monster_damage,
                         bool final_blow_defended, int will_value, const RandomInt& get_random);

// The strike effect grows while it blinks, except for the pictures "h013".."h019". Both this and
// the sound go by the monster's own attack image, not by the picture actually shown.
bool attack_effect_grows(std::string_view attack_image);
std::string_view monster_hit_sound(std::string_view attack_image);

}  // namespace skr
