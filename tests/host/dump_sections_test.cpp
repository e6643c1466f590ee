// What the dump shows of sound and motion: the music and effects heard, and each node's running
// actions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "host/headless_game.h"
#include "host/scripted_services.h"
#include "seeded_game_config.h"

namespace skr {
namespace {

using testing_support::seeded_game_config;

// Searches depth first, testing a node before its children, so the first match in document order
// wins. The pointer returned points into the tree passed in and is good only while that document
// lives, so callers keep the dump in a named variable first. A node without a name counts as "",
// and each node visited must have a "children" entry, because indexing a const json with a missing
// key is not allowed.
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
    const eng::Vec2 monster = game.frame_to_design(320, 530);
    game.tap(monster);
    game.step(0.2);
    // The section is held as its own value, because the full dump is a temporary. Taking a dump
    // also empties the list of effects, which the second dump below relies on.
    const nlohmann::json first = game.dump()["audio"];
    ASSERT_TRUE(first["music"].is_object()) << first.dump();
    EXPECT_EQ(first["music"]["file"], "bgm1.ogg");
    EXPECT_EQ(first["music"]["looping"], true);
    EXPECT_EQ(first["music"]["playing"], true);
    EXPECT_FLOAT_EQ(first["music"]["volume"].get<float>(), 1.0f);
    EXPECT_FLOAT_EQ(first["effects_volume"].get<float>(), 0.3f);
    ASSERT_GE(first["effects"].size(), 1u);
    // The last entry is the newest effect, taken here as the sound of the tap. Its time is when it
    // was played, 3.5, not the 3.7 at which the dump was taken.
    const nlohmann::json& hit = first["effects"].back();
    const std::string file = hit["file"];
    // rfind with position 0 is a prefix test, so any file starting with "punch" passes. A critical
    // hit is allowed too, as the test doesn't fix which of the two sounds the tap gives.
    EXPECT_TRUE(file.rfind("punch", 0) == 0 || file == "critical.ogg") << file;
    EXPECT_NEAR(hit["time"].get<double>(), 3.5, 0.02) << "played on the tap's frame";

    // No time passes between the two dumps, so the list can be empty only because the first one
    // cleared it.
    const nlohmann::json quiet = game.dump()["audio"];
    EXPECT_TRUE(quiet["effects"].empty()) << "nothing played since the last dump";

    game.background();
    const nlohmann::json away = game.dump()["audio"];
    EXPECT_EQ(away["paused"], true);
    EXPECT_EQ(away["music"]["playing"], false);
    EXPECT_FLOAT_EQ(away["music"]["volume"].get<float>(), 0.0f);
}

TEST(DumpSections, NodesShowTheirRunningActionsWithKindTagDurationAndElapsed) {
    HeadlessGame game(seeded_game_config());
    game.step(3.5);
    game.tap(game.frame_to_design(320, 530));
    game.step_frame();
    game.step_frame();
    const nlohmann::json scene = game.dump()["scene"];
    const nlohmann::json* monster = find_named(scene, "monster_sprite");
    ASSERT_NE(monster, nullptr);
    ASSERT_TRUE(monster->contains("actions")) << monster->dump();
    const nlohmann::json* flinch = nullptr;
    for (const auto& a : (*monster)["actions"]) {
        // Tag 100 picks out the flinch from whatever else runs on the sprite. The pointer leads
        // into scene, which outlives it.
        if (a["tag"] == 100) flinch = &a;
    }
    ASSERT_NE(flinch, nullptr) << (*monster)["actions"].dump();
    EXPECT_EQ((*flinch)["kind"], "sequence");
    // Squash 0.05 s and stretch 0.15 s, then the call that restarts the sway.
    EXPECT_NEAR((*flinch)["duration"].get<double>(), 0.2, 1e-6);
    EXPECT_NEAR((*flinch)["elapsed"].get<double>(), 2.0 / 60, 1e-6) << "two frames stepped";

    // With the two frames before, about 0.53 s have passed since the tap. That is well beyond the
    // flinch's 0.2 s, so only the sway may be left.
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

TEST(DumpSections, AVideoClosedEarlyReportsTheClosedResult) {
    ScriptedServices services;
    ASSERT_TRUE(services.unity_ads_can_show());
    services.unity_ads_show();
    // One second is too short for the video to end by itself, so the result still reads 1 and the
    // close that follows counts as early.
    services.tick(1.0);
    EXPECT_EQ(services.unity_ads_hide_result(), 1) << "still showing";
    services.close_video();
    EXPECT_FALSE(services.video_showing());
    EXPECT_EQ(services.unity_ads_hide_result(), ScriptedServices::kVideoClosedEarly);
    services.close_video();  // nothing left to close
    EXPECT_EQ(services.unity_ads_hide_result(), ScriptedServices::kVideoClosedEarly);
}

}  // namespace
}  // namespace skr
