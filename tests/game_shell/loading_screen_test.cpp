// What a window shows before the scene is built must be the scene's own first frame: a picture
// placed otherwise would jump once the scene draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/director.h"
#include "engine/ports/sdl/sdl_renderer.h"
#include "engine/render/image.h"
#include "game/app/app_delegate.h"
#include "host/headless/headless_game.h"

namespace {

struct FrameShape {
    int width, height;
};

eng::Image drawn(eng::SdlRenderer& renderer) {
    eng::Image frame;
    std::string error;
    EXPECT_TRUE(renderer.read_pixels(&frame, &error)) << error;
    return frame;
}

TEST(LoadingScreen, ShowsTheScenesFirstFramePixelForPixel) {
    // Portrait, the design size, fixed-width and show-all with bars beside the picture.
    for (const FrameShape shape : {FrameShape{540, 960}, FrameShape{640, 1136},
                                   FrameShape{480, 800}, FrameShape{768, 1024}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        skr::HeadlessGameConfig config;
        config.asset_dir = SKORRATH_ASSET_DIR;
        config.frame_width = shape.width;
        config.frame_height = shape.height;
        config.seed = 1;
        skr::HeadlessGame game(std::move(config));
        std::string error;
        auto scene_frame = eng::SdlRenderer::offscreen(shape.width, shape.height, &error);
        auto early_frame = eng::SdlRenderer::offscreen(shape.width, shape.height, &error);
        ASSERT_TRUE(scene_frame && early_frame) << error;

        const eng::View view = game.director().view();
        eng::Director early(view);
        early.run_scene(skr::AppDelegate::loading_screen(view));
        early.draw(*early_frame);
        game.step_frame(scene_frame.get());

        const eng::Image want = drawn(*scene_frame);
        const eng::Image got = drawn(*early_frame);
        ASSERT_EQ(got.width, want.width);
        ASSERT_EQ(got.height, want.height);
        // Within the design area: the bars beside it get the world's backdrop only once the
        // scene (which knows the world) is built. A column or row the edge only partly covers is
        // the bar's.
        const int x0 =
            static_cast<int>(std::ceil(view.viewport_offset.x)) + (view.viewport_offset.x > 0);
        const int y0 =
            static_cast<int>(std::ceil(view.viewport_offset.y)) + (view.viewport_offset.y > 0);
        int differing = 0;
        for (int y = y0; y < want.height - y0; ++y) {
            for (int x = x0; x < want.width - x0; ++x) {
                const size_t i = (static_cast<size_t>(y) * want.width + x) * 4;
                for (int c = 0; c < 4; ++c) differing += got.rgba[i + c] != want.rgba[i + c];
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
