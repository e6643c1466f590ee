// Taps on the monster: the lock, which touches are claimed, the hit and its effects.

#include <gtest/gtest.h>

#include "fight/fight_fixture.h"
#include "game/state/monster_record.h"

namespace skr::testing {
namespace {

class TapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        f.start_fight();
        // Every tap hits and none is critical unless a test says otherwise.
        f.scene().monster.monster_evasion = 0.0f;
        f.scene().player.player_dex = 0;
    }
    // Hands the touch straight to the handler, so a test sees whether it was claimed. Both points
    // are the same, as for a finger that has not moved, and x is the middle of the design.
    bool began_at(float y) { return f.scene().tap_attack.onTouchBegan({{320.0f, y}, {320.0f, y}}); }
    FightFixture f;
};

TEST_F(TapTest, TouchesAreClaimedFromThePanelEdgeUpOnlyOncePerLock) {
    const float edge = f.scene().main_screen.bottom_panel_top();
    EXPECT_FALSE(began_at(edge - 0.5f)) << "a touch on the tabs is never claimed";
    EXPECT_TRUE(began_at(edge)) << "the panel's top edge is play area";
    // The two steps of 0.05 s fall on either side of the 0.08 s lock: at 0.05 s it still holds, at
    // 0.10 s it has lifted. The refused touch between them must not start the lock again, or the
    // last one would be refused too.
    f.step(0.05);
    EXPECT_FALSE(began_at(edge + 100)) << "0.05 s later the lock still holds";
    f.step(0.05);
    EXPECT_TRUE(began_at(edge + 100)) << "past 0.08 s the next touch is a tap again";
}

TEST_F(TapTest, HeldTouchesDuringAutoTapAreCountedButDoNotAttack) {
    HelloWorld& s = f.scene();
    s.flags.tap_accepting = false;
    const int hp = s.monster.monster_hp;
    // The counter is static and carries over from earlier tests, so the check compares against its
    // value here and not against 0.
    const int before = HelloWorld::touchcount;
    EXPECT_TRUE(began_at(600));
    EXPECT_EQ(HelloWorld::touchcount, before + 1);
    EXPECT_EQ(s.monster.monster_hp, hp);
    EXPECT_FALSE(s.flags.tap_locked);
}

TEST_F(TapTest, TouchesDoNotAttackBehindAPopupOrInTheBackground) {
    HelloWorld& s = f.scene();
    const int hp = s.monster.monster_hp;
    s.flags.input_enabled = false;
    EXPECT_TRUE(began_at(600)) << "the finger is still counted";
    // Lets any lock from the first touch lift, so that the second is judged by the background flag
    // alone.
    f.step(0.1);
    s.flags.input_enabled = true;
    HelloWorld::on_background = true;
    EXPECT_TRUE(began_at(600));
    // The flag is static and would outlive this scene, so it is put back before the checks.
    HelloWorld::on_background = false;
    EXPECT_EQ(s.monster.monster_hp, hp);
    EXPECT_FALSE(s.timers.is_scheduled("monster_attack"));
}

TEST_F(TapTest, FirstTapStartsTheMonstersTimerAndAHitLowersItsHealth) {
    HelloWorld& s = f.scene();
    const int max_hp = s.monster.monster_max_hp;
    // A first tap that killed the monster would leave nothing to check about lowered health, so
    // the test stops here if the damage is too high.
    ASSERT_GT(max_hp, s.player.weapon_damage) << "the first monster survives one tap";
    EXPECT_FALSE(s.timers.is_scheduled("monster_attack"));
    f.tap(f.monster_middle());
    EXPECT_TRUE(s.timers.is_scheduled("monster_attack"));
    EXPECT_TRUE(s.timers.is_scheduled("player_first_magicattack"));
    EXPECT_FALSE(s.flags.awaiting_first_tap);
    EXPECT_EQ(s.monster.monster_hp, max_hp - s.player.weapon_damage);
    // The two factors of 0.01 cancel, so the bar's scale is health over maximum: 30 of 40 gives
    // 0.75.
    EXPECT_FLOAT_EQ(
        s.monster_nodes.monster_hp_fill->scale_x(),
        static_cast<float>(s.monster.monster_hp * 0.01) / static_cast<float>(max_hp * 0.01));
    EXPECT_EQ(f.count_named("damage_label"), 1);
    EXPECT_EQ(f.punches(), 1);
    EXPECT_TRUE(f.monster_sprite().is_action_running(kMonsterFlinchActionTag));

    // The number goes away by itself, and the sway comes back after the flinch.
    f.step(0.6);
    EXPECT_EQ(f.count_named("damage_label"), 0);
    EXPECT_TRUE(f.monster_sprite().is_action_running(kMonsterIdleActionTag));
}

TEST_F(TapTest, AnEvasiveMonsterIsMissed) {
    HelloWorld& s = f.scene();
    s.monster.monster_evasion = 1.0f;  // no DEX: the hit threshold is 0
    const int hp = s.monster.monster_hp;
    // Steps 0.1 s after the tap, short enough for the miss label still to be on screen. The punch
    // sounds although nothing was hit.
    f.tap_monster();
    EXPECT_EQ(s.monster.monster_hp, hp);
    EXPECT_EQ(f.count_named("miss_label"), 1);
    EXPECT_EQ(f.count_named("damage_label"), 0);
    EXPECT_EQ(f.punches(), 1);
}

TEST_F(TapTest, CriticalsShowTheBigNumberAndPainFollowsOnlyWhileTheMonsterLives) {
    HelloWorld& s = f.scene();
    s.player.player_dex = 100;  // every roll of 1..100 is critical
    const int base = s.player.weapon_damage;
    const int max_hp = s.monster.monster_max_hp;
    f.tap(f.monster_middle());
    EXPECT_TRUE(s.flags.last_tap_critical);
    // A critical adds 40 percent and drops the fraction: a base of 12 gives 12 + 4.8 = 16.8, so 16
    // health is lost.
    EXPECT_EQ(s.monster.monster_hp, max_hp - static_cast<int>(base + base * 0.4f));
    EXPECT_EQ(f.count_named("critical_label"), 1);
    EXPECT_EQ(f.effects_named("critical.ogg"), 1);
    EXPECT_TRUE(s.timers.is_scheduled("set_soundInterval"));
    // The pain sound comes from the timer checked above and not from the tap, so it is counted
    // after a wait.
    f.step(0.6);
    EXPECT_EQ(f.effects_named(s.monster.monster_sound_prefix + "_pain.ogg"), 1);

    f.wound_monster();
    f.tap_monster();
    EXPECT_EQ(f.effects_named("critical.ogg"), 2) << "a killing critical still sounds";
    EXPECT_FALSE(s.timers.is_scheduled("set_soundInterval")) << "but no pain follows a death";
    // The first critical's number has gone during the 0.6 s step, so the one label counted here
    // belongs to the kill.
    EXPECT_EQ(f.count_named("critical_label"), 1) << "the killing number still shows";
}

TEST_F(TapTest, ChestsTakeNoCriticalsAndNeverStartTheMonstersTimer) {
    HelloWorld& s = f.scene();
    // With this dexterity a tap on an ordinary monster would be critical, so a plain hit here is
    // due to the chest.
    s.player.player_dex = 100;
    s.monster.monster_kind = kMonsterKindChest;
    // Both values are set, as the relabelled monster still carries its own health. 30 leaves the
    // chest standing after one tap.
    s.monster.monster_max_hp = s.monster.monster_hp = 30;
    f.tap(f.monster_middle());
    EXPECT_FALSE(s.flags.last_tap_critical);
    EXPECT_EQ(s.monster.monster_hp, 30 - s.player.weapon_damage);
    EXPECT_FALSE(s.timers.is_scheduled("monster_attack"));
    EXPECT_EQ(f.punches(), 1);
    EXPECT_EQ(f.monster_sprite().position().y, s.main_screen.bottom_panel_top() + 36.0f);
}

TEST_F(TapTest, ADeadHeroDoesNoHarm) {
    HelloWorld& s = f.scene();
    // Sets the flag directly, without bringing the hero's health down, so the test covers just the
    // tap's own check. Even the punch sound must be missing, unlike on a miss.
    s.flags.player_down = true;
    const int hp = s.monster.monster_hp;
    f.tap_monster();
    EXPECT_EQ(s.monster.monster_hp, hp);
    EXPECT_EQ(f.punches(), 0);
}

TEST_F(TapTest, TapGoldThrowsACoinPerTapForTenSecondsOfWallClock) {
    HelloWorld& s = f.scene();
    uint64_t now_ms = 1'000'000;
    // Copies the services in use and replaces the clock alone, so the others stay as the fixture
    // set them up. The clock reads now_ms by reference, and stepping the game does not move it.
    eng::Services services = eng::services();
    services.wall_clock_ms = [&now_ms] { return now_ms; };
    eng::set_services(services);
    s.video.tap_gold_active = true;
    s.video.tap_gold_started_ms = now_ms;
    s.video.ad_offer_gold = 7;
    const uint64_t gold = s.player.gold;

    f.tap(f.monster_middle());
    EXPECT_EQ(f.count_named("tap_gold_coin"), 1);
    // Advances game time so that the coin lands and pays its 7 gold, while the bonus's own clock
    // stands still.
    f.step(0.9);
    EXPECT_EQ(f.count_named("tap_gold_coin"), 0);
    EXPECT_EQ(s.player.gold, gold + 7);
    EXPECT_EQ(f.store.get_string("s_player_cola", ""), std::to_string(gold + 7));

    // Puts the clock 10000 ms past the start, just over the limit. The bonus is still marked
    // active until the next tap, which must end it and throw no coin.
    now_ms += 10'000;
    f.tap_monster();
    EXPECT_FALSE(s.video.tap_gold_active) << "the bonus ends after 9999 ms";
    EXPECT_EQ(f.count_named("tap_gold_coin"), 0);
}

}  // namespace
}  // namespace skr::testing
