/*
 * Sends one whole frame through a renderer wrapper and checks that each call reaches the renderer
 * inside it. The inner one is a recorder, so calls made on the wrapper are read back from the
 * recorder's lists and counters.
 */
#include "engine/render/pass_through_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "recording_renderer.h"

namespace eng {
namespace {

// Adds nothing; shows what a wrapper sees of the frame in progress.
class Wrapper : public PassThroughRenderer {
  public:
    using PassThroughRenderer::PassThroughRenderer;
    using PassThroughRenderer::view;
};

TEST(PassThroughRenderer, HandsEveryCallToTheInnerRendererAndKeepsTheView) {
    testing::RecordingRenderer inner;
    // The recorder reports a failed save by default, so the wrapper can only return true by
    // passing on this answer.
    inner.save_result = true;
    Wrapper wrapper(inner);
    View view;
    view.visible_origin = {5, 7};
    view.visible_size = {100, 200};

    EXPECT_TRUE(wrapper.draws());
    wrapper.begin_frame(view, kBlack);
    EXPECT_EQ(inner.frames, 1);
    EXPECT_EQ(wrapper.view().visible_origin.x, 5);
    EXPECT_EQ(wrapper.view().visible_size.height, 200);

    auto image = std::make_shared<Image>();
    wrapper.push_clip({0, 0, 50, 50});
    wrapper.draw_image(image, {1, 2, 3, 4}, Affine{}, {10, 10}, {255, 255, 255}, 0.5f, true);
    wrapper.fill_rect(Affine{}, {20, 30}, {1, 2, 3}, 0.25f);
    wrapper.pop_clip();
    ASSERT_EQ(inner.calls.size(), 2u);
    EXPECT_EQ(inner.calls[0].kind, "image");
    EXPECT_EQ(inner.calls[0].image, image);
    EXPECT_TRUE(inner.calls[0].flip_x);
    // Depth 1 shows that the clip arrived before the image did, so the order of calls is kept.
    EXPECT_EQ(inner.calls[0].clip_depth, 1);
    EXPECT_EQ(inner.calls[1].kind, "fill");
    EXPECT_FLOAT_EQ(inner.calls[1].opacity, 0.25f);
    EXPECT_TRUE(inner.clips.empty());

    wrapper.end_frame();
    EXPECT_EQ(inner.ended, 1);
    std::string error;
    EXPECT_TRUE(wrapper.save_png("/tmp/frame.png", &error));
    EXPECT_EQ(inner.saved_to, "/tmp/frame.png");

    // The recorder says it draws and this one says it does not, so `draws` must be asked of the
    // inner renderer too.
    NullRenderer none;
    EXPECT_FALSE(Wrapper(none).draws());
}

}  // namespace
}  // namespace eng
