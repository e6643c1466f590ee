// A game controller plugged into the running game window (SDL's off-screen window, SDL's virtual
// controller, both in this process) plays as the keys do.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "host/common/options.h"
#include "host/common/script.h"
#include "host/desktop/desktop_runner.h"
#include "run_binary.h"
#include "sdl/scoped_env.h"
#include "virtual_pad.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// Finds the first node of this name, a parent before its children and earlier children before
// later ones, or null. The pointer leads into the dump it was given, so it is good only as long as
// that dump lives.
const nlohmann::json* named(const nlohmann::json& node, const std::string& name) {
    if (!node.is_object()) return nullptr;
    if (node.value("name", "") == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (const auto& child : node["children"]) {
        if (const nlohmann::json* found = named(child, name)) return found;
    }
    return nullptr;
}

class ControllerSession : public testing::Test {
  protected:
    // Plays a windowed game from `save_rows` (none: a new game): dumps at 3.5 s, when the
    // controller is plugged in and `changes` made, and at 6.5 s. Gives the two dumps.
    std::pair<nlohmann::json, nlohmann::json> play(const std::vector<PadChange>& changes,
                                                   const std::string& save_rows = "") {
        // SDL reads both variables when its video and audio start, so they have to be set before
        // run_desktop.
        sdltest::ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
        sdltest::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
        // The off-screen window never has the focus, without which SDL drops controller events.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        const fs::path ready = dir_.path() / "ready.json";
        const fs::path end = dir_.path() / "end.json";
        std::ostringstream text;
        // The changes have the 3 s between the dumps to take effect. The quit comes after the
        // second dump, since run_desktop returns only when the game ends.
        text << "at 3.5 dump " << ready.string() << "\nat 6.5 dump " << end.string()
             << "\nat 6.6 quit\n";
        // The script is parsed for the same 640 x 1136 frame that the run is given below.
        skr::ScriptParse script = skr::parse_script(text.str(), "controller.txt", 640, 1136);
        EXPECT_TRUE(script.ok()) << script.error;

        skr::Options options;
        // The GL driver behind an accelerated renderer keeps memory it never frees.
        EXPECT_EQ(skr::apply_setting(options, "renderer=software"), "");
        skr::DesktopRun run;
        run.data_dir = (dir_.path() / "data").string();
        run.assets_dir = SKORRATH_ASSET_DIR;
        run.frame_width = 640;
        run.frame_height = 1136;
        run.fixed_frame = true;
        // The rows have to be in place before the game starts, and the folder has to exist before
        // the save can be written. Without rows no folder is made here.
        if (!save_rows.empty()) {
            fs::create_directories(run.data_dir);
            EXPECT_TRUE(skr::testing_support::prepare_save(dir_.path() / "data" / "save.sqlite",
                                                           save_rows));
        }
        std::string trouble;
        // The game keeps this thread busy until it quits, so the controller is played from a
        // second one. std::thread copies ready and changes, but trouble is shared through its
        // address and has to outlive the thread.
        std::thread pad(play_controller, ready, changes, &trouble);
        std::ostringstream err;
        const int status = skr::run_desktop(options, run, script.script, err);
        // trouble may be read only after the join, and destroying a thread that was not joined
        // would end the whole process.
        pad.join();
        // The hint holds for the whole process, so it is taken back before another test runs.
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
        EXPECT_EQ(status, 0) << err.str();
        EXPECT_TRUE(trouble.empty()) << trouble;
        return {skr::testing_support::load_dump(ready), skr::testing_support::load_dump(end)};
    }

    // Made anew for each test. A second play in one test would find the save and the dumps of the
    // first.
    skr::testing_support::TestDir dir_{"skorrath_controller"};
};

TEST_F(ControllerSession, APluggedInControllerTapsTheMonsterAndGoesBack) {
    const auto [before, after] =
        play({press(SDL_CONTROLLER_BUTTON_A), lift(SDL_CONTROLLER_BUTTON_A),
              press(SDL_CONTROLLER_BUTTON_B), lift(SDL_CONTROLLER_BUTTON_B)});
    // Both flags are also checked before the presses, so that the change can be put down to the
    // controller.
    EXPECT_TRUE(before["flags"]["awaiting_first_tap"].get<bool>());
    EXPECT_FALSE(after["flags"]["awaiting_first_tap"].get<bool>()) << "A did not tap the monster";
    EXPECT_FALSE(before["flags"]["quit_dialog_open"].get<bool>());
    EXPECT_TRUE(after["flags"]["quit_dialog_open"].get<bool>()) << "B did not go back";
}

TEST_F(ControllerSession, ShouldersStepRoundTheTabsAndTheRightStickScrollsTheShop) {
    // Each row is a key, a type name and a value, in the form prepare_save is given them.
    const std::string tutorial_done =
        "('shown_t5_text','bool',1),('shown_t6_text','bool',1),('shown_t7_text','bool',1),"
        "('shown_t8_text','bool',1),('tuto_step_3','bool',1),('tuto_step_4','bool',1),"
        "('t1_defeat_monster_count','int',10),('t3_defeat_monster_count','int',10),"
        "('t4_defeat_monster_count','int',10),('stage_12_boss_clear','int',1),"
        "('player_level','int',30)";
    // Stats, back round to the shop, forward round to stats, then on to the shop.
    const auto [before, after] =
        play({press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), lift(SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
              press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), lift(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
              press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), lift(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
              press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), lift(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
              press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), lift(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
              lean(SDL_CONTROLLER_AXIS_RIGHTY, 32767), lean(SDL_CONTROLLER_AXIS_RIGHTY, 0)},
             tutorial_done);
    EXPECT_TRUE(before["flags"]["stats_tab_open"].get<bool>());
    // With the tabs in the order stats, equipment, spell, shop, one step left from stats wraps to
    // the shop. The four steps right then pass stats, equipment and spell and end on the shop
    // again.
    EXPECT_TRUE(after["flags"]["shop_tab_open"].get<bool>());
    const nlohmann::json* list = named(after["scene"], "tab_scroll_view");
    // Stops the test here if the list is missing, as the next check reads through the pointer.
    ASSERT_NE(list, nullptr);
    // A node without an offset counts as 0 and fails. The stick was let go before this dump, so
    // the list must also stay where it was scrolled to.
    EXPECT_GT(list->value("offset", 0.0f), 0.0f)
        << "the stick pulled towards the user scrolls down";
}

}  // namespace
