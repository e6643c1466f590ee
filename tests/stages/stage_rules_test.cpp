// Stage ids, how far the map lets the player travel, and what each stage looks and sounds like.

#include "game/scene/map/stage_rules.h"

#include <gtest/gtest.h>

namespace skr {
namespace {

// The accepted ids take in the corners 11, 15, 71 and 75.
TEST(StageIdTest, OnlyWorldsOneToSevenWithAreasOneToFiveAreStages) {
    for (int id : {11, 15, 21, 45, 71, 75}) EXPECT_TRUE(is_stage_id(id)) << id;
    // Each id fails on one digit rule: 10 and 20 have area 0, 16, 19 and 76 an area past 5, 80 and
    // 81 a world past 7, and 5 has no world digit. With its sign dropped, -11 would pass as 11.
    for (int id : {0, 10, 16, 19, 20, 76, 80, 81, 5, -11}) EXPECT_FALSE(is_stage_id(id)) << id;
}

TEST(StageIdTest, SuccessorStaysInTheWorldUntilItsLastArea) {
    const struct {
        // An id is world * 10 + area, so plain addition works only inside a world: 14 gives 15,
        // but 15 has to jump to 21 and skip the non-stages 16 to 20. No case asks what follows 75.
        int stage, next;
    } cases[] = {{11, 12}, {14, 15}, {15, 21}, {23, 24}, {45, 51}, {65, 71}, {74, 75}};
    for (const auto& c : cases) EXPECT_EQ(stage_successor(c.stage), c.next) << c.stage;
}

struct ReachCase {
    int record;
    int last_selectable;  // every stage up to it is selectable, every later one is not
};

class ReachableStageTest : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ReachableStageTest, StagesUpToOnePastTheRecordAreSelectable) {
    const ReachCase c = GetParam();
    for (int world = 1; world <= 7; ++world) {
        for (int area = 1; area <= 5; ++area) {
            const int id = world * 10 + area;
            // Ids sort in playing order because the world is the tens digit, so one comparison
            // covers all 35 stages: with record 15 the limit is 21, which leaves 11 to 15 and 21
            // open and 22 shut.
            EXPECT_EQ(stage_selectable(id, c.record), id <= c.last_selectable)
                << "stage " << id << " with record " << c.record;
        }
    }
}

// 15 and 45 open the first stage of the next world. 75 has nothing after it, so its limit is 75
// itself.
INSTANTIATE_TEST_SUITE_P(Records, ReachableStageTest,
                         ::testing::Values(ReachCase{11, 12}, ReachCase{14, 15}, ReachCase{15, 21},
                                           ReachCase{45, 51}, ReachCase{73, 74}, ReachCase{74, 75},
                                           ReachCase{75, 75}));

// The music depends on the world alone, while 75 has a background of its own: 74 and 75 share
// bgm7.ogg but not the picture.
TEST(StageLooksTest, MusicAndBackgroundFollowTheWorld) {
    const struct {
        int stage;
        const char* music;
        const char* background;
    } cases[] = {{11, "bgm1.ogg", "world01.png"},
                 {15, "bgm1.ogg", "world01.png"},
                 {21, "bgm2.ogg", "world02.png"},
                 {74, "bgm7.ogg", "world07.png"},
                 {75, "bgm7.ogg", "world07_02.png"}};
    for (const auto& c : cases) {
        EXPECT_EQ(world_music_file(c.stage), c.music) << c.stage;
        EXPECT_EQ(stage_background_picture(c.stage), c.background) << c.stage;
    }
}

TEST(MapLooksTest, WorldStripIsAPlaceholderUntilThePreviousWorldIsFinished) {
    // World 1 has no world before it, so it shows its own strip even when the flag is false.
    EXPECT_EQ(world_strip_picture(1, false), "s_world01.png");
    EXPECT_EQ(world_strip_picture(2, false), "s_world_u.png");
    EXPECT_EQ(world_strip_picture(2, true), "s_world02.png");
    EXPECT_EQ(world_strip_picture(7, true), "s_world07.png");
}

TEST(MapLooksTest, BridgesLeadOutOfBeatenStagesAndNeverJoinWorlds) {
    const struct {
        int world, record, bridges;
    } cases[] = {{1, 11, 1}, {2, 11, 0}, {1, 14, 4}, {1, 15, 4}, {2, 15, 0}, {2, 23, 3},
                 {1, 23, 4}, {3, 23, 0}, {7, 74, 4}, {7, 75, 4}, {6, 75, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(bridges_in_row(c.world, c.record), c.bridges)
            << "world " << c.world << " record " << c.record;
    }
}

TEST(MapLooksTest, FinalButtonOpensUpOnlyWhenTheStageBeforeItIsBeaten) {
    EXPECT_EQ(final_button_look(11), FinalButtonLook::locked);
    EXPECT_EQ(final_button_look(73), FinalButtonLook::locked);
    EXPECT_EQ(final_button_look(74), FinalButtonLook::ordinary);
    EXPECT_EQ(final_button_look(75), FinalButtonLook::cleared);
}

}  // namespace
}  // namespace skr
