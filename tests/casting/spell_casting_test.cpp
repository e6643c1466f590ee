// Spells in the fight: the timers a first tap starts, each cast's damage, number, picture and
// sound, resistance, the double cast, and kills made by a spell.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "fight/fight_fixture.h"
#include "game/scene/growth/spell_casting_rules.h"
#include "game/state/monster_record.h"
#include "game/state/save_keys.h"
#include "game/tables/amulet_catalogue.h"

namespace skr::testing {
namespace {

// Steps a fight through its spell timers and checks what each cast leaves behind: lost hit points,
// a number or RESIST label, a picture and a sound. The first tap starts a one-second wait, the
// first cast starts the repeat every 1.67 s, and a lucky cast adds one extra cast shortly after.
// The monster's large store of hit points keeps it alive through many casts, and tests about a
// kill lower it by hand. Sounds also tell whether a cast happened at all, because even a resisted
// one is heard.
constexpr int kToughMonster = 100000;

class SpellCastingTest : public ::testing::Test {
  protected:
    // Fire at level 10 (power 110) and INT 5: every cast deals 115.
    void start(int magic_type = kSpellFire) {
        // Levels, INT and the chosen spell go into the store before the fight starts, while the
        // monster can only be changed once the scene is running.
        f.store.set_int(keys::kPlayerLevel, 5);
        f.store.set_int(keys::kFireLevel, 10);
        f.store.set_int(keys::kIceLevel, 25);
        f.store.set_int(keys::kMeteorLevel, 10);
        f.store.set_int(keys::kInt, 5);
        f.store.set_int(keys::kMagicType, magic_type);
        f.start_fight();
        HelloWorld& s = f.scene();
        s.monster.monster_evasion = 0.0f;
        s.monster.monster_max_hp = s.monster.monster_hp = kToughMonster;
        s.monster.monster_resist = 0;
    }
    HelloWorld& s() { return f.scene(); }
    // Looks only at the scene's direct children. The scene owns the nodes, so the pointers must
    // not be used after a step that may remove them; the tests ask again instead.
    std::vector<eng::Node*> named(const std::string& name) {
        std::vector<eng::Node*> out;
        for (const auto& child : s().children())
            if (child->name() == name) out.push_back(child.get());
        return out;
    }
    // One tap, then time up to just past the first cast.
    int hp_lost_by_first_cast() {
        f.tap(f.monster_middle());
        // Read after the tap, so the weapon's own hit is not counted as spell damage.
        const int after_tap = s().monster.monster_hp;
        // 1.02 s is past the first cast at 1 s and well before the second at 2.67 s, so exactly
        // one cast is measured.
        f.step(1.02);
        return after_tap - s().monster.monster_hp;
    }
    FightFixture f;
};

TEST_F(SpellCastingTest, FirstTapCastsAfterOneSecondThenEvery167) {
    start();
    f.tap(f.monster_middle());
    const int after_tap = s().monster.monster_hp;
    f.step(0.95);
    EXPECT_EQ(s().monster.monster_hp, after_tap) << "no cast before 1 s";
    EXPECT_EQ(f.effects_named("magic_fire.ogg"), 0);
    f.step(0.07);
    EXPECT_EQ(after_tap - s().monster.monster_hp, 115);
    EXPECT_EQ(s().player.spell_power, 110);
    EXPECT_EQ(f.effects_named("magic_fire.ogg"), 1);
    EXPECT_TRUE(s().timers.is_scheduled("player_second_magicattack"));

    const std::vector<eng::Node*> numbers = named("spell_damage_label");
    // The count is asserted before the first element is used, as an empty list would have none.
    ASSERT_EQ(numbers.size(), 1u);
    auto* number = static_cast<eng::Label*>(numbers[0]);
    EXPECT_EQ(number->text(), "115");
    EXPECT_EQ(number->z_order(), 5);
    const std::vector<eng::Node*> pictures = named("spell_effect");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(static_cast<eng::Sprite*>(pictures[0])->picture_file(), "f002.png");

    // Both go by themselves.
    f.step(0.65);
    EXPECT_TRUE(named("spell_damage_label").empty());
    EXPECT_TRUE(named("spell_effect").empty());

    const int after_first = s().monster.monster_hp;
    // The clock stands at 1.02 + 0.65 = 1.67 s after the tap, and this step of 0.97 s takes it to
    // 2.64 s. The second cast is due at 1 + 1.67 = 2.67 s.
    f.step(1.67 - 0.65 - 0.05);
    EXPECT_EQ(s().monster.monster_hp, after_first) << "the second cast waits 1.67 s";
    f.step(0.1);
    EXPECT_EQ(after_first - s().monster.monster_hp, 115);
    // This goes from 2.74 s to 4.41 s and takes in the third cast at 4.34 s, so two casts of 115
    // make 230.
    f.step(1.67);
    EXPECT_EQ(after_first - s().monster.monster_hp, 230);
    EXPECT_EQ(f.effects_named("magic_fire.ogg"), 3);
}

struct SpellLookCase {
    int magic_type;
    const char* picture;
    const char* sound;
    int damage;
};

// GoogleTest finds this by the argument's type and names a case by its picture instead of printing
// its raw bytes.
void PrintTo(const SpellLookCase& c, std::ostream* os) { *os << c.picture; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class SpellLook : public SpellCastingTest, public ::testing::WithParamInterface<SpellLookCase> {};

TEST_P(SpellLook, EachSpellShowsItsPictureAndPlaysItsSound) {
    const SpellLookCase& c = GetParam();
    start(c.magic_type);
    EXPECT_EQ(hp_lost_by_first_cast(), c.damage);
    EXPECT_EQ(f.effects_named(c.sound), 1);
    const std::vector<eng::Node*> pictures = named("spell_effect");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(static_cast<eng::Sprite*>(pictures[0])->picture_file(), c.picture);
}

// For ice, 275 * 105 / 100 is 288.75, and whole-number division cuts it to 288.
INSTANTIATE_TEST_SUITE_P(
    Spells, SpellLook,
    ::testing::Values(SpellLookCase{kSpellFire, "f002.png", "magic_fire.ogg", 115},
                      // Ice level 25: 275 * 105 / 100.
                      SpellLookCase{kSpellIce, "i003.png", "magic_ice.ogg", 288},
                      SpellLookCase{kSpellMeteor, "m006_final.png", "magic_meteor.ogg", 1680}));

TEST_F(SpellCastingTest, AResistedSpellDealsOneAndSaysSo) {
    start(kSpellFire);
    // The monster lets only ice through, so fire is resisted and its 115 becomes 1.
    s().monster.monster_resist = kResistAllExcept;
    s().monster.monster_resist_except = kSpellIce;
    EXPECT_EQ(hp_lost_by_first_cast(), 1);
    EXPECT_TRUE(named("spell_damage_label").empty());
    const std::vector<eng::Node*> resist = named("spell_resist_label");
    ASSERT_EQ(resist.size(), 1u);
    EXPECT_EQ(static_cast<eng::Label*>(resist[0])->text(), "RESIST");
    EXPECT_EQ(f.effects_named("magic_fire.ogg"), 1) << "a resisted cast still sounds";
}

TEST_F(SpellCastingTest, WithoutASpellNothingIsCastEvenAgainstAResistingMonster) {
    start(kSpellNone);
    // A monster that resists everything must not turn "no spell" into a 1-point cast.
    s().monster.monster_resist = kResistAll;
    EXPECT_EQ(hp_lost_by_first_cast(), 0);
    // Takes the clock to 3.02 s, past the time of a second cast at 2.67 s. The only loss allowed
    // by then is the one weapon hit of the tap.
    f.step(2.0);
    EXPECT_EQ(s().monster.monster_hp, kToughMonster - s().player.weapon_damage);
    EXPECT_TRUE(named("spell_resist_label").empty());
    EXPECT_TRUE(named("spell_damage_label").empty());
    EXPECT_TRUE(named("spell_effect").empty());
}

TEST_F(SpellCastingTest, TappingADamagedMonsterDoesNotPutTheFirstCastOff) {
    start();
    f.tap_monster();
    f.step(0.4);
    f.tap_monster();  // half a second after the first tap
    // Read after the second tap, so its weapon hit is left out. Had that tap restarted the
    // one-second wait, no cast would fall into the 0.45 s that follow.
    const int before = s().monster.monster_hp;
    f.step(0.45);
    EXPECT_EQ(before - s().monster.monster_hp, 115) << "the cast came 1 s after the first tap";
}

TEST_F(SpellCastingTest, NoCastBehindAPopupOrOnAChest) {
    start();
    f.tap(f.monster_middle());
    // Switched off only after the tap, so the spell timers have already been started.
    s().flags.input_enabled = false;
    const int hp = s().monster.monster_hp;
    f.step(3.0);
    EXPECT_EQ(s().monster.monster_hp, hp) << "the timers run but cast nothing behind a popup";
    EXPECT_EQ(f.effects_named("magic_fire.ogg"), 0);

    s().flags.input_enabled = true;
    s().monster.monster_kind = kMonsterKindChest;
    // Longer than the 1.67 s between casts, so at least one is due against the chest. The direct
    // call below then shows that the cast itself refuses, whoever calls it.
    f.step(2.0);
    s().spell_caster.player_attack_magic();
    EXPECT_EQ(s().monster.monster_hp, hp) << "spells never hit a chest";
    EXPECT_TRUE(named("spell_effect").empty());
}

TEST_F(SpellCastingTest, ACastThatKillsEndsTheFightAndStillShows) {
    start();
    f.tap(f.monster_middle());
    // Less than the 115 of one cast, so the hit points must stop at 0 and not go to -15.
    s().monster.monster_hp = 100;
    f.step(1.02);
    EXPECT_EQ(s().monster.monster_hp, 0);
    EXPECT_FALSE(s().flags.monster_attack_able);
    EXPECT_TRUE(s().flags.awaiting_first_tap);
    // The kill happens inside the first cast, the one that starts the repeat, so the repeat must
    // not be left scheduled for a dead monster.
    EXPECT_FALSE(s().timers.is_scheduled("player_second_magicattack"))
        << "the death stops the casts it interrupted";
    EXPECT_FALSE(s().timers.is_scheduled("monster_attack"));
    EXPECT_EQ(named("spell_damage_label").size(), 1u);
    EXPECT_EQ(named("spell_effect").size(), 1u);
    EXPECT_EQ(f.effects_named(s().monster.monster_sound_prefix + "_death.ogg"), 1);
}

TEST_F(SpellCastingTest, TheDoubleCastRepeatsTheDamageOnceAfterAThirdOfASecond) {
    // An energy amulet in every slot makes the double cast possible. They have to be in the store
    // before start.
    for (int slot = 0; slot < kAmuletSlots; ++slot) {
        f.store.set_int(keys::accessory_key(static_cast<int>(AmuletKind::energy), slot), 1);
    }
    start();
    f.tap(f.monster_middle());
    f.step(1.02);
    // 12 % a cast: cast by hand until one rolls the double cast.
    int casts = 0;
    // At 12 % a cast, 500 failures in a row have a chance of about 1 in 10^27. Those casts would
    // take 57500 of the 100000 hit points, so the monster outlives the search.
    while (!s().spell_caster.casting.double_cast_pending && casts < 500) {
        EXPECT_FALSE(s().timers.is_scheduled("player_attack_magic_crit"));
        s().spell_caster.player_attack_magic();
        ++casts;
    }
    ASSERT_TRUE(s().spell_caster.casting.double_cast_pending)
        << "no double cast in " << casts << " casts";
    EXPECT_TRUE(s().timers.is_scheduled("player_attack_magic_crit"));

    // Stops the regular repeat, so any loss in the next step can only come from the extra cast.
    s().timers.unschedule("player_second_magicattack");
    const int before = s().monster.monster_hp;
    f.step(0.32);
    EXPECT_EQ(before - s().monster.monster_hp, 115);
    EXPECT_FALSE(s().timers.is_scheduled("player_attack_magic_crit"))
        << "one cast, one extra at most";
    EXPECT_TRUE(s().spell_caster.casting.double_cast_pending)
        << "the extra cast rolls nothing of its own";
}

TEST_F(SpellCastingTest, ADoubleCastDueAfterTheKillDoesNothing) {
    start();
    f.tap(f.monster_middle());
    f.step(1.02);
    s().monster.monster_hp = 1;
    // Schedules the extra cast by hand under the name the game uses, so the test does not depend
    // on a lucky roll.
    s().timers.schedule_once(
        "player_attack_magic_crit",
        [this](float dt) { s().spell_caster.player_attack_magic_crit(dt); }, 0.3f);
    f.tap(f.monster_middle());  // the tap kills it
    ASSERT_FALSE(s().flags.monster_attack_able);
    const int fire_sounds = f.effects_named("magic_fire.ogg");
    // Runs past the 0.3 s at which the extra cast is due; an unchanged sound count shows that it
    // cast nothing.
    f.step(0.35);
    EXPECT_EQ(f.effects_named("magic_fire.ogg"), fire_sounds);
}

}  // namespace
}  // namespace skr::testing
