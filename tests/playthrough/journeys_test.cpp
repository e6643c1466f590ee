// Whole journeys through the game binary, as a player makes them: a fresh game through the
// tutorial to the first boss and its chest, a tutorial step the player cannot pay for yet, and a
// death with and without the video offer.

#include <string>

#include "playthrough/playthrough_run.h"

namespace playthrough {
namespace {

// Frame pixels of the default 640 x 1136 frame.
constexpr int kStatsTab[] = {83, 1096};
constexpr int kEquipmentTab[] = {239, 1096};
constexpr int kStrPlus[] = {553, 849};
constexpr int kWeaponUpgrade[] = {496, 829};
constexpr int kShieldUpgrade[] = {496, 967};
constexpr int kFireUpgrade[] = {122, 997};
constexpr int kMapButton[] = {44, 682};
constexpr int kStage12OnMap[] = {194, 335};
constexpr int kShareButton[] = {211, 725};
constexpr int kNoticeOk[] = {320, 787};
constexpr int kWatchVideo[] = {429, 957};

const nlohmann::json& player_of(const nlohmann::json& dump) { return dump["flags"]["player"]; }

TEST_F(PlaythroughTest, FreshGameThroughTheTutorialToTheFirstBossAndItsChest) {
    tap_monster(4, 30);
    dump_at(30.4, "level2.json");
    tap(30.5, kStrPlus[0], kStrPlus[1]);
    tap_monster(31.5, 60);
    dump_at(60.2, "equipment.json");
    tap(60.5, kWeaponUpgrade[0], kWeaponUpgrade[1]);
    tap_monster(61.5, 100);
    dump_at(100.2, "spells.json");
    tap(100.5, kFireUpgrade[0], kFireUpgrade[1]);
    tap_monster(101.5, 300);
    dump_at(300.2, "level_up.json");
    // Spend what the levels brought: every stat point on STR, the gold on weapon and shield.
    tap(300.5, kStatsTab[0], kStatsTab[1]);
    for (int i = 0; i < 7; ++i) tap(301 + 0.3 * i, kStrPlus[0], kStrPlus[1]);
    tap(303.5, kEquipmentTab[0], kEquipmentTab[1]);
    for (int i = 0; i < 8; ++i) tap(304 + 0.3 * i, kWeaponUpgrade[0], kWeaponUpgrade[1]);
    for (int i = 0; i < 4; ++i) tap(306.4 + 0.3 * i, kShieldUpgrade[0], kShieldUpgrade[1]);
    tap(308, kMapButton[0], kMapButton[1]);
    dump_at(309, "map.json");
    tap(310, kStage12OnMap[0], kStage12OnMap[1]);
    dump_at(311, "boss.json");
    tap_monster(312, 400);
    dump_at(400.1, "share.json");
    line(400.2, "share-result 1");
    tap(400.5, kShareButton[0], kShareButton[1]);
    dump_at(402, "notice.json");
    tap(403, kNoticeOk[0], kNoticeOk[1]);
    dump_at(404, "chest.json");
    run(405);

    // Level 2: only the stats tab, darkened above it, with the pointer at the plus button.
    const nlohmann::json level2 = dump("level2.json");
    EXPECT_EQ(player_of(level2)["player_level"], 2);
    EXPECT_TRUE(scene_shows(level2, "tutorial_stats_arrow"));
    EXPECT_TRUE(scene_shows(level2, "stats_tab_button"));
    EXPECT_FALSE(scene_shows(level2, "equipment_tab_button"));
    EXPECT_FALSE(level2["flags"]["input_enabled"]);

    const nlohmann::json equipment = dump("equipment.json");
    EXPECT_FALSE(scene_shows(equipment, "tutorial_stats_arrow"));
    EXPECT_TRUE(scene_shows(equipment, "tutorial_equipment_arrow"));
    EXPECT_EQ(player_of(equipment)["player_str"], 1);

    const nlohmann::json spells = dump("spells.json");
    EXPECT_FALSE(scene_shows(spells, "tutorial_equipment_arrow"));
    EXPECT_TRUE(scene_shows(spells, "tutorial_spells_arrow"));
    EXPECT_EQ(player_of(spells)["weapon_level"], 1);

    // Past the tutorial: the map button is out, the shop and amulets wait for the stage-12 boss.
    const nlohmann::json level_up = dump("level_up.json");
    EXPECT_GE(player_of(level_up)["player_level"], 4);
    EXPECT_EQ(player_of(level_up)["magic_type"], 1) << "the first spell bought is cast";
    EXPECT_TRUE(level_up["flags"]["input_enabled"]);
    EXPECT_TRUE(scene_shows(level_up, "map_button"));
    EXPECT_FALSE(scene_shows(level_up, "shop_tab_button"));
    EXPECT_FALSE(scene_shows(level_up, "amulet_button"));

    EXPECT_TRUE(scene_shows(dump("map.json"), "world_map"));
    const nlohmann::json boss = dump("boss.json");
    EXPECT_FALSE(scene_shows(boss, "world_map"));
    EXPECT_EQ(player_of(boss)["stage"], 12);
    EXPECT_EQ(boss["flags"]["monster"]["monster_kind"], 0);

    // The share pays the boss's gold through the notice; its OK brings the boss chest.
    const nlohmann::json share = dump("share.json");
    ASSERT_TRUE(scene_shows(share, "share_menu")) << "the stage-12 boss should have fallen";
    const uint64_t boss_gold = share["flags"]["monster"]["monster_gold"];
    const uint64_t gold_before = player_of(share)["gold"];
    EXPECT_TRUE(scene_shows(dump("notice.json"), "reward_notice"));
    const nlohmann::json chest = dump("chest.json");
    EXPECT_FALSE(scene_shows(chest, "reward_notice"));
    EXPECT_EQ(chest["flags"]["monster"]["monster_kind"], 11);
    EXPECT_EQ(player_of(chest)["gold"].get<uint64_t>(), gold_before + boss_gold);

    SaveFile saved = save();
    EXPECT_EQ(saved.value("t1_defeat_monster_count"), "3");
    EXPECT_EQ(saved.value("t3_defeat_monster_count"), "2");
    EXPECT_EQ(saved.value("tuto_step_3"), "1");
    EXPECT_EQ(saved.value("tuto_step_4"), "1");
    EXPECT_EQ(saved.value("shown_t5_text"), "1");
    EXPECT_EQ(saved.value("player_stage"), "12");
    EXPECT_EQ(saved.value("player_stage_record"), "12");
    EXPECT_EQ(saved.value("stage_12_boss_clear"), "1");
    EXPECT_EQ(saved.value("s_player_cola"), std::to_string(gold_before + boss_gold));
}

// A level-2 player whose gold does not cover the step's cheapest level: the pointer would freeze
// the battle that earns that gold, so the tab opens without it and the monster can be fought.
TEST_F(PlaythroughTest, TutorialStepWaitsForGoldInsteadOfFreezingTheBattle) {
    const struct {
        const char* step_rows;
        const char* tab_button;
        const char* arrow;
    } cases[] = {
        {"('t4_defeat_monster_count','int',0)", "equipment_tab_button", "tutorial_equipment_arrow"},
        {"('t4_defeat_monster_count','int',2),('tuto_step_3','bool',1)", "spell_tab_button",
         "tutorial_spells_arrow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrow);
        SetUp();
        script_.str("");
        prepare_save(
            std::string("('player_level','int',2),('t1_defeat_monster_count','int',3),"
                        "('t3_defeat_monster_count','int',2),('s_player_cola','text','3'),") +
            c.step_rows);
        dump_at(4.5, "start.json");
        tap_monster(5, 8);
        dump_at(8.2, "fought.json");
        run(9);

        const nlohmann::json start = dump("start.json");
        EXPECT_TRUE(scene_shows(start, c.tab_button));
        EXPECT_FALSE(scene_shows(start, c.arrow));
        EXPECT_TRUE(start["flags"]["input_enabled"]);
        EXPECT_FALSE(start["flags"]["tutorial_hint_shown"]);
        const nlohmann::json fought = dump("fought.json");
        EXPECT_GT(player_of(fought)["gold"].get<uint64_t>(), 3u) << "kills paid gold";
    }
}

TEST_F(PlaythroughTest, SpellPointerComesOnceTheGoldIsThereAndItsPurchaseEndsTheTutorial) {
    prepare_save(
        "('player_level','int',2),('t1_defeat_monster_count','int',3),"
        "('t3_defeat_monster_count','int',2),('t4_defeat_monster_count','int',2),"
        "('tuto_step_3','bool',1),('player_level_weapon','int',3),('s_player_cola','text','3')");
    tap_monster(4, 30);
    dump_at(30, "pointer.json");
    tap(31, kFireUpgrade[0], kFireUpgrade[1]);
    dump_at(32, "bought.json");
    run(33);

    const nlohmann::json pointer = dump("pointer.json");
    EXPECT_TRUE(scene_shows(pointer, "tutorial_spells_arrow"));
    EXPECT_FALSE(pointer["flags"]["input_enabled"]);
    const nlohmann::json bought = dump("bought.json");
    EXPECT_FALSE(scene_shows(bought, "tutorial_spells_arrow"));
    EXPECT_TRUE(bought["flags"]["input_enabled"]);
    EXPECT_EQ(player_of(bought)["fire_level"], 1);
    EXPECT_EQ(save().value("tuto_step_4"), "1");
}

// A hero far too weak for stage 33 dies within seconds; the revive comes from the countdown or,
// when a video is ready and watched, at once.
TEST_F(PlaythroughTest, DeathAndReviveWithAndWithoutTheVideo) {
    const struct {
        const char* adcolony;
        bool watch;
    } cases[] = {{"no", false}, {"yes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adcolony);
        SetUp();
        script_.str("");
        prepare_save(
            "('shown_t5_text','bool',1),('shown_t6_text','bool',1),('shown_t7_text','bool',1),"
            "('shown_t8_text','bool',1),('tuto_step_3','bool',1),('tuto_step_4','bool',1),"
            "('t1_defeat_monster_count','int',10),('t3_defeat_monster_count','int',10),"
            "('t4_defeat_monster_count','int',10),('player_level','int',5),"
            "('player_stage','int',33),('player_stage_record','int',34),"
            "('stage_12_boss_clear','int',1),('stage_15_boss_clear','int',1),"
            "('stage_25_boss_clear','int',1),('stage_33_boss_clear','int',1)");
        line(1, std::string("video-ready adcolony ") + c.adcolony);
        line(1, "video-ready unity no");
        tap_monster(4, 21.5);
        dump_at(21.6, "dead.json");
        if (c.watch) tap(22, kWatchVideo[0], kWatchVideo[1]);
        dump_at(40, "revived.json");
        run(41);

        const nlohmann::json dead = dump("dead.json");
        EXPECT_TRUE(dead["flags"]["player_down"]);
        EXPECT_TRUE(scene_shows(dead, "death_screen"));
        EXPECT_EQ(dead.dump().find("Watch Video") != std::string::npos, c.watch)
            << "the video offer shows exactly when a video is ready";

        const nlohmann::json revived = dump("revived.json");
        EXPECT_FALSE(revived["flags"]["player_down"]);
        EXPECT_FALSE(scene_shows(revived, "death_screen"));
        EXPECT_TRUE(revived["flags"]["input_enabled"]);
        EXPECT_EQ(player_of(revived)["player_hp"], player_of(revived)["player_max_hp"]);
        EXPECT_EQ(player_of(revived)["stage"], 33);
        EXPECT_EQ(revived.dump().find("adcolony_show") != std::string::npos, c.watch);
        EXPECT_EQ(save().value("player_stage"), "33");
    }
}

}  // namespace
}  // namespace playthrough
