#pragma once

// A started game with a prepared save, and the presses a player makes on the bottom tabs.

#include <stdexcept>
#include <string>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "engine/ui/image_button.h"
#include "game_shell/scene_fixture.h"

namespace skr::testing {

class GrowthFixture : public SceneFixture {
  public:
    using SceneFixture::SceneFixture;

    // Past the tutorial, so all four tabs are there.
    void start_with_gold(uint64_t gold, int level = 10) {
        store.set_int("player_level", level);
        store.set_string("s_player_cola", std::to_string(gold));
        store.set_int("stage_12_boss_clear", 1);
        store.set_bool("tuto_step_3", true);
        store.set_bool("tuto_step_4", true);
        start_game();
    }

    eng::Label& label(const std::string& name) {
        auto* found = dynamic_cast<eng::Label*>(node(name));
        if (!found) throw std::runtime_error("no label " + name);
        return *found;
    }
    eng::ImageButton& button(const std::string& name) {
        auto* found = dynamic_cast<eng::ImageButton*>(node(name));
        if (!found) throw std::runtime_error("no button " + name);
        return *found;
    }
    eng::Sprite& sprite(const std::string& name) {
        auto* found = dynamic_cast<eng::Sprite*>(node(name));
        if (!found) throw std::runtime_error("no sprite " + name);
        return *found;
    }
    // A finger on the button, as a player presses it, then a moment for the pop to start.
    void press(const std::string& name) {
        tap_node(button(name));
        step(0.05);
    }
    uint64_t saved_gold() { return std::stoull(store.get_string("s_player_cola", "0")); }
    int saved_int(const std::string& key) { return static_cast<int>(store.get_int(key, -1)); }
    int effects_named(const std::string& file) {
        int n = 0;
        for (const std::string& played : audio.effects_played()) n += played == file ? 1 : 0;
        return n;
    }
};

}  // namespace skr::testing
