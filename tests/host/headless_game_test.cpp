#include "host/headless/headless_game.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/store/kv_store.h"
#include "host/headless/scripted_services.h"
#include "seeded_game_config.h"

namespace skr {
namespace {

using testing_support::seeded_game_config;

// Claims every touch on top of the scene and remembers what reached it.
struct TouchProbe {
    std::vector<std::string> seen;
    void attach(HeadlessGame& g) {
        eng::NodePtr node = eng::Node::create();
        eng::TouchListener l;
        l.on_began = [this](const eng::Touch& t) {
            seen.push_back("down " + std::to_string(int(t.location.x)) + "," +
                           std::to_string(int(t.location.y)));
            return true;
        };
        l.on_moved = [this](const eng::Touch& t) {
            seen.push_back("move " + std::to_string(int(t.location.x)) + "," +
                           std::to_string(int(t.location.y)));
        };
        l.on_ended = [this](const eng::Touch& t) {
            seen.push_back("up " + std::to_string(int(t.location.x)) + "," +
                           std::to_string(int(t.location.y)));
        };
        l.on_cancelled = [this](const eng::Touch&) { seen.push_back("cancel"); };
        node->set_touch_listener(std::move(l));
        g.director().scene()->add_child(node, 100000);
    }
};

TEST(HeadlessGame, ATapIsReleasedOneFrameLaterInDesignUnits) {
    HeadlessGameConfig c = seeded_game_config();
    c.frame_width = 320;  // half the design size: one frame pixel is two design units
    c.frame_height = 568;
    HeadlessGame g(std::move(c));
    TouchProbe probe;
    probe.attach(g);

    // Frame pixels count from the top-left; design units from the bottom-left.
    g.tap(g.frame_to_design(80, 142));
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"down 160,852"}));
    g.step_frame();
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"down 160,852", "up 160,852"}));

    // A new finger while a release is still owed ends the first touch first.
    probe.seen.clear();
    g.tap({10, 10});
    g.tap({20, 20});
    g.step_frame();
    g.step_frame();
    EXPECT_EQ(probe.seen,
              (std::vector<std::string>{"down 10,10", "up 10,10", "down 20,20", "up 20,20"}));

    // Going to the background cancels a finger that is down.
    probe.seen.clear();
    g.touch_down({5, 5});
    g.background();
    g.foreground();
    g.touch_up();
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"down 5,5", "cancel"}));
}

TEST(HeadlessGame, ADragMovesTheFingerThatIsDownAndReleasesWhereItEnded) {
    HeadlessGame g(seeded_game_config());
    TouchProbe probe;
    probe.attach(g);

    g.touch_move({1, 1});  // no finger down: nothing to drag
    g.touch_down({100, 500});
    g.touch_move({100, 400});
    g.step_frame();
    g.touch_move({100, 300});
    g.touch_up();
    g.touch_move({100, 200});  // lifted: ignored again
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"down 100,500", "move 100,400", "move 100,300",
                                                    "up 100,300"}));
}

TEST(HeadlessGame, BackgroundStopsSimulatedTimeUntilForeground) {
    HeadlessGame g(seeded_game_config());
    g.step(1.0);
    const double before = g.time();
    g.background();
    EXPECT_TRUE(g.paused());
    EXPECT_TRUE(g.dump()["flags"]["on_background"].get<bool>());
    g.step(2.0);  // returns at once instead of waiting for time that never comes
    for (int i = 0; i < 30; ++i) g.step_frame();
    EXPECT_DOUBLE_EQ(g.time(), before);
    g.foreground();
    EXPECT_FALSE(g.dump()["flags"]["on_background"].get<bool>());
    g.step(0.5);
    EXPECT_NEAR(g.time(), before + 0.5, 1e-4);
}

TEST(HeadlessGame, BackKeyOpensTheQuitDialogOnceStarted) {
    HeadlessGame g(seeded_game_config());
    g.step(3.1);
    g.key_back();
    g.key_back();
    nlohmann::json d = g.dump();
    EXPECT_TRUE(d["flags"]["quit_dialog_open"].get<bool>());
    int dialogs = 0;
    std::function<void(const nlohmann::json&)> count = [&](const nlohmann::json& n) {
        dialogs += n["tag"] == 900;
        for (const auto& c : n["children"]) count(c);
    };
    count(d["scene"]);
    EXPECT_EQ(dialogs, 1);
}

TEST(HeadlessGame, TheStartSequenceReachesTheScriptedServices) {
    HeadlessGame g(seeded_game_config());
    g.step(3.5);
    bool titled = false;
    for (const auto& c : g.platform().calls()) {
        titled = titled || (c.what == "review_title" && c.arg == "Skorrath");
    }
    EXPECT_TRUE(titled);
    EXPECT_TRUE(g.store().get_bool("stage_11_boss_clear", false));
}

}  // namespace
}  // namespace skr
