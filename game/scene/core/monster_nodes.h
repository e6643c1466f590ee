#pragma once

#include <cstdint>
#include <string>

namespace eng {
class Sprite;
class Label;
}  // namespace eng

namespace skr {

// Action tags on `monster_sprite`: the idle sway and the flinch of a hit.
inline constexpr int kMonsterIdleActionTag = 200;
inline constexpr int kMonsterFlinchActionTag = 100;

// The monster on screen. Built once by create_monster(0) and owned by the scene graph; later
// monsters only change pictures, texts, positions and opacity.
struct MonsterNodes {
    eng::Sprite* monster_sprite = nullptr;
    eng::Sprite* monster_hp_bar = nullptr;   // red frame
    eng::Sprite* monster_hp_fill = nullptr;  // child of the frame; scale x = HP fraction
    eng::Label* monster_name_label = nullptr;
    eng::Label* monster_title_label = nullptr;
};

// What the last kill left to pay and to show.
struct KillRewards {
    uint64_t coin_gold = 0;  // carried by the coin in flight, paid when it lands
    std::string coin_text;   // `coin_gold` as shown rising from the gold icon
    int reward_amulet_kind = -1;
    int reward_amulet_slot = -1;
    bool boss_just_beaten = false;
};

}  // namespace skr
