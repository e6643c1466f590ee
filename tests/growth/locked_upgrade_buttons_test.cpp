// Screens that lock the open tab (the death screen, the share menu after a boss) grey the
// equipment's upgrade buttons out, texts included, and hand them back by the gold rule when they
// close; they hold the stats' plus buttons and the shop's list the same way.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "defeat/defeat_fixture.h"
#include "engine/ui/scroll_view.h"
#include "game/tables/value_return.h"
#include "growth/growth_fixture.h"

namespace skr::testing {
namespace {

const eng::Color3 kWhite{255, 255, 255};
const eng::Color3 kGrey{170, 170, 170};

struct Lock {
    const char* what;
    std::function<void(GrowthFixture&)> lock;
    std::function<void(GrowthFixture&)> unlock;
};
const Lock kLocks[] = {
    {"death and revive", [](GrowthFixture& f) { kill_hero(f); },
     [](GrowthFixture& f) {
         f.scene().death_screen.revive.revive_seconds = 0;
         f.step(1.0);
     }},
    {"share menu and No thanks", [](GrowthFixture& f) { f.scene().share_menu.share_select_menu(); },
     [](GrowthFixture& f) { f.scene().stage_progression.pressed_cancel_button(); }},
};

TEST(LockedUpgradeButtons, GreyWhileLockedAndBackByTheGoldRuleAfter) {
    for (const Lock& c : kLocks) {
        SCOPED_TRACE(c.what);
        GrowthFixture f;
        // The weapon's next level is affordable, the shield's is not.
        f.store.set_int("player_level_weapon", 2);
        f.store.set_int("player_level_shield", 40);
        f.start_with_gold(ValueReturn::return_item_upgrade_gold(2));
        f.scene().tab_bar.tab_screen_2_open();
        ASSERT_TRUE(f.button("weapon_upgrade_button").enabled());
        ASSERT_EQ(f.label("weapon_cost_label").color(), kWhite);

        c.lock(f);
        for (const char* item : {"weapon", "shield"}) {
            const std::string name = item;
            EXPECT_FALSE(f.button(name + "_upgrade_button").enabled()) << item;
            EXPECT_EQ(f.label(name + "_cost_label").color(), kGrey) << item;
            EXPECT_EQ(f.label(name + "_gain_label").color(), kGrey) << item;
        }

        c.unlock(f);
        EXPECT_TRUE(f.button("weapon_upgrade_button").enabled());
        EXPECT_EQ(f.label("weapon_cost_label").color(), kWhite);
        EXPECT_EQ(f.label("weapon_gain_label").color(), kWhite);
        EXPECT_FALSE(f.button("shield_upgrade_button").enabled()) << "still too dear";
        EXPECT_EQ(f.label("shield_cost_label").color(), kGrey);
    }
}

// The stats tab's plus buttons come back only with a point to spend; the shop's list stops
// following the finger while locked.
TEST(LockedUpgradeButtons, PlusButtonsAndTheShopListAreHeldWhileLocked) {
    const char* const kPlus[] = {"stat_str_plus_button", "stat_int_plus_button",
                                 "stat_dex_plus_button"};
    for (const Lock& c : kLocks) {
        for (const int points : {2, 0}) {
            SCOPED_TRACE(std::string(c.what) + ", points " + std::to_string(points));
            GrowthFixture f;
            f.store.set_int("player_extra_stat", points);
            f.start_with_gold(0);
            f.scene().tab_bar.tab_screen_1_open();
            for (const char* plus : kPlus) ASSERT_EQ(f.button(plus).enabled(), points > 0);

            c.lock(f);
            for (const char* plus : kPlus) EXPECT_FALSE(f.button(plus).enabled()) << plus;
            c.unlock(f);
            for (const char* plus : kPlus) EXPECT_EQ(f.button(plus).enabled(), points > 0) << plus;
        }

        SCOPED_TRACE(std::string(c.what) + ", shop tab");
        GrowthFixture f;
        f.start_with_gold(0);
        f.scene().tab_bar.tab_screen_4_open();
        const eng::ScrollView& list = *f.scene().screen.tab_scroll_view;
        ASSERT_FALSE(list.paused());
        c.lock(f);
        EXPECT_TRUE(list.paused());
        c.unlock(f);
        EXPECT_FALSE(list.paused());
    }
}

}  // namespace
}  // namespace skr::testing
