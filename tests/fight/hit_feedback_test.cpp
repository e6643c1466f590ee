// What a blow looks like: a spark where the finger hits the monster, a burst where a monster
// falls and a larger one for a boss. All of it goes away by itself.

#include <gtest/gtest.h>

#include <string>

#include "fight/fight_fixture.h"
#include "game/state/monster_record.h"

namespace skr::testing {
namespace {

// Gives null when nothing matches, so callers assert on the result before using it. A second match
// fails the test without stopping it, and the later child is then returned.
eng::Node* only_child_named(HelloWorld& s, const std::string& name) {
    eng::Node* found = nullptr;
    for (const auto& child : s.children()) {
        if (child->name() != name) continue;
        EXPECT_EQ(found, nullptr) << "more than one " << name;
        found = child.get();
    }
    return found;
}

TEST(HitFeedbackTest, SparkShowsWhereTheFingerHitsAndFades) {
    FightFixture f;
    // Goes into the store before start_fight, because the game takes its starting values from
    // there; the spark needs a tap that hits.
    f.store.set_int("player_dex", 99);
    f.start_fight();
    const eng::Vec2 middle = f.monster_middle();
    // Off the middle on both axes, so that a spark placed at the monster's centre instead of at
    // the finger would fail the checks below.
    const eng::Vec2 finger{middle.x - 40, middle.y + 25};
    f.tap(finger);
    f.step(1.0 / 60);
    eng::Node* spark = only_child_named(f.scene(), "hit_spark");
    ASSERT_NE(spark, nullptr) << "a hit shows no spark";
    EXPECT_FLOAT_EQ(spark->position().x, finger.x);
    EXPECT_FLOAT_EQ(spark->position().y, finger.y);
    f.step(0.5);
    EXPECT_EQ(f.count_named("hit_spark"), 0) << "the spark stays on screen";
}

TEST(HitFeedbackTest, TapOffTheMonsterOrBelowThePanelTopShowsNoSpark) {
    FightFixture f;
    f.store.set_int("player_dex", 99);
    f.start_fight();
    // Level with the monster's middle in x and 20 units under the panel's top edge, so the height
    // alone keeps this tap from being a hit.
    f.tap({f.monster_middle().x, f.scene().main_screen.bottom_panel_top() - 20});
    f.step(1.0 / 60);
    EXPECT_EQ(f.count_named("hit_spark"), 0);
}

struct FallCase {
    const char* what;
    int stage;
    bool boss;
    const char* burst;     // shown where the monster falls
    const char* no_burst;  // never shown for it
};

class FallBurstTest : public ::testing::TestWithParam<FallCase> {};

TEST_P(FallBurstTest, TheFallingMonsterBurstsWhereItStood) {
    const FallCase& c = GetParam();
    FightFixture f;
    f.store.set_int("player_dex", 99);
    f.store.set_int("player_stage", c.stage);
    f.start_fight();
    // The stage decides which kind appears. If it brought the wrong one, the burst names below
    // would be tested against the wrong monster, so the test stops here.
    ASSERT_EQ(f.scene().monster.monster_kind == kMonsterKindBoss, c.boss) << c.what;
    // Read while the monster still stands, since its sprite can change once it has been killed.
    const eng::Vec2 middle = f.monster_middle();
    f.wound_monster();
    f.tap(middle);
    f.step(1.0 / 60);
    eng::Node* burst = only_child_named(f.scene(), c.burst);
    ASSERT_NE(burst, nullptr) << c.what << " falls without a burst";
    EXPECT_FLOAT_EQ(burst->position().x, middle.x);
    // the monster sways a little in height, so its middle does too
    const float sway = f.monster_sprite().content_size().height * 0.03f;
    // Wider than the check on x because the middle was read a frame before the burst: a monster
    // 300 units high gets 9 units of room.
    EXPECT_NEAR(burst->position().y, middle.y, sway);
    EXPECT_EQ(f.count_named(c.no_burst), 0) << c.what;
    f.step(1.0);
    EXPECT_EQ(f.count_named(c.burst), 0) << "the burst stays on screen";
}

// The last argument names the two runs. Such names must be unique and may not hold spaces, so the
// text in what cannot serve.
INSTANTIATE_TEST_SUITE_P(
    Monsters, FallBurstTest,
    ::testing::Values(FallCase{"an ordinary monster", 11, false, "kill_burst", "boss_burst"},
                      FallCase{"a boss", 12, true, "boss_burst", "kill_burst"}),
    [](const auto& info) { return std::string(info.param.boss ? "boss" : "ordinary"); });

TEST(HitFeedbackTest, OpeningAChestIsNoKillBurst) {
    FightFixture f;
    f.store.set_int("player_dex", 99);
    f.start_fight();
    // Calls for the chest directly instead of waiting for one to turn up, then gives it half a
    // second to take the monster's place. The assert on the kind makes sure that the tap below
    // opens a chest, as a plain monster would rightly burst.
    f.scene().treasure_chest.create_chest_box();
    f.step(0.5);
    ASSERT_EQ(f.scene().monster.monster_kind, kMonsterKindChest);
    f.wound_monster();
    f.tap(f.monster_middle());
    f.step(1.0 / 60);
    EXPECT_EQ(f.count_named("kill_burst"), 0);
    EXPECT_EQ(f.count_named("boss_burst"), 0);
}

}  // namespace
}  // namespace skr::testing
