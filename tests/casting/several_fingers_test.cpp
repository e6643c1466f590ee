// The tap rules with more than one finger on the play area: every claimed finger counts, the tap
// lock refuses a finger that comes too soon, and auto-tap repeats until the last finger lifts.
#include <gtest/gtest.h>

#include "fight/fight_fixture.h"
#include "game/state/save_keys.h"

namespace skr::testing {
namespace {

constexpr int kToughMonster = 100000;

// Unlike a plain fixture tap, down() and up() name the finger, so several can be held at once and
// lifted in any order.
class SeveralFingersTest : public ::testing::Test {
  protected:
    void start(bool staff) {
        f.store.set_int(keys::kPlayerLevel, 5);
        f.store.set_bool(keys::kAutoStaff, staff);
        f.start_fight();
        s().monster.monster_evasion = 0.0f;
        s().player.player_dex = 0;  // no criticals: every attack deals the base damage
        s().monster.monster_max_hp = s().monster.monster_hp = kToughMonster;
    }
    HelloWorld& s() { return f.scene(); }
    // Exact only while each hit deals weapon_damage, hence no criticals in start().
    int attacks_taken() {
        return (kToughMonster - s().monster.monster_hp) / s().player.weapon_damage;
    }
    void down(int finger) { f.director.input().touch_down(f.monster_middle(), finger); }
    void up(int finger) { f.director.input().touch_up(f.monster_middle(), finger); }
    FightFixture f;
};

TEST_F(SeveralFingersTest, ASecondFingerWithinTheTapLockIsRefusedAndOneAfterItAttacks) {
    start(false);
    // Finger 1 comes 0.05 s after finger 0 and is refused; finger 2 comes 0.1 s after it and is
    // accepted, so the lock ends somewhere between the two.
    down(0);
    f.step(0.05);
    down(1);
    EXPECT_EQ(f.director.input().touch_owner(1), nullptr) << "refused, not claimed";
    EXPECT_EQ(HelloWorld::touchcount, 1);
    EXPECT_EQ(attacks_taken(), 1);
    // Lifting a finger that was refused must not lower touchcount. If it did, the count would be 1
    // and not 2 once finger 2 is down.
    up(1);
    f.step(0.05);
    down(2);
    EXPECT_NE(f.director.input().touch_owner(2), nullptr);
    EXPECT_EQ(HelloWorld::touchcount, 2);
    EXPECT_EQ(attacks_taken(), 2);
    up(0);
    up(2);
    EXPECT_EQ(HelloWorld::touchcount, 0);
}

TEST_F(SeveralFingersTest, AutoTapRepeatsUntilTheLastFingerLiftsAndExtraFingersAddNoAttacks) {
    start(true);
    ASSERT_TRUE(s().flags.auto_tap_active);
    down(0);
    f.step(0.5);
    ASSERT_FALSE(s().flags.tap_accepting) << "the repeat runs under the held finger";
    const int before = attacks_taken();
    down(1);
    EXPECT_EQ(HelloWorld::touchcount, 2) << "claimed all the same";
    EXPECT_EQ(attacks_taken(), before) << "a finger during the repeat does not attack";

    // The finger that started the repeat lifts first. The repeat has to follow the number of
    // fingers held, not that particular finger.
    up(0);
    EXPECT_EQ(HelloWorld::touchcount, 1);
    EXPECT_FALSE(s().flags.tap_accepting);
    const int one_left = attacks_taken();
    f.step(1.0);
    // One second holds 1 / 0.1389, about 7.2 gaps. Depending on where in a gap the second starts,
    // 7 or 8 attacks fit, so the test asks for at least 7.
    EXPECT_GE(attacks_taken() - one_left, 7) << "one finger still holds the repeat";

    up(1);
    EXPECT_EQ(HelloWorld::touchcount, 0);
    EXPECT_TRUE(s().flags.tap_accepting);
    const int lifted = attacks_taken();
    f.step(1.0);
    EXPECT_EQ(attacks_taken(), lifted) << "no repeat once every finger is up";
}

}  // namespace
}  // namespace skr::testing
