// While the save cannot be written the player sees it on screen, and the notice goes once
// saving works again.
#include <gtest/gtest.h>

#include "engine/core/label.h"
#include "game_shell/scene_fixture.h"

namespace skr {
namespace {

using testing::SceneFixture;

TEST(SaveWarning, ABannerStaysUpExactlyWhileSavingFails) {
    SceneFixture f;
    f.store.set_int("player_level", 5);
    f.store.set_int("player_extra_stat", 3);
    f.start_game();
    EXPECT_EQ(f.node("save_warning"), nullptr);

    f.store.set_saving_works(false);
    f.scene().stats_panel.tab_screen_1_str_plus();  // a player action: its commit fails
    auto* banner = dynamic_cast<eng::Label*>(f.node("save_warning"));
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(banner->text().find("not being saved"), std::string::npos) << banner->text();
    EXPECT_TRUE(banner->visible());

    f.scene().stats_panel.tab_screen_1_int_plus();
    int banners = 0;
    for (const auto& child : f.scene().children()) banners += child->name() == "save_warning";
    EXPECT_EQ(banners, 1) << "told once, not once per failed write";

    f.store.set_saving_works(true);
    f.scene().stats_panel.tab_screen_1_dex_plus();
    EXPECT_EQ(f.node("save_warning"), nullptr);
}

}  // namespace
}  // namespace skr
