/*
 * Checks where the bars, level label and gold counter at the top of the screen end up, and what
 * they show, after start_game. Expected positions are worked downwards from the top edge, because
 * the place of one element follows from the height of those above it, and screens shorter than
 * 1136 leave the level label out. The last test changes the gold afterwards and asks for a
 * refresh, which has to lay out the label and coin again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/label.h"
#include "engine/core/sprite.h"
#include "game/format/gold_format.h"
#include "game/scene/widgets/bar_rims.h"
#include "game_shell/scene_fixture.h"

namespace skr {
namespace {

using testing::SceneFixture;
using testing::SceneOptions;

// Edges are converted to world space from the node's own rectangle, so the results do not depend
// on its anchor point or parent.
float top_of(const eng::Node& n) { return n.to_world({0, n.content_size().height}).y; }
float bottom_of(const eng::Node& n) { return n.to_world({0, 0}).y; }

TEST(HeroBar, StacksUnderTheTopEdgeOnTallAndShortScreens) {
    for (SceneOptions frame : {SceneOptions{640, 1136}, SceneOptions{480, 800}}) {
        SceneFixture f(frame);
        // Gold is saved as text under this key; the counter checked below shows that it was read.
        f.store.set_string("s_player_cola", "123456");
        f.start_game();
        const HeroBarNodes& hero = f.scene().hero;
        const float w = f.visible_size().width;
        const float h = f.visible_size().height;
        const bool tall = h >= 1136;
        const std::string at =
            std::to_string(frame.frame_width) + "x" + std::to_string(frame.frame_height);
        ASSERT_NE(hero.exp_bar, nullptr);
        ASSERT_NE(hero.player_hp_bar, nullptr);
        ASSERT_NE(hero.gold_label, nullptr);
        ASSERT_NE(hero.gold_icon, nullptr);
        EXPECT_FALSE(f.scene().flags.player_down) << at;

        EXPECT_FLOAT_EQ(top_of(*hero.exp_bar), h) << at;
        // The width is 640 on both frames, including the one 480 wide, so it is in layout units
        // and not frame pixels.
        EXPECT_FLOAT_EQ(hero.exp_bar->content_size().width, 640) << at;
        EXPECT_FLOAT_EQ(hero.exp_bar->content_size().height, 12) << at;
        EXPECT_EQ(hero.exp_bar->color(), (eng::Color3{48, 96, 174})) << at;
        EXPECT_EQ(hero.player_hp_bar->color(), kMissingHpColour) << at;
        EXPECT_EQ(hero.player_hp_fill->color(), (eng::Color3{255, 247, 42})) << at;

        // The fills grow from their bar's left edge.
        EXPECT_FLOAT_EQ(hero.exp_fill->to_world({0, 0}).x, hero.exp_bar->to_world({0, 0}).x);
        EXPECT_FLOAT_EQ(hero.player_hp_fill->to_world({0, 0}).x,
                        hero.player_hp_bar->to_world({0, 0}).x);

        EXPECT_EQ(hero.level_label != nullptr, tall) << at;
        EXPECT_EQ(f.node("level_label") != nullptr, tall) << at;
        if (tall) {
            EXPECT_EQ(hero.level_label->text(), "LV 1");
            // The label starts 15 under the experience bar, which is 12 high. The 24 used for the
            // health bar covers that 15 plus 9 below the label. With h at 1136 and a label 30
            // high, the label's top is at 1109 and the health bar's at 1070.
            EXPECT_FLOAT_EQ(top_of(*hero.level_label), h - 12 - 15);
            EXPECT_FLOAT_EQ(top_of(*hero.player_hp_bar),
                            h - 12 - hero.level_label->content_size().height - 24);
        } else {
            EXPECT_FLOAT_EQ(top_of(*hero.player_hp_bar), h - 12 - 12) << at;
        }

        // Label left, coin right, the pair centred with 6 between them.
        EXPECT_EQ(hero.gold_label->text(), gold_counter_text(123456));
        const float label_left = hero.gold_label->to_world({0, 0}).x;
        const float icon_right =
            hero.gold_icon->to_world({hero.gold_icon->content_size().width, 0}).x;
        const float gap = hero.gold_icon->to_world({0, 0}).x -
                          hero.gold_label->to_world({hero.gold_label->content_size().width, 0}).x;
        EXPECT_NEAR(gap, 6, 1e-3) << at;
        EXPECT_NEAR((label_left + icon_right) * 0.5f, w * 0.5f, 1e-3) << at;
        const float bar_bottom = bottom_of(*hero.player_hp_bar);
        // Short screens close the gap by 12: the label sits 39 under the bar's bottom instead of
        // 51, the coin 36 instead of 48.
        const float raise = tall ? 0 : 12;
        EXPECT_FLOAT_EQ(hero.gold_label->position().y, bar_bottom - 51 + raise) << at;
        EXPECT_FLOAT_EQ(hero.gold_icon->position().y, bar_bottom - 48 + raise) << at;
    }
}

TEST(HeroBar, FillsShowTheSavedExperienceAndFullHealth) {
    SceneFixture f;
    f.store.set_int("player_level", 3);
    f.store.set_int("player_exp", 7);
    f.start_game();
    const HelloWorld& scene = f.scene();
    // Keeps the expected fill below full, so a bar stuck at 1 cannot pass.
    ASSERT_GT(scene.player.next_level_exp, 7);
    const float expected =
        static_cast<float>(7 * 0.01) / static_cast<float>(scene.player.next_level_exp * 0.01);
    EXPECT_FLOAT_EQ(scene.hero.exp_fill->scale_x(), expected);
    EXPECT_FLOAT_EQ(scene.hero.player_hp_fill->scale_x(), 1.0f);
    // level_label is null on short screens, so this line relies on the default fixture frame being
    // a tall one.
    EXPECT_EQ(scene.hero.level_label->text(), "LV 3");
}

TEST(HeroBar, GoldRefreshKeepsThePairCentred) {
    SceneFixture f;
    f.start_game();
    HelloWorld& scene = f.scene();
    const float before = scene.hero.gold_label->position().x;
    scene.player.gold = 987654321098ULL;
    // Updates the text and moves both nodes, sharing the extra width between the two sides: a text
    // 40 wider starts 20 further left and pushes the coin's right edge 20 further right.
    scene.hero_bar.refresh_gold_label();
    EXPECT_EQ(scene.hero.gold_label->text(), gold_counter_text(987654321098ULL));
    EXPECT_LT(scene.hero.gold_label->position().x, before);  // a longer text starts further left
    const float left = scene.hero.gold_label->position().x;
    const float right = scene.hero.gold_icon->position().x;
    EXPECT_NEAR((left + right) * 0.5f, f.visible_size().width * 0.5f, 1e-3);
    EXPECT_NEAR(right - left,
                scene.hero.gold_label->content_size().width +
                    scene.hero.gold_icon->content_size().width + 6,
                1e-3);
}

}  // namespace
}  // namespace skr
