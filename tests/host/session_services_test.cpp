#include "host/common/session_services.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/director.h"
#include "engine/core/services.h"
#include "engine/display/view.h"
#include "engine/render/renderer.h"

namespace skr {
namespace {

// The timed bonuses read eng::wall_clock_ms: the window must feed it the real clock, a headless
// run the simulated one, or a replay would depend on how fast the machine ran it.
TEST(SessionServices, TheWindowReadsTheRealClockAndHeadlessTheSimulatedOne) {
    SessionServices parts;
    eng::Director director(eng::make_view(640, 1136, eng::ResolutionPolicy::ShowAll));
    director.step(2.5f, nullptr);

    install_session_services(parts, director, SessionClock::simulated);
    EXPECT_EQ(eng::wall_clock_ms(), 2500u);
    EXPECT_EQ(eng::services().director, &director);

    const uint64_t before = real_wall_clock_ms();
    install_session_services(parts, director, SessionClock::real);
    const uint64_t read = eng::wall_clock_ms();
    EXPECT_GE(read, before);
    EXPECT_LE(read, real_wall_clock_ms());
    // a date in this century, not milliseconds since the process or the machine started
    EXPECT_GT(read, 946684800000u);
    eng::set_services({});
}

// The browser hands its own off-screen frames and clock through the same wiring.
TEST(SessionServices, APlatformsOffscreenRendererAndClockReachTheEngine) {
    SessionServices parts;
    parts.entropy = make_session_entropy(7);
    eng::Director director(eng::make_view(640, 1136, eng::ResolutionPolicy::ShowAll));
    int asked_w = 0, asked_h = 0;
    PlatformHooks hooks;
    hooks.make_offscreen = [&](int w, int h) -> std::unique_ptr<eng::Renderer> {
        asked_w = w;
        asked_h = h;
        return std::make_unique<eng::NullRenderer>();
    };
    hooks.wall_clock_ms = [] { return uint64_t{1234}; };

    install_engine_services(parts, director, hooks);
    EXPECT_EQ(eng::wall_clock_ms(), 1234u);
    EXPECT_EQ(eng::services().entropy, parts.entropy.get());
    ASSERT_TRUE(eng::services().make_offscreen);
    EXPECT_NE(eng::services().make_offscreen(30, 40), nullptr);
    EXPECT_EQ(asked_w, 30);
    EXPECT_EQ(asked_h, 40);
    eng::set_services({});
}

}  // namespace
}  // namespace skr
