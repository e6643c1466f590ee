// A monster's life on screen: how it is dressed, what its death does, what a kill pays.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/label.h"
#include "engine/ui/image_button.h"
#include "fight/fight_fixture.h"
#include "game/format/gold_format.h"
#include "game/state/monster_record.h"
#include "game/tables/value_return.h"

namespace skr::testing {
namespace {

// The same boss is run at two frame heights: its name and title must not change, while the 960
// high frame expects a different picture file from the 1136 one.
struct BossLabelCase {
    int frame_height;
    int stage;
    const char* name;
    const char* title;
    const char* picture;
};

class BossLabelTest : public ::testing::TestWithParam<BossLabelCase> {};

TEST_P(BossLabelTest, BossShowsItsNameAndTitle) {
    const BossLabelCase& c = GetParam();
    FightFixture f({.frame_width = 640, .frame_height = c.frame_height});
    f.store.set_int("player_stage", c.stage);
    f.start_fight();
    HelloWorld& s = f.scene();
    ASSERT_EQ(s.monster.monster_kind, kMonsterKindBoss);
    EXPECT_EQ(s.monster_nodes.monster_name_label->text(), c.name);
    EXPECT_TRUE(s.monster_nodes.monster_name_label->visible());
    EXPECT_EQ(s.monster_nodes.monster_title_label->text(), c.title);
    EXPECT_EQ(f.monster_sprite().picture_file(), c.picture);
    EXPECT_EQ(f.monster_sprite().opacity(), 255);
    // The idle sway must already be running by the time start_fight returns, 0.3 s after the game
    // starts.
    EXPECT_TRUE(f.monster_sprite().is_action_running(kMonsterIdleActionTag));
}

INSTANTIATE_TEST_SUITE_P(
    Stages, BossLabelTest,
    ::testing::Values(BossLabelCase{1136, 12, "Queen Fly", "1-2 Guardian", "b1_2.png"},
                      BossLabelCase{960, 12, "Queen Fly", "1-2 Guardian", "b1_2s.png"}));

TEST(MonsterSpawnTest, FinalBossIsTitledAndOrdinaryMonstersCarryNoLabels) {
    FightFixture boss;
    boss.store.set_int("player_stage", 75);
    boss.start_fight();
    EXPECT_EQ(boss.scene().monster_nodes.monster_title_label->text(), "Final Boss");

    // A second game with no stage stored, so it starts on the default one. The assert on the kind
    // guards the label checks, which would mean nothing for a boss.
    FightFixture plain;
    plain.start_fight();
    ASSERT_NE(plain.scene().monster.monster_kind, kMonsterKindBoss);
    EXPECT_FALSE(plain.scene().monster_nodes.monster_name_label->visible());
    EXPECT_FALSE(plain.scene().monster_nodes.monster_title_label->visible());
}

TEST(MonsterSpawnTest, MonsterIsInvisibleAndHarmlessUntilItHasAppeared) {
    FightFixture f;
    // Uses start_game rather than start_fight, which would step past the appearance that is being
    // tested.
    f.start_game();
    HelloWorld& s = f.scene();
    EXPECT_EQ(f.monster_sprite().opacity(), 0);
    EXPECT_FALSE(s.flags.monster_attack_able);
    EXPECT_TRUE(s.flags.awaiting_first_tap);
    const int hp = s.monster.monster_hp;
    f.tap(f.monster_middle());
    EXPECT_EQ(s.monster.monster_hp, hp) << "a tap during the appearance attacks nothing";
    f.step(0.3);
    EXPECT_TRUE(s.flags.monster_attack_able);
    const eng::Sprite& bar = *s.monster_nodes.monster_hp_bar;
    // The bar sits 24 units above the picture's top edge, worked out as the sprite's position plus
    // its height. In x it is placed 100 units left of the middle of the 640 wide design.
    EXPECT_FLOAT_EQ(bar.position().y, f.monster_sprite().position().y +
                                          f.monster_sprite().content_size().height + 24);
    EXPECT_FLOAT_EQ(bar.position().x, 320.0f - 100.0f);
}

class KillTest : public ::testing::Test {
  protected:
    // Evasion and dexterity are set after start_fight because they belong to the monster and hero
    // now in play. With both at 0 the one tap in a test is certain to hit and is not critical, so
    // its outcome does not hang on a roll.
    void SetUp() override {
        f.start_fight();
        f.scene().monster.monster_evasion = 0.0f;
        f.scene().player.player_dex = 0;
    }
    FightFixture f;
};

TEST_F(KillTest, OrdinaryKillPaysExperienceAtOnceAndGoldWhenTheCoinLands) {
    HelloWorld& s = f.scene();
    // The rewards are copied before the tap, because the next monster overwrites this record while
    // the test is still running.
    const int exp = s.monster.monster_exp;
    const uint64_t gold = s.monster.monster_gold;
    ASSERT_GT(gold, 0u);
    const std::string death = s.monster.monster_sound_prefix + "_death.ogg";
    f.wound_monster();
    f.tap(f.monster_middle());

    // No time has been stepped since the tap, so these checks cover what the killing touch does
    // within its own call.
    EXPECT_FALSE(s.flags.monster_attack_able);
    EXPECT_TRUE(s.flags.awaiting_first_tap);
    EXPECT_EQ(f.effects_named(death), 1);
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(f.store.get_int("player_exp", -1), exp) << "written the moment it changes";
    EXPECT_EQ(f.count_named("gold_coin"), 1);
    EXPECT_EQ(s.player.gold, 0u) << "the coin pays only on arrival";

    // Long enough for the coin to land and pay, and too short for its amount label to have gone.
    f.step(0.85);
    EXPECT_EQ(f.count_named("gold_coin"), 0);
    EXPECT_EQ(s.player.gold, gold);
    // Gold is kept as text in the store, unlike the experience, which is read back as an int.
    EXPECT_EQ(f.store.get_string("s_player_cola", ""), std::to_string(gold));
    EXPECT_EQ(s.hero.gold_label->text(), gold_counter_text(gold));
    EXPECT_EQ(f.effects_named("coin.ogg"), 1);
    EXPECT_EQ(f.count_named("coin_amount_label"), 1);
    // The gold row stays centred as a pair.
    const float left = s.hero.gold_label->position().x;
    const float right = s.hero.gold_icon->position().x;
    EXPECT_NEAR((left + right) * 0.5f, 320.0f, 0.01f);

    // Stage 11 never brings a chest: the next monster comes and appears.
    f.step(0.5);
    // By now 1.35 s have passed since the kill, and the new monster must have full health, a full
    // bar and be open to attack.
    EXPECT_NE(s.monster.monster_kind, kMonsterKindChest);
    EXPECT_EQ(s.monster.monster_hp, s.monster.monster_max_hp);
    EXPECT_FLOAT_EQ(s.monster_nodes.monster_hp_fill->scale_x(), 1.0f);
    EXPECT_TRUE(s.flags.monster_attack_able);
    EXPECT_EQ(f.monster_sprite().opacity(), 255);
}

TEST_F(KillTest, LevelUpCarriesTheSurplusAndRefillsTheHero) {
    HelloWorld& s = f.scene();
    const int exp = s.monster.monster_exp;
    const int requirement = s.player.next_level_exp;
    // The kill adds exp, which brings the total to requirement + 5. Level 2 takes the requirement
    // away and the 5 left over must be what is stored.
    s.player.player_exp = requirement - exp + 5;
    // Nearly dead beforehand, so that full health afterwards can come only from the level-up.
    s.player.player_hp = 1;
    // A fresh hero has no point to spend: the stats tab starts with its point row hidden.
    ASSERT_FALSE(s.growth.stats.badge->visible());
    f.wound_monster();
    f.tap(f.monster_middle());

    EXPECT_EQ(s.player.player_level, 2);
    EXPECT_EQ(f.store.get_int("player_level", -1), 2);
    EXPECT_EQ(f.store.get_int("player_extra_stat", -1), 1);
    EXPECT_EQ(f.store.get_int("player_exp", -1), 5);
    // The requirement has moved on to that of level 2, so the old value had to be read before the
    // kill.
    EXPECT_EQ(s.player.next_level_exp,
              static_cast<int>(ValueReturn::return_player_level_up_exp(2)));
    EXPECT_EQ(s.player.player_hp, s.player.player_max_hp);
    EXPECT_FLOAT_EQ(s.hero.player_hp_fill->scale_x(), 1.0f);
    EXPECT_EQ(s.hero.level_label->text(), "LV.2");
    // The stats tab shows the new level and offers the point it brought.
    const StatsPanelNodes& stats = s.growth.stats;
    EXPECT_EQ(stats.level_label->text(), "LV.2");
    EXPECT_EQ(stats.point_label->text(), "01");
    // The casts give the three nodes one pointer type, which the braced list needs.
    for (const eng::Node* shown : {static_cast<const eng::Node*>(stats.point_label),
                                   static_cast<const eng::Node*>(stats.point_caption),
                                   static_cast<const eng::Node*>(stats.badge)}) {
        EXPECT_TRUE(shown->visible()) << shown->name();
    }
    for (const StatRowNodes& row : stats.rows) EXPECT_TRUE(row.plus_button->enabled());
    EXPECT_EQ(f.effects_named("levelup.ogg"), 1);
    ASSERT_EQ(f.count_named("levelup_picture"), 1);
    f.step(4.1);
    EXPECT_EQ(f.count_named("levelup_picture"), 0) << "the picture blinks, fades and goes";
}

TEST_F(KillTest, AtLevelOneHundredTheBarStaysFullAndNothingIsWritten) {
    HelloWorld& s = f.scene();
    s.player.player_level = 100;
    // Experience already equals the requirement, so one more point would count as a level-up if
    // level 100 did not stop it.
    s.player.next_level_exp = 143130;
    s.player.player_exp = 143130;
    f.wound_monster();
    f.tap(f.monster_middle());
    EXPECT_EQ(s.player.player_exp, 143130);
    EXPECT_EQ(s.player.player_level, 100);
    // Asks whether the keys exist at all, so a write of unchanged values would fail too. It relies
    // on starting a fight leaving both keys unwritten.
    EXPECT_FALSE(f.store.has("player_exp"));
    EXPECT_FALSE(f.store.has("player_level"));
    EXPECT_FLOAT_EQ(s.hero.exp_fill->scale_x(), 1.0f);
    EXPECT_EQ(f.effects_named("levelup.ogg"), 0);
}

TEST_F(KillTest, GoldStopsAtTheLargestSignedValue) {
    HelloWorld& s = f.scene();
    // One below the cap, so a coin worth 2 or more would pass it. The sum has to stop at kGoldMax,
    // both in the hero's gold and in the stored text, where the largest signed 64-bit value is
    // spelled out.
    s.player.gold = kGoldMax - 1;
    f.wound_monster();
    f.tap(f.monster_middle());
    f.step(0.85);
    EXPECT_EQ(s.player.gold, kGoldMax);
    EXPECT_EQ(f.store.get_string("s_player_cola", ""), "9223372036854775807");
}

TEST(BossKillTest, BeatenBossIsOnRecordBeforeAnyRewardAndThrowsNoCoin) {
    FightFixture f;
    f.store.set_int("player_stage", 12);
    f.start_fight();
    HelloWorld& s = f.scene();
    ASSERT_EQ(s.monster.monster_kind, kMonsterKindBoss);
    const int exp = s.monster.monster_exp;
    f.wound_monster();
    f.tap(f.monster_middle());
    // Checked straight after the tap with no time stepped, so the clear flag and the stage record
    // must be written by the killing touch itself. The experience key is still missing at this
    // point.
    EXPECT_EQ(f.store.get_int("stage_12_boss_clear", 0), 1);
    EXPECT_EQ(f.store.get_int("player_stage_record", 0), 12);
    EXPECT_EQ(s.player.stage_record, 12);
    EXPECT_FALSE(f.store.has("player_exp")) << "the experience waits for the fade";
    EXPECT_FALSE(s.monster_nodes.monster_name_label->visible());

    // The fade has ended by now and the experience is paid. A boss pays no gold on this path, so
    // the counter stays at 0.
    f.step(0.65);
    EXPECT_EQ(f.store.get_int("player_exp", -1), exp);
    EXPECT_EQ(f.count_named("gold_coin"), 0);
    EXPECT_EQ(s.player.gold, 0u);
}

TEST(ChestDeathTest, OpeningAChestSoundsItsLidNotADeath) {
    FightFixture f;
    f.start_fight();
    HelloWorld& s = f.scene();
    // Taken from the ordinary monster before it is turned into a chest. The sound prefix is left
    // as it was, so a chest wrongly treated as a monster would play exactly this file.
    const std::string death = s.monster.monster_sound_prefix + "_death.ogg";
    // Relabels the monster on screen instead of spawning a chest, which keeps the test to what the
    // killing tap does with the kind.
    s.monster.monster_kind = kMonsterKindChest;
    s.monster.monster_exp = 0;
    s.monster.monster_max_hp = 30;
    s.monster.monster_evasion = 0.0f;
    // Lowers the health to 1 after the maximum is set to 30, so the single tap opens the chest.
    f.wound_monster();
    f.tap(f.monster_middle());
    EXPECT_EQ(f.effects_named("treasure_open.ogg"), 1);
    EXPECT_EQ(f.effects_named(death), 0);
    EXPECT_EQ(f.punches(), 0) << "the killing tap on a chest is silent";
    EXPECT_EQ(f.monster_sprite().picture_file(), "_box2.png");
    EXPECT_EQ(f.count_named("gold_coin"), 0);
}

}  // namespace
}  // namespace skr::testing
