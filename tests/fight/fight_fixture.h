#pragma once

// A started game with its first monster fully on screen, and the taps a player makes on it.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "game_shell/scene_fixture.h"

namespace skr::testing {

class FightFixture : public SceneFixture {
  public:
    using SceneFixture::SceneFixture;

    // Starts the game and waits out the monster's appearance.
    void start_fight() {
        start_game();
        step(0.3);
        ASSERT_TRUE(scene().flags.monster_attack_able);
    }

    eng::Sprite& monster_sprite() { return *scene().monster_nodes.monster_sprite; }
    eng::Vec2 monster_middle() { return center_of(monster_sprite()); }
    // One tap on the monster, then enough time for the tap lock to lift.
    void tap_monster() {
        tap(monster_middle());
        step(0.1);
    }

    // Leaves the monster one point of health, so the next hit kills it.
    void wound_monster() { scene().monster.monster_hp = 1; }

    int count_named(const std::string& name) {
        int n = 0;
        for (const auto& child : scene().children()) n += child->name() == name ? 1 : 0;
        return n;
    }
    int effects_named(const std::string& file) {
        const std::vector<std::string> played = audio.effects_played();
        return static_cast<int>(std::count(played.begin(), played.end(), file));
    }
    int punches() {
        return effects_named("punch1.ogg") + effects_named("punch2.ogg") +
               effects_named("punch3.ogg");
    }
};

}  // namespace skr::testing
