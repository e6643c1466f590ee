// What the dump shows of sound and motion: the music and effects heard, and each node's running
// actions.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "game/app/app_delegate.h"
#include "game/scene/hello_world.h"
#include "host/headless/headless_game.h"
#include "host/headless/scripted_services.h"
#include "seeded_game_config.h"

namespace skr {
namespace {

using testing_support::seeded_game_config;

// Depth-first search that looks at a node before its children and returns the first match, or
// nullptr. The result points into the tree passed in, so callers keep the dump in a local variable
// for as long as they use it. Every node visited must have a "children" array, because a const
// json cannot add a missing key.
const nlohmann::json* find_named(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    for (const auto& child : node["children"]) {
        if (const nlohmann::json* found = find_named(child, name)) return found;
    }
    return nullptr;
}

TEST(DumpSections, AudioShowsTheMusicAndOnlyTheEffectsSinceTheLastDump) {
    HeadlessGame game(seeded_game_config());
    game.step(3.5);
    // The point is given in frame pixels, while tap expects design units, hence the conversion.
    const eng::Vec2 monster = game.frame_to_design(320, 530);
    game.tap(monster);
    game.step(0.2);
    // Taking a dump also empties the list of effects, so the hit has to be read from this one. The
    // section is copied because dump() returns a temporary.
    const nlohmann::json first = game.dump()["audio"];
    ASSERT_TRUE(first["music"].is_object()) << first.dump();
    EXPECT_EQ(first["music"]["file"], "bgm1.ogg");
    EXPECT_EQ(first["music"]["looping"], true);
    EXPECT_EQ(first["music"]["playing"], true);
    EXPECT_FLOAT_EQ(first["music"]["volume"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(first["effects_volume"].get<float>(), 0.3f);
    ASSERT_GE(first["effects"].size(), 1u);
    const nlohmann::json& hit = first["effects"].back();
    const std::string file = hit["file"];
    // The hit may turn out normal or critical, so either sound is accepted.
    EXPECT_TRUE(file.rfind("punch", 0) == 0 || file == "critical.ogg") << file;
    // The tap came at 3.5 s, before the further 0.2 s step. The tolerance is a little more than
    // one frame of 1/60 s.
    EXPECT_NEAR(hit["time"].get<double>(), 3.5, 0.02) << "played on the tap's frame";

    const nlohmann::json quiet = game.dump()["audio"];
    EXPECT_TRUE(quiet["effects"].empty()) << "nothing played since the last dump";

    game.background();
    const nlohmann::json away = game.dump()["audio"];
    EXPECT_EQ(away["paused"], true);
    // The track stays listed in the background, but as not playing and with its volume at zero.
    EXPECT_EQ(away["music"]["playing"], false);
    EXPECT_FLOAT_EQ(away["music"]["volume"].get<float>(), 0.0f);
}

TEST(DumpSections, NodesShowTheirRunningActionsWithKindTagDurationAndElapsed) {
    HeadlessGame game(seeded_game_config());
    game.step(3.5);
    game.tap(game.frame_to_design(320, 530));
    // Two frames are about 0.033 s, well inside the 0.2 s flinch, so it is still running when the
    // dump is taken.
    game.step_frame();
    game.step_frame();
    const nlohmann::json scene = game.dump()["scene"];
    const nlohmann::json* monster = find_named(scene, "monster_sprite");
    ASSERT_NE(monster, nullptr);
    ASSERT_TRUE(monster->contains("actions")) << monster->dump();
    const nlohmann::json* flinch = nullptr;
    for (const auto& a : (*monster)["actions"]) {
        // The monster may run several actions at once, so the flinch is picked out by its tag. The
        // pointer stays valid because scene lives until the end of the test.
        if (a["tag"] == 100) flinch = &a;
    }
    ASSERT_NE(flinch, nullptr) << (*monster)["actions"].dump();
    EXPECT_EQ((*flinch)["kind"], "sequence");
    // Squash 0.05 s and stretch 0.15 s, then the call that restarts the sway.
    EXPECT_NEAR((*flinch)["duration"].get<double>(), 0.2, 1e-6);
    EXPECT_NEAR((*flinch)["elapsed"].get<double>(), 2.0 / 60, 1e-6) << "two frames stepped";

    // Half a second outlasts the flinch, whose last step restarts the sway; that must then be the
    // one action left.
    game.step(0.5);
    const nlohmann::json later = game.dump()["scene"];
    const nlohmann::json* calm = find_named(later, "monster_sprite");
    ASSERT_NE(calm, nullptr);
    ASSERT_EQ((*calm)["actions"].size(), 1u) << (*calm)["actions"].dump();
    const nlohmann::json& sway = (*calm)["actions"][0];
    EXPECT_EQ(sway["kind"], "repeat_forever");
    EXPECT_EQ(sway["tag"], 200);
    EXPECT_TRUE(sway["duration"].is_null()) << "for ever has no length";
    const nlohmann::json* label = find_named(later, "gold_label");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->contains("actions")) << "still nodes say nothing";
}

// Taps the middle of a named node. Half the content size is a point in the node's own space, and
// to_world turns it into the coordinates tap takes. The step afterwards lets the finger lift,
// which happens one frame after the tap. A missing node fails the test, but ASSERT leaves just
// this helper and the caller carries on.
void press(HeadlessGame& game, const std::string& name) {
    eng::Node* node = game.app().scene()->find_by_name(name);
    ASSERT_NE(node, nullptr) << name;
    const eng::Size s = node->content_size();
    game.tap(node->to_world({s.width * 0.5f, s.height * 0.5f}));
    game.step(0.1);
}

TEST(DumpSections, AudioListsThePreloadsInTheOrderTheGameAskedForThem) {
    HeadlessGame game(seeded_game_config());
    game.step(0.5);
    const nlohmann::json preloaded = game.dump()["audio"]["preloaded"];
    const nlohmann::json music = preloaded["music"];
    // Seven world tunes and the ending make eight.
    ASSERT_EQ(music.size(), 8u) << preloaded.dump();
    // Worlds count from 1 and the array from 0, so world 3 is checked at index 2 as bgm3.ogg.
    for (int world = 1; world <= 7; ++world)
        EXPECT_EQ(music[world - 1], "bgm" + std::to_string(world) + ".ogg");
    EXPECT_EQ(music[7], "skr_ending.ogg");
    const nlohmann::json effects = preloaded["effects"];
    ASSERT_EQ(effects.size(), 25u) << preloaded.dump();
    EXPECT_EQ(effects.front(), "big_death.ogg");
    EXPECT_EQ(effects.back(), "upgrade_b.ogg");
}

TEST(DumpSections, MusicShowsItsPositionAndStartsAndASwitchOffAndOnRestartsIt) {
    HeadlessGame game(seeded_game_config());
    game.step(3.5);
    // The music began at some point during start-up, so progress is measured as a difference from
    // this reading.
    const double started = game.dump()["audio"]["music"]["position"].get<double>();
    game.step(2.0);
    nlohmann::json music = game.dump()["audio"]["music"];
    EXPECT_EQ(music["starts"], 1);
    EXPECT_NEAR(music["position"].get<double>() - started, 2.0, 0.02) << "it plays on";

    press(game, "option_button");
    press(game, "bgm_toggle");
    // Switching off removes the track from the dump altogether, unlike the background, which keeps
    // it listed.
    EXPECT_TRUE(game.dump()["audio"]["music"].is_null()) << "switched off";
    game.step(1.0);
    press(game, "bgm_toggle");
    music = game.dump()["audio"]["music"];
    EXPECT_EQ(music["file"], "bgm1.ogg");
    // The count is 1 again rather than 2, so it belongs to the newly started track.
    EXPECT_EQ(music["starts"], 1);
    // press steps 0.1 s after its tap, which puts a fresh start just under 0.15. A resumed track
    // would stand beyond 2 s.
    EXPECT_LT(music["position"].get<double>(), 0.15) << "from its beginning";
}

// "effects" holds what was played since the last dump and "sounding" what can still be heard; the
// id ties an entry in one to the other.
TEST(DumpSections, EffectsSayWhetherTheyStillSoundAndHowTheyArePlayed) {
    HeadlessGame game(seeded_game_config());
    game.step(3.5);
    game.tap(game.frame_to_design(320, 530));
    game.step_frame();
    nlohmann::json audio = game.dump()["audio"];
    ASSERT_FALSE(audio["effects"].empty());
    // A copy, because audio is replaced by later dumps while hit is still needed for its id.
    const nlohmann::json hit = audio["effects"].back();
    EXPECT_TRUE(hit["sounding"].get<bool>()) << hit.dump();
    EXPECT_GT(hit["id"].get<int>(), 0);
    EXPECT_EQ(hit["pitch"], 1.0);
    EXPECT_EQ(hit["pan"], 0.0);
    EXPECT_EQ(hit["gain"], 1.0);
    ASSERT_FALSE(audio["sounding"].empty());
    EXPECT_EQ(audio["sounding"].back()["id"], hit["id"]);
    EXPECT_TRUE(audio["sounding"].back()["sounding"].get<bool>());

    // In the background the game's clock stands still and so do the sounds.
    game.background();
    game.step(5.0);
    audio = game.dump()["audio"];
    EXPECT_EQ(audio["paused"], true);
    EXPECT_FALSE(audio["sounding"].empty()) << "paused, not ended";
    game.foreground();
    game.step(5.0);
    audio = game.dump()["audio"];
    bool hit_still_sounding = false;
    // Compared by id, since other effects may be sounding by now.
    for (const auto& e : audio["sounding"]) hit_still_sounding |= e["id"] == hit["id"];
    EXPECT_FALSE(hit_still_sounding) << "a hit is shorter than five seconds";
}

TEST(DumpSections, TheMonsterStrikeShowsItsBlinksInsideItsSequence) {
    HeadlessGame game(seeded_game_config());
    game.step(3.5);
    game.tap(game.frame_to_design(320, 530));
    // Wait for the monster's first strike, then read the effect's whole action tree.
    const nlohmann::json* strike = nullptr;
    // strike points into this variable, so it is declared outside the loop. Assigning a new dump
    // would invalidate the pointer, but the loop stops as soon as strike is set.
    nlohmann::json scene;
    // At most 600 frames, ten seconds of game time, so a monster that does not strike fails the
    // test instead of hanging it.
    for (int i = 0; i < 60 * 10 && !strike; ++i) {
        game.step_frame();
        scene = game.dump()["scene"];
        strike = find_named(scene, "monster_attack_effect");
    }
    ASSERT_NE(strike, nullptr) << "the monster never struck";
    const nlohmann::json& outer = (*strike)["actions"].at(0);
    EXPECT_EQ(outer["kind"], "sequence");
    nlohmann::json blink;
    // A std::function, because the lambda has to name itself to descend into nested actions. With
    // several blinks the last one visited would be kept.
    std::function<void(const nlohmann::json&)> find_blink = [&](const nlohmann::json& a) {
        if (a.at("kind") == "blink") blink = a;
        if (a.contains("actions"))
            for (const auto& inner : a.at("actions")) find_blink(inner);
    };
    find_blink(outer);
    ASSERT_TRUE(blink.is_object()) << outer.dump();
    EXPECT_EQ(blink["blinks"], 2);
    EXPECT_NEAR(blink["duration"].get<double>(), 0.3, 1e-6);
}

TEST(DumpSections, AVideoClosedEarlyReportsTheClosedResult) {
    ScriptedServices services;
    ASSERT_TRUE(services.unity_ads_can_show());
    services.unity_ads_show();
    // One second does not finish the scripted video, so there is still something to close.
    services.tick(1.0);
    EXPECT_EQ(services.unity_ads_hide_result(), 1) << "still showing";
    services.close_video();
    EXPECT_FALSE(services.video_showing());
    EXPECT_EQ(services.unity_ads_hide_result(), ScriptedServices::kVideoClosedEarly);
    services.close_video();  // nothing left to close
    // Closing again with nothing showing leaves the earlier result in place.
    EXPECT_EQ(services.unity_ads_hide_result(), ScriptedServices::kVideoClosedEarly);
}

}  // namespace
}  // namespace skr
