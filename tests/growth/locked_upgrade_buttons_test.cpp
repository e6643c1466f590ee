// Screens that lock the equipment tab (the death screen, the share menu after a boss) grey its
// upgrade buttons out, texts included, and hand them back by the gold rule when they close.

#include <gtest/gtest.h>

#include <functional>

#include "defeat/defeat_fixture.h"
#include "game/tables/value_return.h"
#include "growth/growth_fixture.h"

namespace skr::testing {
namespace {

const eng::Color3 kWhite{255, 255, 255};
const eng::Color3 kGrey{170, 170, 170};

TEST(LockedUpgradeButtons, GreyWhileLockedAndBackByTheGoldRuleAfter) {
    const struct {
        const char* what;
        std::function<void(GrowthFixture&)> lock;
        std::function<void(GrowthFixture&)> unlock;
    } cases[] = {
        {"death and revive", [](GrowthFixture& f) { kill_hero(f); },
         [](GrowthFixture& f) {
             f.scene().death_screen.revive.revive_seconds = 0;
             f.step(1.0);
         }},
        {"share menu and No thanks",
         [](GrowthFixture& f) { f.scene().share_menu.share_select_menu(); },
         [](GrowthFixture& f) { f.scene().stage_progression.pressed_cancel_button(); }},
    };
    for (const auto& c : cases) {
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

}  // namespace
}  // namespace skr::testing
