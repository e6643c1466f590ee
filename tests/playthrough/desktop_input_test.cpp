// The desktop's keys and wheel, played through scripts as a player at a keyboard would: each does
// what the matching touch does, and is refused wherever that touch is.

#include <fstream>
#include <string>

#include "host/common/wheel_scroll.h"
#include "playthrough/playthrough_run.h"

namespace playthrough {
namespace {

// Frame pixels of the default 640 x 1136 frame.
constexpr int kShopList[] = {320, 1000};
constexpr int kMiddle[] = {320, 600};
// The shop list scrolled up by 200: the gold pack's button (as after a 200-unit drag).
constexpr int kGoldOfferScrolled[] = {506, 860};

const std::string kMidGame = kTutorialDone +
                             ",('player_level','int',30),('player_stage','int',74),"
                             "('player_stage_record','int',74),('player_garbage','int',1000),"
                             "('s_player_cola','text','1000')";

const nlohmann::json& flags_of(const nlohmann::json& dump) { return dump["flags"]; }

float offset_of(const nlohmann::json& dump, const std::string& list) {
    const nlohmann::json* node = node_named(dump["scene"], list);
    return node ? node->value("offset", -1.0f) : -1.0f;
}

// Whether the scene holds a top-level screen with this tag (0 amulets, 1 map, 3 options).
bool screen_open(const nlohmann::json& dump, int tag) {
    const nlohmann::json* layer = node_named(dump["scene"], "HelloWorld");
    if (!layer) return false;
    for (const auto& child : (*layer)["children"]) {
        if (child.value("tag", -1) == tag) return true;
    }
    return false;
}

bool has_timer(const nlohmann::json& dump, const std::string& name) {
    for (const auto& t : dump["timers"]) {
        if (t["name"] == name) return true;
    }
    return false;
}

std::string at_point(const int (&p)[2]) {
    return std::to_string(p[0]) + " " + std::to_string(p[1]);
}

class DesktopInputTest : public PlaythroughTest {};

TEST_F(DesktopInputTest, TheWheelScrollsTheShopAsADragDoesAndStopsWhereTheListIsPaused) {
    prepare_save(kMidGame);
    line(4, "key 4");
    line(4.2, "wheel -2.5 " + at_point(kShopList));
    dump_at(4.3, "scrolled.json");
    tap(4.5, kGoldOfferScrolled[0], kGoldOfferScrolled[1]);
    line(4.7, "wheel -1");  // where the pointer is: on the list, behind the receipt
    dump_at(4.8, "behind_receipt.json");
    run(5);

    const nlohmann::json scrolled = dump("scrolled.json");
    EXPECT_TRUE(flags_of(scrolled)["shop_tab_open"]);
    EXPECT_FLOAT_EQ(offset_of(scrolled, "tab_scroll_view"), 2.5f * skr::kWheelStep);
    // The offer that a 200-unit drag brings under the finger is the one the wheel brought.
    const nlohmann::json receipt = dump("behind_receipt.json");
    EXPECT_EQ(flags_of(receipt)["pending_purchase"], 3);
    EXPECT_FLOAT_EQ(offset_of(receipt, "tab_scroll_view"), 2.5f * skr::kWheelStep);
}

TEST_F(DesktopInputTest, TheWheelScrollsTheMapAndTheAmuletsWithinTheirEnds) {
    prepare_save(kMidGame);
    line(4, "key m");
    line(4.1, "wheel -1 " + at_point(kMiddle));
    dump_at(4.2, "map_down.json");
    line(4.3, "wheel 9");
    dump_at(4.4, "map_top.json");
    line(4.5, "wheel -100");
    dump_at(4.6, "map_end.json");
    run(5);
    EXPECT_FLOAT_EQ(offset_of(dump("map_down.json"), "map_stage_list"), skr::kWheelStep);
    EXPECT_FLOAT_EQ(offset_of(dump("map_top.json"), "map_stage_list"), 0);
    const nlohmann::json end = dump("map_end.json");
    const nlohmann::json* list = node_named(end["scene"], "map_stage_list");
    ASSERT_TRUE(list);
    EXPECT_FLOAT_EQ(offset_of(end, "map_stage_list"),
                    (*list)["inner_size"][1].get<float>() - (*list)["size"][1].get<float>());

    script_.str("");
    line(4, "key a");
    line(4.1, "wheel -1.5 " + at_point(kMiddle));
    dump_at(4.2, "amulets.json");
    run(5);
    const nlohmann::json amulets = dump("amulets.json");
    EXPECT_TRUE(screen_open(amulets, 0));
    EXPECT_FLOAT_EQ(offset_of(amulets, "amulet_scroll_view"), 1.5f * skr::kWheelStep);
}

TEST_F(DesktopInputTest, SpaceAndEnterTapTheMonsterAndAHeldKeyIsAHeldFinger) {
    prepare_save(kMidGame + ",('player_auto_staff','bool',1)");
    line(1, "key space");  // before the game starts nothing listens
    dump_at(1.1, "early.json");
    line(4, "key enter");
    dump_at(4.05, "tapped.json");
    line(5, "key-down space");
    dump_at(6, "held.json");
    line(6.5, "key-up space");
    dump_at(6.6, "let_go.json");
    run(7);

    EXPECT_TRUE(flags_of(dump("early.json"))["awaiting_first_tap"]);
    const nlohmann::json tapped = dump("tapped.json");
    EXPECT_FALSE(flags_of(tapped)["awaiting_first_tap"]);
    EXPECT_TRUE(has_timer(tapped, "monster_attack"));
    const int hp_after_tap = flags_of(tapped)["monster"]["monster_hp"];
    EXPECT_LT(hp_after_tap, flags_of(tapped)["monster"]["monster_max_hp"].get<int>());

    // Held, with the staff owned, the finger repeats by itself.
    const nlohmann::json held = dump("held.json");
    EXPECT_EQ(flags_of(held)["touchcount"], 1);
    EXPECT_TRUE(has_timer(held, "auto_tab"));
    EXPECT_LT(flags_of(held)["monster"]["monster_hp"].get<int>(), hp_after_tap);
    const nlohmann::json let_go = dump("let_go.json");
    EXPECT_EQ(flags_of(let_go)["touchcount"], 0);
    EXPECT_FALSE(has_timer(let_go, "auto_tab"));
}

TEST_F(DesktopInputTest, NumberKeysOpenTheTabsAndLettersTheirScreens) {
    prepare_save(kMidGame);
    struct Step {
        const char* key;
        const char* open_flag;
    };
    const Step steps[] = {{"2", "equipment_tab_open"},
                          {"3", "spell_tab_open"},
                          {"4", "shop_tab_open"},
                          {"1", "stats_tab_open"}};
    double at = 4;
    for (const Step& s : steps) {
        line(at, std::string("key ") + s.key);
        dump_at(at + 0.05, std::string("tab_") + s.key + ".json");
        at += 0.2;
    }
    line(5, "key o");
    dump_at(5.1, "options.json");
    run(5.5);
    for (const Step& s : steps) {
        const nlohmann::json d = dump(std::string("tab_") + s.key + ".json");
        for (const char* flag :
             {"stats_tab_open", "equipment_tab_open", "spell_tab_open", "shop_tab_open"}) {
            EXPECT_EQ(flags_of(d)[flag].get<bool>(), std::string(flag) == s.open_flag)
                << "key " << s.key << ": " << flag;
        }
    }
    EXPECT_TRUE(screen_open(dump("options.json"), 3));

    script_.str("");
    line(4, "key m");
    dump_at(4.1, "map.json");
    run(4.5);
    EXPECT_TRUE(screen_open(dump("map.json"), 1));
}

TEST_F(DesktopInputTest, KeysAreRefusedWhereTheTapIs) {
    // A new game: the tutorial hides the tabs and the map and amulet buttons.
    line(4, "key 4");
    line(4.1, "key m");
    line(4.2, "key a");
    dump_at(4.3, "new_game.json");
    run(4.5);
    const nlohmann::json fresh = dump("new_game.json");
    EXPECT_FALSE(flags_of(fresh)["shop_tab_open"]);
    EXPECT_FALSE(screen_open(fresh, 0));
    EXPECT_FALSE(screen_open(fresh, 1));

    // With the quit dialog up: no tab, no screen, no attack.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    prepare_save(kMidGame);
    script_.str("");
    line(4, "key back");
    line(4.1, "key 3");
    line(4.2, "key m");
    line(4.3, "key space");
    dump_at(4.4, "quit_dialog.json");
    run(4.5);
    const nlohmann::json dialog = dump("quit_dialog.json");
    EXPECT_TRUE(flags_of(dialog)["quit_dialog_open"]);
    EXPECT_FALSE(flags_of(dialog)["spell_tab_open"]);
    EXPECT_FALSE(screen_open(dialog, 1));
    EXPECT_TRUE(flags_of(dialog)["awaiting_first_tap"]);

    // A full screen disables the other buttons: with the map up, O and 2 do nothing.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    prepare_save(kMidGame);
    script_.str("");
    line(4, "key m");
    line(4.1, "key o");
    line(4.2, "key 2");
    dump_at(4.3, "map_up.json");
    run(4.5);
    const nlohmann::json map = dump("map_up.json");
    EXPECT_TRUE(screen_open(map, 1));
    EXPECT_FALSE(screen_open(map, 3));
    EXPECT_FALSE(flags_of(map)["equipment_tab_open"]);
}

TEST_F(DesktopInputTest, FrameStatisticsAreOffUntilF3AndGoAgainWithIt) {
    prepare_save(kMidGame);
    // Events of one moment see the same frame: only the corner can differ.
    line(4, "screenshot " + path("plain.png"));
    line(4, "key f3");
    line(4, "screenshot " + path("stats.png"));
    line(4, "key f3");
    line(4, "screenshot " + path("off_again.png"));
    run(4.5);
    const std::string plain = skr::testing_support::read_file(path("plain.png"));
    ASSERT_FALSE(plain.empty());
    EXPECT_NE(plain, skr::testing_support::read_file(path("stats.png")));
    EXPECT_EQ(plain, skr::testing_support::read_file(path("off_again.png")));
}

TEST_F(DesktopInputTest, TheSettingShowsTheFrameStatisticsFromTheStart) {
    prepare_save(kMidGame);
    line(4, "key f3");
    line(4, "screenshot " + path("f3.png"));
    run(4.5);
    // The same moment of the same run, with the corner asked for on the command line.
    script_.str("");
    line(4, "screenshot " + path("setting.png"));
    std::ofstream(path("script.txt"), std::ios::trunc) << script_.str();
    ASSERT_EQ(skr::testing_support::run_binary({"--headless", "--data-dir", dir_.string(),
                                                "--assets", SKORRATH_ASSET_DIR, "--seed", "3",
                                                "--script", path("script.txt"), "--run-for", "4.5",
                                                "--setting", "stats_overlay=on"}),
              0);
    const std::string with_f3 = skr::testing_support::read_file(path("f3.png"));
    ASSERT_FALSE(with_f3.empty());
    EXPECT_EQ(with_f3, skr::testing_support::read_file(path("setting.png")));
}

// The ring of the key focus, as the dump shows it: null when there is none.
const nlohmann::json* focus_ring(const nlohmann::json& dump) {
    return node_named(dump["scene"], "focus_ring");
}

TEST_F(DesktopInputTest, TheFocusHidesWhileThePointerIsUsedAndShowsAgainAtTheNextKey) {
    prepare_save(kMidGame);
    line(4, "key space");  // a key that moves no focus shows none
    dump_at(4.05, "space.json");
    line(4.1, "key tab");  // shows the focus where it is: on the monster
    dump_at(4.15, "shown.json");
    line(4.2, "key tab");
    line(4.2, "key tab");
    dump_at(4.25, "moved.json");
    line(4.3, "move 100 100");
    dump_at(4.35, "mouse.json");
    line(4.4, "key right");  // shows it again, where it was
    dump_at(4.45, "back.json");
    line(4.5, "tap 320 900");  // a finger on the panel hides it too
    line(4.6, "key space");    // with no focus shown, Space is the monster's tap as ever
    dump_at(4.65, "attacked.json");
    run(5);

    const nlohmann::json space = dump("space.json");
    EXPECT_FALSE(focus_ring(space));
    EXPECT_FALSE(flags_of(space)["awaiting_first_tap"]);
    const nlohmann::json shown = dump("shown.json");
    ASSERT_TRUE(focus_ring(shown));
    EXPECT_TRUE((*focus_ring(shown))["visible"]);
    const nlohmann::json moved = dump("moved.json");
    ASSERT_TRUE(focus_ring(moved));
    EXPECT_NE((*focus_ring(moved))["position"], (*focus_ring(shown))["position"]);
    const nlohmann::json mouse = dump("mouse.json");
    EXPECT_FALSE((*focus_ring(mouse))["visible"]);
    const nlohmann::json back = dump("back.json");
    EXPECT_TRUE((*focus_ring(back))["visible"]);
    EXPECT_EQ((*focus_ring(back))["position"], (*focus_ring(moved))["position"]);
    const nlohmann::json attacked = dump("attacked.json");
    EXPECT_FALSE((*focus_ring(attacked))["visible"]);
    EXPECT_TRUE(attacked.dump().find("punch") != std::string::npos ||
                scene_shows(attacked, "miss_label"))
        << "Space tapped the monster";
}

TEST_F(DesktopInputTest, ThePopupTakesTheFocusAndTheBackKeyKeepsItsRule) {
    prepare_save(kMidGame);
    line(4, "key tab");
    line(4, "key tab");  // on the map button's row, away from the monster
    dump_at(4.05, "main.json");
    line(4.1, "key back");
    dump_at(4.15, "dialog.json");
    line(4.2, "key back");  // ignored while the dialog is up
    dump_at(4.25, "still.json");
    line(4.3, "key tab");  // to the dialog's close button
    line(4.3, "key enter");
    dump_at(4.4, "closed.json");
    run(4.5);

    const nlohmann::json main = dump("main.json");
    ASSERT_TRUE(focus_ring(main));
    const nlohmann::json dialog = dump("dialog.json");
    ASSERT_TRUE(flags_of(dialog)["quit_dialog_open"]);
    const nlohmann::json& ring = *focus_ring(dialog);
    EXPECT_TRUE(ring["visible"]);
    EXPECT_NE(ring["position"], (*focus_ring(main))["position"]);
    const nlohmann::json still = dump("still.json");
    EXPECT_TRUE(flags_of(still)["quit_dialog_open"]);
    EXPECT_EQ((*focus_ring(still))["position"], ring["position"]);
    const nlohmann::json closed = dump("closed.json");
    EXPECT_FALSE(flags_of(closed)["quit_dialog_open"]);
    EXPECT_EQ((*focus_ring(closed))["position"], (*focus_ring(main))["position"])
        << "closing the dialog gives the focus back";
}

}  // namespace
}  // namespace playthrough
