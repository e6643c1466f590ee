/*
 * Pins which scaling policy is chosen for a frame's width and height.
 */
#include <gtest/gtest.h>

#include "game/app/app_delegate.h"

namespace skr {
namespace {

TEST(ResolutionPolicy, ChosenFromTheFrameSize) {
    using P = eng::ResolutionPolicy;
    struct Case {
        int w, h;
        P policy;
    };
    // FixedWidth goes with frames at most 640 wide and less than 1136 high; the rows at 640, 641
    // and 1136 sit right at those limits.
    const Case cases[] = {{720, 1280, P::ShowAll},    {480, 800, P::FixedWidth},
                          {600, 1024, P::FixedWidth}, {768, 1024, P::ShowAll},
                          {640, 1135, P::FixedWidth}, {641, 1135, P::ShowAll},
                          {540, 1136, P::ShowAll},    {540, 960, P::FixedWidth}};
    for (const Case& c : cases) {
        EXPECT_EQ(AppDelegate::choose_policy(c.w, c.h), c.policy) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace skr
