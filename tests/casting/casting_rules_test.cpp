// The pure rules of spells and auto-tap: damage with INT, resistance, the double cast, pictures,
// and the haste-adjusted auto-tap interval.

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "game/scene/combat/auto_tap_rules.h"
#include "game/scene/growth/spell_casting_rules.h"
#include "game/tables/amulet_catalogue.h"

namespace skr {
namespace {

// One row of the damage table: the input to spell_damage, the damage and resisted flag it must
// return, and a description that names the row when it fails.
struct DamageCase {
    const char* what;
    SpellDamageInput in;
    SpellDamage expected;
};

// GoogleTest finds this function through the namespace of its argument and uses it to print the
// parameter; without it a failing row would show up as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }

class SpellDamageRule : public ::testing::TestWithParam<DamageCase> {};

// The expected damage is power * (100 + INT + mana bonus) / 100, cut to a whole number: 110 * 105
// / 100 is 115.5 and gives 115, and with 7 more from mana 110 * 112 / 100 is 123.2 and gives 123.
// A resisted spell deals 1 whatever its power, but a power of 0 stays at 0 and does not count as
// resisted.
TEST_P(SpellDamageRule, IntRaisesAndResistanceFlattens) {
    const DamageCase& c = GetParam();
    const SpellDamage got = spell_damage(c.in);
    EXPECT_EQ(got.damage, c.expected.damage);
    EXPECT_EQ(got.resisted, c.expected.resisted);
}

// Used for power and INT together, where both the sum and the product go past the range of int.
// The result must stop at the maximum and not wrap round to a negative number.
constexpr int kIntMax = std::numeric_limits<int>::max();

// Fields: power, INT, mana bonus, spell, resistance mode, exception.
INSTANTIATE_TEST_SUITE_P(
    Casts, SpellDamageRule,
    ::testing::Values(
        DamageCase{"fire 10, INT 5", {110, 5, 0, kSpellFire, 0, 0}, {115, false}},
        DamageCase{"truncates: 11 * 109 / 100", {11, 9, 0, kSpellFire, 0, 0}, {11, false}},
        DamageCase{"mana full set adds 7 INT", {110, 5, 7, kSpellIce, 0, 0}, {123, false}},
        DamageCase{"no spell learnt", {0, 50, 7, kSpellNone, 0, 0}, {0, false}},
        DamageCase{
            "nothing to resist without a spell", {0, 0, 0, kSpellNone, kResistAll, 0}, {0, false}},
        DamageCase{
            "unlearnt spell meets a resisting monster", {0, 0, 0, kSpellFire, 1, 0}, {0, false}},
        DamageCase{"fire into fire resistance", {1100, 0, 0, kSpellFire, 1, 0}, {1, true}},
        DamageCase{"mode 5 lets its exception through", {110, 0, 0, kSpellIce, 5, 2}, {110, false}},
        DamageCase{"mode 5 stops the rest", {110, 0, 0, kSpellThunder, 5, 2}, {1, true}},
        DamageCase{
            "meteor through everything", {1600, 10, 0, kSpellMeteor, kResistAll, 0}, {1760, false}},
        DamageCase{"saturates", {kIntMax, kIntMax, 7, kSpellFire, 0, 0}, {kIntMax, false}}));

// One row for spell_resisted. The except field matters only in the rows with mode 5, where it
// names the spell that gets through.
struct ResistCase {
    int resist;
    int except;
    int magic_type;
    bool resisted;
};

void PrintTo(const ResistCase& c, std::ostream* os) {
    *os << "mode " << c.resist << " except " << c.except << ", spell " << c.magic_type;
}

class Resistance : public ::testing::TestWithParam<ResistCase> {};

// Modes 1, 2 and 3 each stop one spell: fire, ice and thunder in that order. Mode 4 stops all
// three, and mode 5 stops them except for the one named. The meteor passes in each mode it is
// tried with.
TEST_P(Resistance, ByModeAndSpell) {
    const ResistCase& c = GetParam();
    EXPECT_EQ(spell_resisted(c.magic_type, c.resist, c.except), c.resisted);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Resistance,
    ::testing::Values(ResistCase{0, 0, kSpellFire, false}, ResistCase{0, 0, kSpellThunder, false},
                      ResistCase{1, 0, kSpellFire, true}, ResistCase{1, 0, kSpellIce, false},
                      ResistCase{2, 0, kSpellIce, true}, ResistCase{2, 0, kSpellThunder, false},
                      ResistCase{3, 0, kSpellThunder, true}, ResistCase{3, 0, kSpellFire, false},
                      ResistCase{4, 0, kSpellFire, true}, ResistCase{4, 0, kSpellIce, true},
                      ResistCase{4, 0, kSpellThunder, true}, ResistCase{4, 0, kSpellMeteor, false},
                      ResistCase{5, 2, kSpellFire, true}, ResistCase{5, 2, kSpellIce, false},
                      ResistCase{5, 2, kSpellThunder, true}, ResistCase{5, 2, kSpellMeteor, false},
                      ResistCase{1, 0, kSpellMeteor, false}));

// The rows come in pairs around the limit: the highest roll that still doubles the cast, and the
// next one, which does not.
struct DoubleCastCase {
    int energy_slots;
    int roll;
    bool doubled;
};

void PrintTo(const DoubleCastCase& c, std::ostream* os) {
    *os << c.energy_slots << " energy slots, roll " << c.roll;
}

class DoubleCast : public ::testing::TestWithParam<DoubleCastCase> {};

// A roll doubles the cast when it is at or below the chance. One slot gives 2 and four give 8, but
// the full set of five gives 12 and not 10, so roll 12 succeeds and 13 fails.
TEST_P(DoubleCast, EnergyChanceAgainstTheRoll) {
    const DoubleCastCase& c = GetParam();
    const int chance = amulet_value_for(AmuletKind::energy, c.energy_slots);
    EXPECT_EQ(double_cast_rolled(chance, c.roll), c.doubled);
}

INSTANTIATE_TEST_SUITE_P(Chances, DoubleCast,
                         ::testing::Values(DoubleCastCase{0, 1, false}, DoubleCastCase{1, 2, true},
                                           DoubleCastCase{1, 3, false}, DoubleCastCase{4, 8, true},
                                           DoubleCastCase{4, 9, false}, DoubleCastCase{5, 12, true},
                                           DoubleCastCase{5, 13, false}));

// Fire, ice and thunder change picture every ten levels, level / 10 + 1, so 9 gives 1, 10 gives 2
// and 25 gives 3; level 100 stays on the tenth. The meteor changes every two levels, (level + 1) /
// 2, so 3 gives 2 and 9 gives 5, while level 10 has a picture of its own. A level out of range, or
// no spell, gives an empty name.
TEST(SpellPicture, BandsOfTenLevelsAndTheMeteorsSix) {
    const struct {
        int magic_type;
        int level;
        const char* file;
    } cases[] = {
        {kSpellFire, 1, "f001.png"},   {kSpellFire, 9, "f001.png"},
        {kSpellFire, 10, "f002.png"},  {kSpellFire, 89, "f009.png"},
        {kSpellFire, 90, "f010.png"},  {kSpellFire, 100, "f010.png"},
        {kSpellIce, 25, "i003.png"},   {kSpellThunder, 70, "t008.png"},
        {kSpellMeteor, 1, "m001.png"}, {kSpellMeteor, 2, "m001.png"},
        {kSpellMeteor, 3, "m002.png"}, {kSpellMeteor, 8, "m004.png"},
        {kSpellMeteor, 9, "m005.png"}, {kSpellMeteor, 10, "m006_final.png"},
        {kSpellFire, 0, ""},           {kSpellFire, 101, ""},
        {kSpellMeteor, 0, ""},         {kSpellMeteor, 11, ""},
        {kSpellNone, 10, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(spell_picture(c.magic_type, c.level), c.file)
            << "spell " << c.magic_type << " level " << c.level;
    }
}

// Each point of haste takes 2 % off the base interval. Four slots give 1 - 0.08 = 0.92 of it, and
// the full set, worth 6 points, gives 0.88.
TEST(AutoTapGap, HasteShortensTheInterval) {
    const struct {
        int haste_slots;
        float gap;
    } cases[] = {
        {0, static_cast<float>(0.1388888888888889)},
        {1, static_cast<float>(0.98 * 0.1388888888888889)},
        {4, static_cast<float>(0.92 * 0.1388888888888889)},
        // The full set counts 6, not 5.
        {5, static_cast<float>(0.88 * 0.1388888888888889)},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(auto_tab_time_gap(amulet_value_for(AmuletKind::haste, c.haste_slots)),
                        c.gap)
            << c.haste_slots << " haste slots";
    }
    // Passes the 6 points directly, without the amulet table: 0.88 * 0.13889 is about 0.1222 s.
    EXPECT_NEAR(auto_tab_time_gap(6), 0.1222f, 0.0001f);
}

}  // namespace
}  // namespace skr
