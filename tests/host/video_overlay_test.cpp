/*
 * Puts VideoOverlayRenderer in front of a renderer that only records, and compares what reaches it
 * with and without a video playing. Without one, the calls pass through unchanged; once seconds
 * left are set, the same frame gains an opaque cover and a caption before it ends.
 */
#include "host/common/video_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/picture_cache.h"
#include "engine/core/services.h"
#include "engine/display/view.h"
#include "engine/ports/sdl/sdl_backends.h"

namespace skr {
namespace {

// Remembers the order of what it is asked to draw.
class RecordingRenderer : public eng::Renderer {
  public:
    bool draws() const override { return true; }
    void begin_frame(const eng::View&, eng::Color3) override { calls.push_back("begin"); }
    void draw_image(const eng::ImageRef&, eng::Rect, const eng::Affine&, eng::Size, eng::Color3,
                    float, bool) override {
        calls.push_back("image");
    }
    // Keeps only the latest fill, so its position, size and opacity describe the cover only while
    // the frame has a single fill.
    void fill_rect(const eng::Affine& at, eng::Size size, eng::Color3, float opacity) override {
        calls.push_back("fill");
        last_fill_origin = {at.tx, at.ty};
        last_fill = size;
        last_opacity = opacity;
    }
    void push_clip(eng::Rect) override {}
    void pop_clip() override {}
    void end_frame() override { calls.push_back("end"); }
    bool save_png(const std::string&, std::string*) override { return false; }

    std::vector<std::string> calls;
    eng::Vec2 last_fill_origin{};
    eng::Size last_fill{};
    float last_opacity = 0;
};

TEST(VideoOverlay, CoversTheVisibleAreaOnlyWhileAVideoPlays) {
    eng::PictureCache pictures(SKORRATH_ASSET_DIR);
    std::unique_ptr<eng::TextEngine> text = eng::make_text_engine();
    // The services hold plain pointers to the picture cache and the text engine, both owned by
    // this test, and must be set before the overlay draws its caption.
    eng::Services s;
    s.pictures = &pictures;
    s.text = text.get();
    eng::set_services(s);

    RecordingRenderer inner;
    VideoOverlayRenderer overlay(inner);
    const eng::View view = eng::make_view(480, 800, eng::ResolutionPolicy::FixedWidth);

    // No seconds have been set yet, so the inner renderer must see exactly the scene's own three
    // calls.
    overlay.begin_frame(view, eng::kBlack);
    overlay.fill_rect(eng::Affine{}, {10, 10}, eng::kWhite, 1.0f);
    overlay.end_frame();
    EXPECT_EQ(inner.calls, (std::vector<std::string>{"begin", "fill", "end"}));

    // Forgets the first frame, so that the indexes and counts below belong to the video frame
    // alone.
    inner.calls.clear();
    overlay.set_seconds_left(4.2);
    overlay.begin_frame(view, eng::kBlack);
    overlay.end_frame();
    // Guards the index below: a covered frame has at least its begin, the cover and its end.
    ASSERT_GE(inner.calls.size(), 3u);
    EXPECT_EQ(inner.calls[1], "fill") << "the video covers the scene first";
    EXPECT_EQ(inner.calls.back(), "end") << "and is drawn inside the frame";
    // One opaque cover over the whole visible area; everything after it is the caption.
    auto fills = std::count(inner.calls.begin(), inner.calls.end(), "fill");
    // The scene fills nothing in this frame, so the one fill is the overlay's, and the recorded
    // last fill must be the cover.
    EXPECT_EQ(fills, 1);
    EXPECT_FLOAT_EQ(inner.last_fill.width, view.visible_size.width);
    EXPECT_FLOAT_EQ(inner.last_fill.height, view.visible_size.height);
    EXPECT_FLOAT_EQ(inner.last_fill_origin.x, view.visible_origin.x);
    EXPECT_FLOAT_EQ(inner.last_opacity, 1.0f);
    EXPECT_GT(std::count(inner.calls.begin(), inner.calls.end(), "image"), 0)
        << "title and countdown are drawn";

    // Clears the pointers before the text engine and the picture cache are destroyed at the end of
    // the test.
    eng::set_services({});
}

}  // namespace
}  // namespace skr
