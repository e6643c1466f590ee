/*
 * Checks the JSON document that describes a running game and the function that writes such a
 * document to disk. The first two tests build a director by hand, with and without a scene, pass
 * it to make_scene_dump and read the view, flags, timers and node tree back out of the result. The
 * last test needs no director: it sends a document through write_json_file, parses the file again,
 * and then tries a folder that does not exist.
 */
#include "host/common/scene_dump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "run_binary.h"

namespace skr {
namespace {

TEST(SceneDump, HoldsViewFlagsTimersAndTheNodeTree) {
    eng::Director director(eng::make_view(480, 800, eng::ResolutionPolicy::FixedWidth));
    eng::NodePtr scene = eng::Node::create();
    eng::NodePtr dimmer = eng::Node::create();
    dimmer->set_name("dimmer");
    eng::NodePtr panel = eng::Node::create();
    panel->set_name("panel");
    dimmer->add_child(panel);
    // The 20 and 900 come back as z and tag in the dump. The panel was added without either, so
    // only its name is checked.
    scene->add_child(dimmer, 20, 900);
    director.run_scene(scene);
    director.scheduler().schedule(
        "game_state", [](float) {}, 1.0f);
    director.scheduler().schedule_once(
        "checkSettingGame", [](float) {}, 3.0f);
    director.scheduler().schedule_every_frame("check_share_succeed", [](float) {});
    // Half a second is shorter than both the 1 s and the 3 s interval, so the one-shot timer has
    // not fired and all three timers are still listed.
    director.step(0.5f, nullptr);

    // The flags go under their own key, while the extra values are merged into the top level of
    // the document.
    nlohmann::json doc = make_scene_dump(director, {{"popup_open", true}}, {{"extra", 7}});
    EXPECT_DOUBLE_EQ(doc["time"].get<double>(), 0.5);
    EXPECT_EQ(doc["frame"], (nlohmann::json{{"w", 480}, {"h", 800}}));
    EXPECT_FLOAT_EQ(doc["visible_size"]["w"].get<float>(), director.view().visible_size.width);
    EXPECT_FLOAT_EQ(doc["visible_size"]["h"].get<float>(), director.view().visible_size.height);
    EXPECT_EQ(doc["flags"], (nlohmann::json{{"popup_open", true}}));
    EXPECT_EQ(doc["extra"], 7);

    ASSERT_EQ(doc["timers"].size(), 3u);
    struct Want {
        const char* name;
        const char* kind;
        float interval;
    };
    const Want want[] = {{"game_state", "repeating", 1.0f},
                         {"checkSettingGame", "one_shot", 3.0f},
                         {"check_share_succeed", "every_frame", 0.0f}};
    // Timers are matched by position, so the dump must list them in the order they were scheduled.
    for (size_t i = 0; i < 3; ++i) {
        const auto& t = doc["timers"][i];
        EXPECT_EQ(t["name"], want[i].name);
        EXPECT_EQ(t["kind"], want[i].kind) << want[i].name;
        // An every-frame timer has no interval to compare; 0 in the table means skip this check.
        if (want[i].interval > 0) {
            EXPECT_FLOAT_EQ(t["interval"].get<float>(), want[i].interval) << want[i].name;
        }
    }

    const auto& root = doc["scene"];
    ASSERT_EQ(root["children"].size(), 1u);
    EXPECT_EQ(root["children"][0]["tag"], 900);
    EXPECT_EQ(root["children"][0]["name"], "dimmer");
    EXPECT_EQ(root["children"][0]["z"], 20);
    EXPECT_EQ(root["children"][0]["children"][0]["name"], "panel");
}

TEST(SceneDump, WithoutASceneTheTreeIsNull) {
    eng::Director director(eng::make_view(640, 1136, eng::ResolutionPolicy::ShowAll));
    // Null flags must still come out as an object, so that readers can look up a flag without
    // testing for null first.
    nlohmann::json doc = make_scene_dump(director, nullptr);
    EXPECT_TRUE(doc["scene"].is_null());
    EXPECT_TRUE(doc["flags"].is_object());
    EXPECT_TRUE(doc["timers"].empty());
}

TEST(SceneDump, FilesAreWholeOrNotWritten) {
    const std::string path = testing_support::temp_path("skorrath_dump.json");
    // The byte 0xff is never valid in UTF-8, and nlohmann's dump throws on such text by default.
    // The write has to succeed all the same.
    nlohmann::json doc = {{"text", std::string("caf\xc3\xa9 \xff")}, {"n", 1}};
    std::string error;
    ASSERT_TRUE(write_json_file(doc, path, &error)) << error;
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    nlohmann::json back = nlohmann::json::parse(s.str());
    EXPECT_EQ(back["n"], 1);
    // Only the start of the text is compared, which leaves open what takes the place of the bad
    // byte.
    EXPECT_EQ(back["text"].get<std::string>().rfind("caf\xc3\xa9 ", 0), 0u)
        << "valid text kept, the bad byte replaced";
    std::remove(path.c_str());

    EXPECT_FALSE(write_json_file(doc, "/nonexistent-dir/d.json", &error));
    EXPECT_NE(error.find("/nonexistent-dir/d.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace skr
