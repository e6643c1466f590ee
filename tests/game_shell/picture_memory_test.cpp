// Decoded pictures are let go once nothing shows them: the loading picture, the largest of all,
// once the main screen is up.
#include <gtest/gtest.h>

#include "engine/assets/picture_cache.h"
#include "engine/core/services.h"
#include "engine/ports/sdl/sdl_renderer.h"
#include "host/headless/headless_game.h"

namespace {

TEST(PictureMemory, TheLoadingPictureIsLetGoOnceTheMainScreenIsUp) {
    skr::HeadlessGameConfig config;
    config.asset_dir = SKORRATH_ASSET_DIR;
    config.frame_width = 540;
    config.frame_height = 960;
    config.seed = 1;
    skr::HeadlessGame game(std::move(config));
    std::string error;
    auto renderer = eng::SdlRenderer::offscreen(540, 960, &error);
    ASSERT_TRUE(renderer) << error;
    eng::PictureCache& pictures = *eng::services().pictures;
    game.step_frame(renderer.get());
    EXPECT_TRUE(pictures.decoded("skr_loading.png"));
    const size_t textures_while_loading = renderer->cached_textures();
    EXPECT_GT(textures_while_loading, 0u);
    // The start sequence takes the loading picture away 3 s in.
    while (game.time() < 3.5) game.step_frame(renderer.get());
    EXPECT_FALSE(pictures.decoded("skr_loading.png"));
    // What the main screen shows (the first world's background) stays.
    EXPECT_TRUE(pictures.decoded("world01.png")) << pictures.decoded_count() << " decoded";
}

}  // namespace
