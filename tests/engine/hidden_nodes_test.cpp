// A picture over the whole view hides what lies under it: those nodes are not drawn and their
// pictures are not decoded, while anything less certain is drawn as usual.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/picture_cache.h"
#include "engine/core/director.h"
#include "engine/core/picture_warmup.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/display/view.h"
#include "engine/render/image.h"
#include "engine_fixture.h"
#include "recording_renderer.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Sets the colour bytes to 200 and every fourth byte, from index 3, to the given alpha. The first
// see_through_pixels pixels are then cleared to alpha 0, so that count must not exceed w * h.
Image filled(int w, int h, uint8_t alpha_everywhere, int see_through_pixels = 0) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 200);
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = alpha_everywhere;
    for (int i = 0; i < see_through_pixels; ++i) img.rgba[static_cast<size_t>(i) * 4 + 3] = 0;
    return img;
}

// Gives each test a directory of its own with four pictures in it and puts a PictureCache over
// that directory into the services, so that sprites can be created from bare file names.
class HiddenNodes : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id and test name keep tests run in parallel from sharing or deleting each
        // other's files.
        dir_ = fs::temp_directory_path() /
               ("skr_hidden_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        save("under.png", filled(40, 40, 255));
        // 64 x 114 is exactly the size of the view in these tests; under.png is told apart later
        // by its width of 40.
        save("cover.png", filled(64, 114, 255));
        save("cover_hole.png", filled(64, 114, 255, 1));
        save("cover_soft.png", filled(64, 114, 254));
        // Built only now because the directory must be known first. The services point at this
        // member, so TearDown() clears them while the cache still exists.
        pictures_.emplace(dir_.string());
        Services s;
        s.pictures = &*pictures_;
        set_services(s);
    }
    void TearDown() override {
        set_services(Services{});
        fs::remove_all(dir_);
    }
    void save(const std::string& name, const Image& img) {
        std::string err;
        // A failed ASSERT leaves only this helper, not SetUp().
        ASSERT_TRUE(save_png(img, (dir_ / name).string(), &err)) << err;
    }

    fs::path dir_;
    std::optional<PictureCache> pictures_;
};

TEST_F(HiddenNodes, OnlyACertainOpaqueCoverHidesWhatIsUnderIt) {
    // The view is 64 x 114 design units with the origin at (0, 0).
    const View view = make_view(64, 114, ResolutionPolicy::ShowAll, {64, 114});
    struct Case {
        const char* name;
        const char* cover;
        Vec2 position;
        float scale;
        int opacity;
        bool visible;
        bool hides;
    };
    // At scale 1.5 from (-10, -10) the cover reaches (86, 161), past the view's (64, 114). Moved
    // up by one it leaves a strip open at the bottom, and at scale 0.9 it is only 57.6 x 102.6.
    const Case cases[] = {
        {"an opaque picture over the whole view", "cover.png", {0, 0}, 1, 255, true, true},
        {"scaled up past the view", "cover.png", {-10, -10}, 1.5f, 255, true, true},
        {"one clear pixel", "cover_hole.png", {0, 0}, 1, 255, true, false},
        {"almost opaque everywhere", "cover_soft.png", {0, 0}, 1, 255, true, false},
        {"drawn translucent", "cover.png", {0, 0}, 1, 254, true, false},
        {"moved one unit up", "cover.png", {0, 1}, 1, 255, true, false},
        {"too small", "cover.png", {0, 0}, 0.9f, 255, true, false},
        {"hidden itself", "cover.png", {0, 0}, 1, 255, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the case before decoded, so that the count below is this case's own.
        pictures_->purge_unused();
        Director director(view);
        NodePtr scene = Node::create();
        auto under = Sprite::create("under.png");
        under->set_position(20, 20);
        scene->add_child(under, 1);
        auto under_child = Sprite::create("under.png");
        under->add_child(under_child, -1);
        auto cover = Sprite::create(c.cover);
        // With the anchor in the corner, the position is where the cover starts and scaling grows
        // it away from that point.
        cover->set_anchor({0, 0});
        cover->set_position(c.position);
        cover->set_scale(c.scale);
        cover->set_opacity(c.opacity);
        cover->set_visible(c.visible);
        scene->add_child(cover, 20);
        auto above = Sprite::create_solid({5, 5}, {1, 2, 3});
        scene->add_child(above, 21);
        director.run_scene(scene);
        under.reset();
        under_child.reset();
        cover.reset();

        testing::RecordingRenderer r;
        director.draw(r);
        int unders = 0, covers = 0, fills = 0;
        for (const auto& call : r.calls) {
            if (call.kind == "fill") {
                ++fills;
            } else if (call.image->width == 40) {
                ++unders;
            } else {
                ++covers;
            }
        }
        // The sprite and its child both draw under.png: two calls when uncovered, but one decoded
        // picture.
        EXPECT_EQ(unders, c.hides ? 0 : 2);
        // A visible cover is drawn even when it is not fit to hide anything.
        EXPECT_EQ(covers, c.visible ? 1 : 0);
        EXPECT_EQ(fills, 1) << "what lies above the cover is always drawn";
        // Hidden pictures are never decoded.
        EXPECT_EQ(pictures_->decoded_count(), (c.hides ? 0u : 1u) + (c.visible ? 1u : 0u));
    }
}

TEST_F(HiddenNodes, ASolidFillOverTheViewHidesAndTheCoverDrawsItsOwnChildren) {
    const View view = make_view(64, 114, ResolutionPolicy::ShowAll, {64, 114});
    Director director(view);
    NodePtr scene = Node::create();
    scene->add_child(Sprite::create("under.png"), 0);
    auto fill = Sprite::create_solid({64, 114}, {9, 9, 9});
    fill->set_anchor({0, 0});
    // This child is drawn before its parent and ends up beneath the fill, yet only nodes outside
    // the cover are skipped: of the two under.png sprites, this one is still drawn.
    fill->add_child(Sprite::create("under.png"), -1);
    scene->add_child(fill, 5);
    director.run_scene(scene);
    testing::RecordingRenderer r;
    director.draw(r);
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[0].kind, "image") << "the cover's own child below it";
    EXPECT_EQ(r.calls[1].kind, "fill");
}

TEST_F(HiddenNodes, SpareTimeDecodesShownPicturesOneAtATime) {
    NodePtr root = Node::create();
    auto a = Sprite::create("under.png");
    auto b = Sprite::create("cover.png");
    auto hidden = Sprite::create("cover_soft.png");
    hidden->set_visible(false);
    a->add_child(Sprite::create_solid({4, 4}, {0, 0, 0}));
    b->add_child(hidden);
    root->add_child(a);
    root->add_child(b);
    // Each call decodes at most one picture and reports whether it found one: first a, then b.
    EXPECT_TRUE(prepare_next_picture(*root));
    EXPECT_FALSE(a->picture_pending());
    EXPECT_TRUE(b->picture_pending());
    EXPECT_TRUE(prepare_next_picture(*root));
    EXPECT_FALSE(b->picture_pending());
    EXPECT_FALSE(prepare_next_picture(*root)) << "solid fills and hidden sprites need nothing";
    EXPECT_TRUE(hidden->picture_pending());
    EXPECT_EQ(pictures_->decoded_count(), 2u);
    // A prepared picture is what drawing uses: nothing more is decoded.
    testing::RecordingRenderer r;
    // The tree is visited without a Director, so the frame must be begun by hand.
    r.begin_frame(make_view(64, 114, ResolutionPolicy::ShowAll, {64, 114}), kBlack);
    root->visit(r, Affine{}, 1.0f);
    EXPECT_EQ(pictures_->decoded_count(), 2u);
    // The calls are a, its fill child and b.
    EXPECT_EQ(r.calls.size(), 3u);
}

}  // namespace
}  // namespace eng
