// The shared opening of modal screens: the dark cover's size and place, and the panel on it.

#include "game/scene/widgets/modal_screen.h"

#include <gtest/gtest.h>

namespace skr::testing {
namespace {

constexpr eng::Size kVisible{640, 1136};

// The cover spans the world picture, which can be wider than the visible area; before the world
// picture exists it falls back to the visible width.
TEST(ModalScreenTest, CoverTakesTheWorldPictureWidthAndTheVisibleHeight) {
    auto wide_world = eng::Sprite::create("background.png", eng::Rect{0, 0, 720, 1280});
    const struct {
        const eng::Node* world;
        float width;
    } cases[] = {{wide_world.get(), 720}, {nullptr, 640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(modal_cover_size(c.world, kVisible), (eng::Size{c.width, 1136}));

        auto dimmer = make_modal_dimmer("down_box.png", "quit_dialog", c.world, kVisible);
        EXPECT_EQ(dimmer->name(), "quit_dialog");
        EXPECT_EQ(dimmer->picture_file(), "down_box.png");
        EXPECT_EQ(dimmer->content_size(), (eng::Size{c.width, 1136}));
        EXPECT_EQ(dimmer->position(), (eng::Vec2{320, 568}));
        EXPECT_EQ(dimmer->color(), eng::kBlack);
        EXPECT_EQ(dimmer->opacity(), kModalDimOpacity);

        auto layer =
            make_modal_layer("up_box.png", "option_screen", "option_screen_dim", c.world, kVisible);
        EXPECT_EQ(layer->name(), "option_screen");
        EXPECT_EQ(layer->content_size(), (eng::Size{c.width, 1136}));
        EXPECT_EQ(layer->position(), (eng::Vec2{320, 568}));
        EXPECT_EQ(layer->opacity(), 255) << "what sits on the layer is not dimmed";
        ASSERT_EQ(layer->children().size(), 1u);
        const auto* cover = dynamic_cast<const eng::Sprite*>(layer->children()[0].get());
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->name(), "option_screen_dim");
        EXPECT_EQ(cover->picture_file(), "up_box.png");
        EXPECT_EQ(cover->position(), (eng::Vec2{0, 0}));
        EXPECT_EQ(cover->anchor(), (eng::Vec2{0, 0}));
        EXPECT_EQ(cover->color(), eng::kBlack);
        EXPECT_EQ(cover->opacity(), kModalDimOpacity);

        auto panel = make_modal_panel(*layer, "setting_bg.png", "option_panel");
        EXPECT_EQ(panel->name(), "option_panel");
        EXPECT_EQ(panel->picture_file(), "setting_bg.png");
        EXPECT_EQ(panel->position(), (eng::Vec2{c.width * 0.5f, 568}));
        EXPECT_EQ(panel->parent(), nullptr) << "the caller places the panel";
    }
}

}  // namespace
}  // namespace skr::testing
