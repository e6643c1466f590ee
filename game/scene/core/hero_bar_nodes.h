#pragma once

namespace eng {
class Sprite;
class Label;
}  // namespace eng

namespace skr {

// The hero's top bar: experience, level, HP and the gold counter. Built once by create_player and
// owned by the scene graph; other subsystems change texts and fills, never rebuild.
struct HeroBarNodes {
    eng::Sprite* exp_bar = nullptr;
    eng::Sprite* exp_fill = nullptr;    // child of exp_bar; scale x = experience fraction
    eng::Label* level_label = nullptr;  // tall screens only, null on short ones
    eng::Sprite* player_hp_bar = nullptr;
    eng::Sprite* player_hp_fill = nullptr;  // child of player_hp_bar; scale x = HP fraction
    eng::Label* gold_label = nullptr;
    eng::Sprite* gold_icon = nullptr;
};

}  // namespace skr
