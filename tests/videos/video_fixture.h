#pragma once

// A started game whose hero has just died on a video offer, with the stand-in video services
// advanced along with the scene.

#include <algorithm>
#include <string>

#include "defeat/defeat_fixture.h"
#include "engine/core/label.h"
#include "engine/ui/image_button.h"
#include "game/scene/revive/revive_nodes.h"

namespace skr::testing {

enum class Roll { crystals = 0, chest_gold = 1, tap_gold = 2 };

class VideoFixture : public SceneFixture {
  public:
    using SceneFixture::SceneFixture;

    // Scene frames and video time together, as the host's loop runs them.
    void play(double seconds) {
        const long frames = std::lround(seconds * 60.0);
        for (long i = 0; i < frames; ++i) {
            director.step(kFrame, &renderer);
            platform.tick(kFrame);
        }
    }

    // A level-5 hero on stage 23 that has seen the first boss hint, with the given services ready.
    void start(bool adcolony_ready, bool unity_ready) {
        store.set_int("player_level", 5);
        store.set_int("player_stage", 23);
        store.set_int("player_stage_record", 25);
        store.set_bool("ad_offer_to_player", true);
        platform.set_video_ready(true, adcolony_ready);
        platform.set_video_ready(false, unity_ready);
        start_game();
        use_entropy(entropy);
    }

    // The hero dies on an ordinary monster; the offer draws `roll`.
    void die_on_offer(Roll roll) {
        HelloWorld& s = scene();
        s.monster.monster_kind = 1;
        s.player.player_hp = 0;
        entropy.push(seed_for(0, 2, static_cast<int>(roll)));
        s.death_screen.player_death(nullptr);
        ASSERT_TRUE(entropy.all_used());
        ASSERT_NE(node("revive_watch_video_button"), nullptr);
    }

    void watch_video() {
        auto* button = dynamic_cast<eng::ImageButton*>(node("revive_watch_video_button"));
        ASSERT_NE(button, nullptr);
        tap_node(*button);
    }

    eng::Node* death_screen() { return scene().child_by_tag(kDeathScreenTag); }

    int calls(const std::string& what) const {
        const auto& all = platform.calls();
        return static_cast<int>(
            std::count_if(all.begin(), all.end(), [&](const auto& c) { return c.what == what; }));
    }
    int count_named(const std::string& name) {
        int n = 0;
        for (const auto& child : scene().children()) n += child->name() == name ? 1 : 0;
        return n;
    }

    QueuedEntropy entropy;
};

}  // namespace skr::testing
