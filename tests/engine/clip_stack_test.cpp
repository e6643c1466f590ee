#include "engine/render/clip_stack.h"

#include <gtest/gtest.h>

#include "engine/display/frame_mapping.h"

namespace eng {
namespace {

// A 100 x 200 design shown on a 120 x 200 frame: 10-pixel bars left and right.
View letterboxed() {
    View view = make_view(120, 200, ResolutionPolicy::ShowAll);
    view.visible_origin = {0, 0};
    view.visible_size = {100, 200};
    return view;
}

void expect_rect(const PixelRect& r, int x, int y, int w, int h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.w, w);
    EXPECT_EQ(r.h, h);
}

TEST(ClipStack, TheDrawnAreaIsTheBottomClipAndPushedClipsNestInsideIt) {
    ClipStack clips;
    EXPECT_TRUE(clips.empty());
    EXPECT_FALSE(clips.hides_all());
    expect_rect(clips.limit({-5, -5, 500, 500}), -5, -5, 500, 500);

    const View view = letterboxed();
    const Affine to_frame = design_to_frame_affine(view);
    clips.start(to_frame, view, 120, 200);
    const PixelRect frame = clips.top();
    EXPECT_LE(frame.x + frame.w, 120);
    EXPECT_FALSE(frame.empty());

    clips.push(to_frame, {-1000, -1000, 3000, 3000});  // no wider than the frame's own clip
    expect_rect(clips.top(), frame.x, frame.y, frame.w, frame.h);
    clips.push(to_frame, {10, 10, 0, 20});  // no area: nothing gets through
    EXPECT_TRUE(clips.hides_all());
    EXPECT_TRUE(clips.limit({0, 0, 50, 50}).empty());

    clips.pop();
    clips.pop();
    clips.pop();  // unmatched: the frame's clip stays
    expect_rect(clips.top(), frame.x, frame.y, frame.w, frame.h);
    const PixelRect cut = clips.limit({-20, 0, 40, 10});
    EXPECT_EQ(cut.x, frame.x);
    EXPECT_EQ(cut.x + cut.w, 20);

    clips.start(to_frame, View{}, 120, 200);  // no visible area given: the whole frame
    expect_rect(clips.top(), 0, 0, 120, 200);
}

TEST(ClipStack, TheWholeFrameOpensTheBarsUntilItsPop) {
    ClipStack clips;
    const View view = letterboxed();
    const Affine to_frame = design_to_frame_affine(view);
    clips.start(to_frame, view, 120, 200);
    const PixelRect drawn = clips.top();
    ASSERT_GT(drawn.x, 0) << "the view should leave bars";
    clips.push(to_frame, {10, 10, 20, 20});
    clips.push_whole_frame();  // wider than the clip in force
    expect_rect(clips.top(), 0, 0, 120, 200);
    clips.pop();
    clips.pop();
    expect_rect(clips.top(), drawn.x, drawn.y, drawn.w, drawn.h);
}

}  // namespace
}  // namespace eng
