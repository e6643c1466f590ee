// Texts and pictures of the upgrade rows, and the rule that switches upgrade buttons on and off.

#include "game/scene/growth/upgrade_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "game/format/gold_format.h"
#include "game/tables/value_return.h"

namespace skr {
namespace {

// Feeds levels and player states straight into the upgrade rule functions and compares the
// returned texts, picture names and button changes, without building a scene. Each test is a table
// whose rows sit on both sides of a limit, such as the last level before a cap or a price and one
// gold less. The button rule takes a direction besides the player, so the same state can give
// different answers for switch_on and switch_off.
TEST(ItemPictureTest, PictureNumberSlowsDownNearTheTopAndLevel100HasItsOwn) {
    // The rows mark the edges of the steps. Levels 1 and 3 share picture 01 and level 4 starts 02,
    // a step of three levels; 88 and 91 share 30 and 92 starts 31, a step of four. Level 0 has
    // picture 00 to itself.
    const struct {
        int level;
        const char* weapon;
        const char* shield;
    } cases[] = {
        {0, "w00.png", "s00.png"},  {1, "w01.png", "s01.png"},   {3, "w01.png", "s01.png"},
        {4, "w02.png", "s02.png"},  {86, "w29.png", "s29.png"},  {87, "w29.png", "s29.png"},
        {88, "w30.png", "s30.png"}, {91, "w30.png", "s30.png"},  {92, "w31.png", "s31.png"},
        {99, "w32.png", "s32.png"}, {100, "w33.png", "s33.png"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(item_picture(ItemKind::weapon, c.level), c.weapon) << "level " << c.level;
        EXPECT_EQ(item_picture(ItemKind::shield, c.level), c.shield) << "level " << c.level;
    }
}

TEST(UpgradeTextTest, LevelAndGainTextsByLevel) {
    EXPECT_EQ(level_text(0, kUpgradeLevelCap), "LV 0");
    EXPECT_EQ(level_text(99, kUpgradeLevelCap), "LV 99");
    // The number gives way to MAX at the cap itself, not one level earlier. The cap is an
    // argument, so level 10 reads MAX only for the meteor.
    EXPECT_EQ(level_text(100, kUpgradeLevelCap), "LV MAX");
    EXPECT_EQ(level_text(9, kMeteorLevelCap), "LV 9");
    EXPECT_EQ(level_text(10, kMeteorLevelCap), "LV MAX");

    // The gain text describes the next purchase, so it changes one level before the level text
    // does: at 99 the next step is the last and reads MAX, and at 100 nothing is left to announce.
    const struct {
        int level;
        const char* weapon;
        const char* shield;
    } items[] = {
        {0, "DMG +2", "HP +5"}, {98, "DMG +2", "HP +5"}, {99, "DMG MAX", "HP MAX"}, {100, "", ""}};
    for (const auto& c : items) {
        EXPECT_EQ(item_gain_text(ItemKind::weapon, c.level), c.weapon) << "level " << c.level;
        EXPECT_EQ(item_gain_text(ItemKind::shield, c.level), c.shield) << "level " << c.level;
    }
    EXPECT_EQ(meteor_gain_text(1), "DMG +44");
    EXPECT_EQ(meteor_gain_text(8), "DMG +44");
    EXPECT_EQ(meteor_gain_text(9), "DMG MAX");
    EXPECT_EQ(meteor_gain_text(10), "");
}

TEST(UpgradeTextTest, CostsAreShortGoldTextsOfTheCurrentLevelsPriceAndBlankWhenFinished) {
    // The texts are worked out while the table is built, so a failure shows the two strings but
    // not the level. A finished row must give an empty text rather than a zero price.
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {item_cost_text(0), "30"},     {item_cost_text(9), "1.2K"}, {item_cost_text(27), "1.2M"},
        {item_cost_text(100), ""},     {spell_cost_text(0), "5"},   {spell_cost_text(15), "700"},
        {spell_cost_text(96), "7.6T"}, {spell_cost_text(100), ""},  {meteor_cost_text(1), "432.3T"},
        {meteor_cost_text(9), "4.1E"}, {meteor_cost_text(10), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

// One row of the button table. The player is held by value, so no row can change another, and the
// text in what names the row when it fails.
struct RefreshCase {
    const char* what;
    PlayerState player;
    UpgradeButton button;
    RefreshDirection direction;
    ButtonChange expected;
};

// Takes a plain function pointer, which only lambdas without captures convert to. Fields the edit
// doesn't touch keep the defaults of PlayerState.
PlayerState with(void (*edit)(PlayerState&)) {
    PlayerState p;
    edit(p);
    return p;
}

TEST(UpgradeButtonRefreshTest, EachButtonFollowsGoldLevelAndTheMeteorUnlock) {
    using B = UpgradeButton;
    using D = RefreshDirection;
    using C = ButtonChange;
    // Prices come from the game's own tables, so the rows stay exactly on the limit if a price
    // changes. The index is the current level, the same 5 or 3 that the states below set.
    const uint64_t weapon_price_5 = ValueReturn::return_item_upgrade_gold(5);
    const uint64_t spell_price_5 = ValueReturn::return_normal_magic_level_up_gold(5);
    const uint64_t meteor_price_3 = ValueReturn::return_meteor_level_up_gold(3);
    // Gold is set after the edit, so the amount given here wins over anything the edit wrote.
    const auto gold_at = [](uint64_t gold, void (*edit)(PlayerState&)) {
        PlayerState p = with(edit);
        p.gold = gold;
        return p;
    };
    const auto weapon5 = [](PlayerState& p) { p.weapon_level = p.shield_level = 5; };
    const auto weapon100 = [](PlayerState& p) { p.weapon_level = 100; };
    const auto spells5 = [](PlayerState& p) { p.fire_level = p.ice_level = p.thunder_level = 5; };
    const auto fire100 = [](PlayerState& p) { p.fire_level = 100; };
    // The magic type is what tells this state from the locked one in spells5; the spells stand at
    // their cap as well.
    const auto meteor3 = [](PlayerState& p) {
        p.fire_level = p.ice_level = p.thunder_level = 100;
        p.meteor_level = 3;
        p.magic_type = kMeteorSpellType;
    };
    const auto meteor10 = [](PlayerState& p) {
        p.meteor_level = 10;
        p.magic_type = kMeteorSpellType;
    };
    // Rows with kGoldMax rule out lack of gold as the reason for an answer. Finished buttons
    // differ by kind: a weapon at level 100 is still set off by switch_off, while a fire spell at
    // 100 is kept as it is. A price met exactly counts as affordable, so one gold less is the
    // first amount that fails.
    const RefreshCase cases[] = {
        {"weapon affordable at exactly its price", gold_at(weapon_price_5, weapon5), B::weapon,
         D::switch_on, C::set_on},
        {"weapon one short", gold_at(weapon_price_5 - 1, weapon5), B::weapon, D::switch_on,
         C::keep},
        {"weapon one short, after a purchase", gold_at(weapon_price_5 - 1, weapon5), B::weapon,
         D::switch_off, C::set_off},
        {"weapon affordable, after a purchase", gold_at(weapon_price_5, weapon5), B::shield,
         D::switch_off, C::keep},
        {"finished weapon never comes back", gold_at(kGoldMax, weapon100), B::weapon, D::switch_on,
         C::keep},
        {"finished weapon is switched off", gold_at(kGoldMax, weapon100), B::weapon, D::switch_off,
         C::set_off},
        {"spell affordable", gold_at(spell_price_5, spells5), B::ice, D::switch_on, C::set_on},
        {"spell short", gold_at(spell_price_5 - 1, spells5), B::thunder, D::switch_off, C::set_off},
        {"finished spell keeps its finished look", gold_at(kGoldMax, fire100), B::fire,
         D::switch_off, C::keep},
        {"finished spell never comes back", gold_at(kGoldMax, fire100), B::fire, D::switch_on,
         C::keep},
        {"normal spells sit out once the meteor is unlocked", gold_at(kGoldMax, meteor3), B::fire,
         D::switch_off, C::keep},
        {"meteor sits out while locked", gold_at(kGoldMax, spells5), B::meteor, D::switch_on,
         C::keep},
        {"meteor affordable", gold_at(meteor_price_3, meteor3), B::meteor, D::switch_on, C::set_on},
        {"meteor short", gold_at(meteor_price_3 - 1, meteor3), B::meteor, D::switch_off,
         C::set_off},
        {"finished meteor never comes back", gold_at(kGoldMax, meteor10), B::meteor, D::switch_on,
         C::keep},
    };
    for (const RefreshCase& c : cases) {
        EXPECT_EQ(upgrade_button_change(c.button, c.player, c.direction), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace skr
