// Frames drawn from pictures resampled once to the frame's scale (and copied 1:1, with the clear
// left to what they do not cover) against the same frames scaled as they are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/director.h"
#include "engine/ports/null/memory_store.h"
#include "engine/ports/sdl/sdl_renderer.h"
#include "engine/store/kv_store.h"
#include "host/headless/headless_game.h"

namespace {

struct FrameDifference {
    long pixels = 0;
    long far_apart = 0;  // any channel more than kFarApart off
    double mean = 0;     // mean absolute difference per channel
};
constexpr int kFarApart = 64;

FrameDifference compare(const eng::Image& a, const eng::Image& b) {
    FrameDifference d;
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 4; ++c) {
            const int diff = std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            worst = std::max(worst, diff);
            sum += diff;
        }
        d.pixels += worst > 0;
        d.far_apart += worst > kFarApart;
    }
    d.mean = sum / static_cast<double>(a.rgba.size());
    return d;
}

// A save past the tutorial with a hero who kills and casts, so the frames hold flying numbers,
// coins, tinted bars and scaled, jumping and fading nodes.
std::unique_ptr<eng::KeyValueStore> fighting_save() {
    auto store = std::make_unique<eng::MemoryStore>();
    for (const char* seen : {"shown_t5_text", "shown_t6_text", "shown_t7_text", "shown_t8_text",
                             "tuto_step_3", "tuto_step_4"}) {
        store->set_bool(seen, true);
    }
    store->set_int("t1_defeat_monster_count", 10);
    store->set_int("t3_defeat_monster_count", 10);
    store->set_int("t4_defeat_monster_count", 10);
    store->set_int("player_level", 20);
    store->set_int("player_level_weapon", 30);
    store->set_int("player_level_magic_fire", 20);
    store->set_int("player_magic_type", 1);
    store->set_int("player_stage", 12);
    store->set_int("player_stage_record", 12);
    store->set_int("stage_12_boss_clear", 1);
    return store;
}

struct Moment {
    const char* what;
    std::function<void(skr::HeadlessGame&)> reach;
};

void tap_monster_for(skr::HeadlessGame& game, double seconds) {
    const eng::Size v = game.director().view().visible_size;
    for (double t = 0; t < seconds; t += 0.125) {
        game.tap({v.width * 0.5f, v.height * 0.55f});
        game.step(0.125);
    }
}

const Moment kMoments[] = {
    {"the loading picture", [](skr::HeadlessGame& g) { g.step(0.1); }},
    {"the main screen", [](skr::HeadlessGame& g) { g.step(3.6); }},
    {"a fight", [](skr::HeadlessGame& g) { tap_monster_for(g, 2.5); }},
    {"the fight further on", [](skr::HeadlessGame& g) { tap_monster_for(g, 0.4); }},
    {"the quit dialog over it",
     [](skr::HeadlessGame& g) {
         g.key_back();
         g.step(0.1);
     }},
};

// Draws every moment into a pair of renderers kept for the whole run (so a frame drawn over the
// last one would show what it failed to clear) and hands each pair of frames to `check`.
void for_each_moment(
    int width, int height,
    const std::function<void(const char*, const eng::Image&, const eng::Image&)>& check) {
    skr::HeadlessGameConfig config;
    config.asset_dir = SKORRATH_ASSET_DIR;
    config.frame_width = width;
    config.frame_height = height;
    config.seed = 11;
    config.store = fighting_save();
    skr::HeadlessGame game(std::move(config));
    std::string error;
    auto prescaled = eng::SdlRenderer::offscreen(width, height, &error);
    auto scaled = eng::SdlRenderer::offscreen(width, height, &error);
    ASSERT_TRUE(prescaled && scaled) << error;
    scaled->set_prescaled(false);
    for (const Moment& m : kMoments) {
        m.reach(game);
        eng::Image after, before;
        game.director().draw(*prescaled);
        game.director().draw(*scaled);
        ASSERT_TRUE(prescaled->read_pixels(&after, &error)) << error;
        ASSERT_TRUE(scaled->read_pixels(&before, &error)) << error;
        ASSERT_EQ(after.rgba.size(), before.rgba.size());
        check(m.what, after, before);
    }
}

TEST(PrescaledFrames, AtTheDesignSizeTheFramesAreIdentical) {
    for_each_moment(640, 1136, [](const char* what, const eng::Image& a, const eng::Image& b) {
        EXPECT_EQ(compare(a, b).pixels, 0) << what;
    });
}

TEST(PrescaledFrames, AtTheWindowSizeTheyDifferOnlyByResampling) {
    for_each_moment(540, 960, [](const char* what, const eng::Image& a, const eng::Image& b) {
        const FrameDifference d = compare(a, b);
        const long pixels = static_cast<long>(a.rgba.size() / 4);
        // Resampling moves edges by a fraction of a pixel: small differences along them, a few
        // sharp ones, never whole areas (a picture missing, misplaced or left uncleared).
        EXPECT_LT(d.mean, 2.0) << what;
        EXPECT_LT(d.far_apart, pixels / 100) << what;
    });
}

}  // namespace
