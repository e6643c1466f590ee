// The table of everything a player does, played with SDL's virtual game controller in the game
// window (the off-screen one) and compared with the same thing done by taps headless: the same
// save rows and the same screens and tabs open afterwards. It runs each action in real time
// (about half a minute in all and two fights to the death), so it runs when asked for:
// SKORRATH_CONTROLLER_TABLE=1.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "host/common/options.h"
#include "host/common/script.h"
#include "host/desktop/desktop_runner.h"
#include "playthrough/player_actions.h"
#include "run_binary.h"
#include "sdl/scoped_env.h"
#include "support/save_rows.h"
#include "virtual_pad.h"

namespace {

using playthrough::Case;

// A watched video pays before the end of the run, in the window and headless alike.
constexpr const char* kShortVideos = "video_seconds=0.5";

// The action with the controller, one button press each: the D-pad's first press only shows
// the focus; A is Space, B back, X the map, Y the amulets, Start the options, the shoulders the
// tabs either side.
const std::map<std::string, const char*> kPad = {
    {"attack", "a"},
    {"stats tab", "lb"},
    {"equipment tab", "rb"},
    {"spell tab", "rb rb"},
    {"shop tab", "lb"},
    {"open the map", "x"},
    {"open the amulets", "y"},
    {"open the options", "start"},
    {"spend a stat point", "right right down a"},
    {"upgrade the weapon", "right right down a"},
    {"upgrade a spell", "down down down down a"},
    {"choose another spell", "down down down right a"},
    {"buy in the shop", "right right down a"},
    {"buy an amulet box", "up a"},
    {"start an auto tap scroll", "right right a"},
    {"close the purchase receipt", "up a"},
    {"close the map", "up up a"},
    {"close the amulets", "up up up up up up up a"},
    {"close the options", "up up a"},
    {"close the boss share menu", "right right a"},
    {"travel on the map", "left left a"},
    {"switch the music off", "up a"},
    {"answer the quit dialog: quit", "up a"},
    {"answer the quit dialog: stay", "up up a"},
    {"watch the video offer", "up a"},
    {"decline the video offer", "up left a"},
    {"get past the first tutorial step", "down down a"},
    {"scroll the shop to an offer below", "right right down down down a"},
};

std::vector<PadChange> pad_presses(const std::string& sequence) {
    const std::map<std::string, SDL_GameControllerButton> buttons = {
        {"a", SDL_CONTROLLER_BUTTON_A},
        {"b", SDL_CONTROLLER_BUTTON_B},
        {"x", SDL_CONTROLLER_BUTTON_X},
        {"y", SDL_CONTROLLER_BUTTON_Y},
        {"start", SDL_CONTROLLER_BUTTON_START},
        {"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
        {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
        {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    };
    std::vector<PadChange> out;
    std::istringstream in(sequence);
    for (std::string name; in >> name;) {
        out.push_back(press(buttons.at(name)));
        out.push_back(lift(buttons.at(name)));
    }
    return out;
}

// What the end of a game shows, as far as both ways of playing must agree.
std::string screens_and_tabs(const nlohmann::json& dump) {
    std::ostringstream out;
    for (const char* flag :
         {"stats_tab_open", "equipment_tab_open", "spell_tab_open", "shop_tab_open", "popup_open",
          "quit_dialog_open", "player_down", "awaiting_first_tap"}) {
        out << flag << "=" << dump["flags"].value(flag, false) << " ";
    }
    if (const auto* scene = &dump["scene"]; scene->contains("children")) {
        for (const auto& layer : (*scene)["children"]) {
            for (const auto& child : layer.value("children", nlohmann::json::array())) {
                if (child.value("tag", -1) >= 0 && child.value("name", "") != "focus_ring") {
                    out << child.value("name", "?") << " ";
                }
            }
        }
    }
    return out.str();
}

class ControllerTable : public testing::Test {
  protected:
    struct Outcome {
        std::string save;
        std::string shown;
        bool ended = false;  // the game quit before the end dump
    };

    Outcome by_pad(const Case& c) {
        skr::testing_support::TestDir dir("skorrath_pad_table");
        sdltest::ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
        sdltest::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        const fs::path ready = dir.path() / "ready.json";
        const fs::path end = dir.path() / "end.json";
        std::ostringstream text;
        for (const std::string& l : c.before) text << l << "\n";
        text << "at " << c.at << " dump " << ready.string() << "\n"
             << "at " << end_time(c) << " dump " << end.string() << "\n"
             << "at " << end_time(c) + 0.1 << " quit\n";
        skr::ScriptParse script = skr::parse_script(text.str(), "pad.txt", 640, 1136);
        EXPECT_TRUE(script.ok()) << script.error;
        skr::Options options;
        EXPECT_EQ(skr::apply_setting(options, "renderer=software"), "");
        EXPECT_EQ(skr::apply_setting(options, kShortVideos), "");
        options.seed = 3;
        skr::DesktopRun run;
        run.data_dir = (dir.path() / "data").string();
        run.assets_dir = SKORRATH_ASSET_DIR;
        run.frame_width = 640;
        run.frame_height = 1136;
        run.fixed_frame = true;
        fs::create_directories(run.data_dir);
        EXPECT_TRUE(
            skr::testing_support::prepare_save(dir.path() / "data" / "save.sqlite", *c.save));
        std::string trouble;
        std::thread pad(play_controller, ready, pad_presses(kPad.at(c.action)), &trouble);
        std::ostringstream err;
        EXPECT_EQ(skr::run_desktop(options, run, script.script, err), 0) << err.str();
        pad.join();
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
        EXPECT_TRUE(trouble.empty()) << trouble;
        return outcome(dir.path(), end);
    }

    // With `taps` false, the case's game left alone from the moment of the action.
    Outcome by_taps(const Case& c, bool taps = true) {
        skr::testing_support::TestDir dir("skorrath_tap_table");
        fs::create_directories(dir.path() / "data");
        EXPECT_TRUE(
            skr::testing_support::prepare_save(dir.path() / "data" / "save.sqlite", *c.save));
        const fs::path end = dir.path() / "end.json";
        {
            std::ofstream script(dir.path() / "script.txt");
            for (const std::string& l : c.before) script << l << "\n";
            if (taps) {
                for (const std::string& l : playthrough::tap_lines(c)) script << l << "\n";
            }
            script << "at " << end_time(c) << " dump " << end.string() << "\n";
        }
        EXPECT_EQ(skr::testing_support::run_binary(
                      {"--headless", "--data-dir", (dir.path() / "data").string(), "--assets",
                       SKORRATH_ASSET_DIR, "--seed", "3", "--setting", kShortVideos, "--script",
                       (dir.path() / "script.txt").string(), "--run-for",
                       std::to_string(end_time(c) + 0.1)}),
                  0);
        return outcome(dir.path(), end);
    }

    // Room for eight presses after the moment of the action.
    static double end_time(const Case& c) { return c.at + 4; }

    static Outcome outcome(const fs::path& dir, const fs::path& end) {
        Outcome o;
        o.save = skr::testing_support::save_rows(dir / "data" / "save.sqlite");
        o.ended = !fs::exists(end);
        if (!o.ended) o.shown = screens_and_tabs(skr::testing_support::load_dump(end));
        return o;
    }
};

TEST_F(ControllerTable, EveryActionByTheControllerLeavesTheGameAsTheSameActionByTaps) {
    if (!std::getenv("SKORRATH_CONTROLLER_TABLE")) {
        GTEST_SKIP() << "plays in real time; SKORRATH_CONTROLLER_TABLE=1 runs it";
    }
    int agreed = 0;
    for (const Case& c : playthrough::kCases) {
        SCOPED_TRACE(c.action);
        ASSERT_TRUE(kPad.count(c.action)) << "no controller moves for this action";
        const Outcome pad = by_pad(c);
        const Outcome taps = by_taps(c);
        const Outcome idle = by_taps(c, false);
        EXPECT_TRUE(idle.save != taps.save || idle.ended != taps.ended || idle.shown != taps.shown)
            << "what is compared does not show the action";
        EXPECT_EQ(pad.save, taps.save);
        EXPECT_EQ(pad.ended, taps.ended);
        EXPECT_EQ(pad.shown, taps.shown);
        if (pad.save == taps.save && pad.ended == taps.ended && pad.shown == taps.shown) ++agreed;
    }
    std::cout << agreed << " of " << std::size(playthrough::kCases)
              << " actions by the controller as by taps\n";
}

}  // namespace
