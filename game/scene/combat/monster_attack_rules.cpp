/*
 * Decides the monster's blows without touching the scene: whether one may land, its picture, its
 * effect on HP, its growth and its sound. Random numbers come through a function the caller passes
 * in, so the same draws give the same results.
 */
#include "game/scene/combat/monster_attack_rules.h"

#include <array>
#include <cstdio>

#include "game/scene/combat/tap_rules.h"
#include "game/state/monster_record.h"
#include "game/state/stage_id.h"

namespace skr {

namespace {

constexpr std::array<int, 6> kFinalBossPictures = {4, 6, 11, 15, 17, 18};

// The number of an attack image "hNNN", or -1 for any other name.
int attack_image_number(std::string_view name) {
    // "h013" gives 13, while "h13" and "h013.png" fail the length test.
    if (name.size() != 4 || name[0] != 'h') return -1;
    int n = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

// A monster at full HP has not been hurt yet and one at 0 has fallen, so neither strikes.
bool monster_may_strike(const MonsterAttackGuard& g) {
    return g.monster_attack_able && !g.player_down && g.input_enabled && !g.awaiting_first_tap &&
           g.monster_hp != g.monster_max_hp && g.monster_hp != 0 &&
           g.monster_kind != kMonsterKindChest;
}

std::string monster_attack_picture(std::string_view attack_image, int monster_kind, int stage,
                                   const RandomInt& get_random) {
    if (monster_kind == kMonsterKindBoss && stage == kFinalStage) {
        const int r = get_random(0, static_cast<int>(kFinalBossPictures.size()) - 1);
        // The remainder keeps the index inside the table even if the passed function returns too
        // large a number.
        const int pick = kFinalBossPictures[static_cast<size_t>(r) % kFinalBossPictures.size()];
        char name[16];
        std::snprintf(name, sizeof name, "h%03d.png", pick);
        return name;
    }
    return std::string(attack_image) + ".png";
}

MonsterBlow monster_blow(int player_hp, int player_max_hp, int monster_damage,
                         bool final_blow_defended, int will_value, const RandomInt& get_random) {
    // HP equal to the damage does not survive here: 50 against 50 goes on to the rescue roll.
    if (player_hp > monster_damage) {
        const int hp = player_hp - monster_damage;
        return {BlowResult::hurt, hp, final_blow_defended, bar_fill_scale(hp, player_max_hp)};
    }
    // A will value of 3 rescues on rolls 1 to 3. After an earlier rescue no number is drawn.
    if (!final_blow_defended && get_random(1, 10) <= will_value) {
        return {BlowResult::rescued, 1, true, bar_fill_scale(1, player_max_hp)};
    }
    return {BlowResult::fatal, 0, final_blow_defended, 0.0f};
}

bool attack_effect_grows(std::string_view attack_image) {
    // An unreadable name gives -1 and therefore grows.
    const int n = attack_image_number(attack_image);
    return n < 13 || n > 19;
}

std::string_view monster_hit_sound(std::string_view attack_image) {
    switch (attack_image_number(attack_image)) {
        case 16:
            return "hit_016.ogg";
        case 15:
            return "hit_015.ogg";
        case 8:
            return "hit_008.ogg";
        case 3:
        case 4:
            return "hit_003.ogg";
        case 1:
        case 2:
        case 5:
        case 9:
        case 10:
            return "hit_001.ogg";
        case 6:
        case 7:
        case 11:
        case 12:
            return "hit_006.ogg";
        default:
            return "hit_013.ogg";
    }
}

}  // namespace skr
