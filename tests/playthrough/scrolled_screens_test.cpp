// Journeys that need a drag: the shop's lower offers, reached by scrolling its list and bought
// through their receipts, and the world map's last world, where the cleared final stage replays
// the ending.

#include <string>

#include "game/tables/value_return.h"
#include "playthrough/playthrough_run.h"

namespace playthrough {
namespace {

// Frame pixels of the default 640 x 1136 frame.
constexpr int kShopTab[] = {550, 1096};
constexpr int kAmuletButton[] = {44, 60};
constexpr int kMapButton[] = {44, 682};
constexpr int kReceiptOk[] = {320, 787};
// The shop list scrolled up by 200: the gold pack's button; scrolled to its end: the stat reset's.
constexpr int kGoldOfferScrolled[] = {506, 860};
constexpr int kStatResetAtEnd[] = {506, 984};
constexpr int kAmuletBoxButton[] = {320, 961};
// Unscrolled: the scroll bundle's button in the shop, stage 1-2 on the map.
constexpr int kScrollOfferAtTop[] = {506, 856};
constexpr int kStage12OnMap[] = {194, 335};
// The world map's list scrolled to its end: stage 7-5.
constexpr int kFinalStageAtEnd[] = {572, 1027};

const nlohmann::json& player_of(const nlohmann::json& dump) { return dump["flags"]["player"]; }

std::string text_of(const nlohmann::json& dump, const std::string& name) {
    const nlohmann::json* node = node_named(dump["scene"], name);
    return node ? node->value("text", "") : "(no " + name + ")";
}

class ScrolledScreensTest : public PlaythroughTest {
  protected:
    // Presses at (x, from_y), slides straight up or down to to_y in steps, lifts.
    void drag(double at, int x, int from_y, int to_y) {
        const int steps = 5;
        line(at, "down " + std::to_string(x) + " " + std::to_string(from_y));
        for (int i = 1; i <= steps; ++i) {
            const int y = from_y + (to_y - from_y) * i / steps;
            line(at + 0.05 * i, "move " + std::to_string(x) + " " + std::to_string(y));
        }
        line(at + 0.05 * steps + 0.05, "up");
    }
};

TEST_F(ScrolledScreensTest, LowerShopOffersAreBoughtThroughTheirReceiptsOnlyWhenOkIsPressed) {
    prepare_save(kTutorialDone +
                 ",('player_level','int',30),('player_stage','int',74),"
                 "('player_stage_record','int',74),('player_garbage','int',1000),"
                 "('s_player_cola','text','1000'),('player_str','int',5),('player_int','int',3),"
                 "('player_dex','int',2)");
    tap(4, kShopTab[0], kShopTab[1]);
    drag(5, 320, 1000, 800);
    dump_at(6, "scrolled.json");
    tap(6.5, kGoldOfferScrolled[0], kGoldOfferScrolled[1]);
    dump_at(7, "gold_receipt.json");
    tap(7.5, kReceiptOk[0], kReceiptOk[1]);
    dump_at(8, "gold_bought.json");
    drag(9, 320, 1000, 800);  // past the end: the list stops at its last row
    tap(10.5, kStatResetAtEnd[0], kStatResetAtEnd[1]);
    dump_at(11, "reset_receipt.json");
    tap(11.5, kReceiptOk[0], kReceiptOk[1]);
    dump_at(12, "reset_bought.json");
    // The amulet box from the amulet screen: its counter follows the purchase, made by OK.
    tap(13, kAmuletButton[0], kAmuletButton[1]);
    dump_at(13.5, "amulets.json");
    tap(14, kAmuletBoxButton[0], kAmuletBoxButton[1]);
    dump_at(15, "box_receipt.json");
    tap(15.5, kReceiptOk[0], kReceiptOk[1]);
    dump_at(16, "box_bought.json");
    run(17);

    const nlohmann::json scrolled = dump("scrolled.json");
    const nlohmann::json* list = node_named(scrolled["scene"], "tab_scroll_view");
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ((*list)["offset"].get<float>(), 200.0f) << "the drag scrolls the shop";

    // Gold pack: nothing changes while the receipt shows; OK pays and delivers.
    const nlohmann::json gold_receipt = dump("gold_receipt.json");
    EXPECT_EQ(gold_receipt["flags"]["pending_purchase"], 3);
    EXPECT_EQ(player_of(gold_receipt)["crystals"], 1000);
    EXPECT_EQ(player_of(gold_receipt)["gold"], 1000u);
    const nlohmann::json gold_bought = dump("gold_bought.json");
    EXPECT_EQ(gold_bought["flags"]["pending_purchase"], 0);
    EXPECT_EQ(player_of(gold_bought)["crystals"], 900);
    EXPECT_EQ(player_of(gold_bought)["gold"].get<uint64_t>(),
              1000u + skr::ValueReturn::return_store_gold(74));

    // Stat reset at level 30 costs 5 * 30 + 100 and hands the ten spent points back.
    const nlohmann::json reset_receipt = dump("reset_receipt.json");
    EXPECT_EQ(reset_receipt["flags"]["pending_purchase"], 5);
    EXPECT_EQ(player_of(reset_receipt)["player_str"], 5);
    const nlohmann::json reset_bought = dump("reset_bought.json");
    EXPECT_EQ(player_of(reset_bought)["crystals"], 650);
    EXPECT_EQ(player_of(reset_bought)["stat_points"], 10);
    for (const char* stat : {"player_str", "player_int", "player_dex"}) {
        EXPECT_EQ(player_of(reset_bought)[stat], 0) << stat;
    }
    const nlohmann::json* reset_button = node_named(reset_bought["scene"], "stat_reset_offer");
    ASSERT_NE(reset_button, nullptr);
    EXPECT_FALSE((*reset_button)["enabled"]) << "nothing left to reset";

    EXPECT_EQ(text_of(dump("amulets.json"), "amulet_owned_counter"), "0/50");
    const nlohmann::json box_receipt = dump("box_receipt.json");
    EXPECT_EQ(box_receipt["flags"]["pending_purchase"], 4);
    EXPECT_EQ(text_of(box_receipt, "amulet_owned_counter"), "0/50") << "bought only by OK";
    const nlohmann::json box_bought = dump("box_bought.json");
    EXPECT_TRUE(scene_shows(box_bought, "amulet_screen"));
    EXPECT_EQ(text_of(box_bought, "amulet_owned_counter"), "1/50");
    EXPECT_EQ(player_of(box_bought)["crystals"], 550);

    SaveFile saved = save();
    EXPECT_EQ(saved.value("player_garbage"), "550");
    EXPECT_EQ(saved.value("s_player_cola"),
              std::to_string(1000u + skr::ValueReturn::return_store_gold(74)));
    EXPECT_EQ(saved.value("stage_7_4_store_gold_purchase_count"), "1");
    EXPECT_EQ(saved.value("player_extra_stat"), "10");
    EXPECT_EQ(saved.value("player_str"), "0");
}

TEST_F(ScrolledScreensTest, TheClearedFinalStageChosenOnTheMapReplaysTheEndingAndReturnsToOneOne) {
    prepare_save(kTutorialDone +
                 ",('player_level','int',60),('player_stage','int',74),"
                 "('player_stage_record','int',75),('stage_75_boss_clear','int',1)");
    tap(4, kShopTab[0], kShopTab[1]);
    tap(5, kMapButton[0], kMapButton[1]);
    drag(6, 320, 1100, 200);
    drag(7, 320, 1100, 200);  // past the end: the list stops at the last world
    dump_at(8, "map_end.json");
    tap(8.5, kFinalStageAtEnd[0], kFinalStageAtEnd[1]);
    dump_at(30, "ending.json");
    dump_at(70, "after.json");
    run(71);

    const nlohmann::json map_end = dump("map_end.json");
    ASSERT_TRUE(scene_shows(map_end, "world_map"));
    const nlohmann::json* list = node_named(map_end["scene"], "map_stage_list");
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ((*list)["offset"].get<float>(),
                    (*list)["inner_size"][1].get<float>() - (*list)["size"][1].get<float>());

    const nlohmann::json ending = dump("ending.json");
    EXPECT_FALSE(scene_shows(ending, "world_map"));
    EXPECT_TRUE(scene_shows(ending, "ending_backdrop"));
    EXPECT_EQ(player_of(ending)["stage"], 75);
    EXPECT_FALSE(ending["flags"]["input_enabled"]) << "the ending takes no input";

    const nlohmann::json after = dump("after.json");
    EXPECT_FALSE(scene_shows(after, "ending_backdrop"));
    EXPECT_EQ(player_of(after)["stage"], 11);
    EXPECT_EQ(player_of(after)["stage_record"], 75);
    EXPECT_TRUE(after["flags"]["input_enabled"]);
    EXPECT_FALSE(after["flags"]["popup_open"]);
    EXPECT_TRUE(after["flags"]["shop_tab_open"]);
    EXPECT_TRUE(scene_shows(after, "tab_scroll_view")) << "the open tab comes back";
    const nlohmann::json* stats_tab = node_named(after["scene"], "stats_tab_button");
    ASSERT_NE(stats_tab, nullptr);
    EXPECT_TRUE((*stats_tab)["enabled"]);
    EXPECT_EQ(save().value("player_stage"), "11");
}

// A drag that starts on a button is a scroll: lifting the finger must not buy or travel.
TEST_F(ScrolledScreensTest, ADragStartingOnAButtonScrollsWithoutPressingIt) {
    prepare_save(kTutorialDone +
                 ",('player_level','int',30),('player_stage','int',23),"
                 "('player_stage_record','int',74),('player_garbage','int',1000)");
    tap(4, kShopTab[0], kShopTab[1]);
    drag(5, kScrollOfferAtTop[0], kScrollOfferAtTop[1], kScrollOfferAtTop[1] - 130);
    dump_at(6, "shop.json");
    tap(7, kMapButton[0], kMapButton[1]);
    drag(8, kStage12OnMap[0], kStage12OnMap[1], kStage12OnMap[1] - 130);
    dump_at(9, "map.json");
    run(10);

    const nlohmann::json shop = dump("shop.json");
    const nlohmann::json* list = node_named(shop["scene"], "tab_scroll_view");
    ASSERT_NE(list, nullptr);
    EXPECT_GT((*list)["offset"].get<float>(), 0.0f);
    EXPECT_EQ(shop["flags"]["pending_purchase"], 0);
    EXPECT_FALSE(shop["flags"]["popup_open"]) << "no receipt";

    const nlohmann::json map = dump("map.json");
    const nlohmann::json* stages = node_named(map["scene"], "map_stage_list");
    ASSERT_NE(stages, nullptr);
    EXPECT_GT((*stages)["offset"].get<float>(), 0.0f);
    EXPECT_TRUE(scene_shows(map, "world_map"));
    EXPECT_EQ(player_of(map)["stage"], 23);
}

}  // namespace
}  // namespace playthrough
