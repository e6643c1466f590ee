/*
 * Checks that a render target draws through an offscreen renderer made by a factory in the shared
 * services, and that saving reports its result through a callback. The first test installs a
 * factory that returns a recorder, the second installs none.
 */
#include "engine/render/render_target.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine_fixture.h"
#include "recording_renderer.h"

namespace eng {
namespace {

using testing::EngineTest;
class RenderTargets : public EngineTest {};

TEST_F(RenderTargets, DrawsThroughTheOffscreenRendererAndReportsTheSave) {
    testing::RecordingRenderer* made = nullptr;
    int asked_w = 0, asked_h = 0;
    Services s;
    s.make_offscreen = [&](int w, int h) -> std::unique_ptr<Renderer> {
        asked_w = w;
        asked_h = h;
        auto r = std::make_unique<testing::RecordingRenderer>();
        r->save_result = true;
        // The target takes ownership, so this pointer may be used only while `target` lives.
        made = r.get();
        return r;
    };
    set_services(s);
    auto target = RenderTarget::create(320, 200);
    ASSERT_TRUE(target);
    EXPECT_EQ(asked_w, 320);
    EXPECT_EQ(asked_h, 200);
    auto node = Sprite::create_solid({20, 20}, kWhite);
    node->set_position(100, 100);
    target->render(*node);
    ASSERT_EQ(made->calls.size(), 1u);
    // The sprite is centred on (100, 100), so half of 20 comes off each side.
    EXPECT_EQ(made->calls[0].world, (Rect{90, 90, 20, 20}));
    bool ok = false;
    std::string where;
    target->save_png("/tmp/x.png", [&](bool o, const std::string& p) {
        ok = o;
        where = p;
    });
    // Read straight after the call, so the callback has to run before `save_png` returns.
    EXPECT_TRUE(ok);
    EXPECT_EQ(where, "/tmp/x.png");
    EXPECT_EQ(made->saved_to, "/tmp/x.png");
}

TEST_F(RenderTargets, WithoutDrawingTheSaveReportsFailure) {
    auto target = RenderTarget::create(10, 10);
    ASSERT_TRUE(target);
    // `ok` starts as true so that only the callback can make it false.
    bool called = false, ok = true;
    target->save_png("/tmp/never.png", [&](bool o, const std::string&) {
        called = true;
        ok = o;
    });
    EXPECT_TRUE(called);
    EXPECT_FALSE(ok);
    // A side of zero gives no target at all, unlike a missing factory.
    EXPECT_EQ(RenderTarget::create(0, 10), nullptr);
}

}  // namespace
}  // namespace eng
