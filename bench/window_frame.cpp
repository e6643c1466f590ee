// What stepping and drawing one frame costs in CPU, idle on the main screen and in a busy battle,
// in this process on the off-screen software renderer, beside a bare cleared frame of the same
// size drawn after each of the game's frames. A store in memory and no sound: this isolates the
// frame's own work (for the whole game in a window, see window_process). The time shown is the
// game frame's process CPU; "x_bare" is the game's CPU over the bare frames'.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "battle_save.h"
#include "engine/core/director.h"
#include "engine/ports/null/memory_store.h"
#include "engine/ports/sdl/sdl_renderer.h"
#include "engine/store/kv_store.h"
#include "host/headless/headless_game.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class Play { Idle, Battle };

// Where the frames go: the game's off-screen renderer and, made the same way, the bare one.
struct Surface {
    SDL_Surface* pixels = nullptr;
    std::unique_ptr<eng::SdlRenderer> renderer;
    SDL_Renderer* bare = nullptr;

    ~Surface() {
        if (bare) SDL_DestroyRenderer(bare);
        if (pixels) SDL_FreeSurface(pixels);
    }

    bool open(std::string* why) {
        renderer = eng::SdlRenderer::offscreen(kWidth, kHeight, why);
        pixels = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        bare = pixels ? SDL_CreateSoftwareRenderer(pixels) : nullptr;
        if (!renderer || !bare) {
            if (why->empty()) *why = SDL_GetError();
            return false;
        }
        return true;
    }

    void bare_frame() {
        SDL_SetRenderDrawColor(bare, 0, 0, 0, 255);
        SDL_RenderClear(bare);
        SDL_RenderPresent(bare);
    }
};

void BM_WindowFrame(benchmark::State& state, Play play) {
    Surface surface;
    std::string why;
    if (!surface.open(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    auto store = std::make_unique<eng::MemoryStore>();
    bench_support::fill_battle_save(*store);
    skr::HeadlessGameConfig config;
    config.asset_dir = SKORRATH_ASSET_DIR;
    config.frame_width = kWidth;
    config.frame_height = kHeight;
    config.seed = 7;
    config.store = std::move(store);
    skr::HeadlessGame game(std::move(config));
    const eng::Vec2 monster = bench_support::monster_point(game, kWidth, kHeight);
    long frame = 0;
    auto one_frame = [&] {
        if (play == Play::Battle && bench_support::taps_on_frame(frame)) game.tap(monster);
        game.step_frame(surface.renderer.get());
        if (play == Play::Battle) bench_support::answer_notice(game, frame);
        ++frame;
    };
    // Past the loading picture, and for a battle into the fight; every picture decoded.
    for (int i = 0; i < 6 * 60; ++i) one_frame();

    // Each game frame is followed by a bare one, so both meet the same machine: on a busy one the
    // CPU a frame takes swings with what else runs.
    double game_cpu = 0, bare_cpu = 0;
    for (auto _ : state) {
        const double t0 = process_cpu_seconds();
        one_frame();
        const double t1 = process_cpu_seconds();
        surface.bare_frame();
        const double t2 = process_cpu_seconds();
        game_cpu += t1 - t0;
        bare_cpu += t2 - t1;
        state.SetIterationTime(t1 - t0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = game_cpu / n * 1e3;
    state.counters["bare_ms"] = bare_cpu / n * 1e3;
    state.counters["x_bare"] = bare_cpu > 0 ? game_cpu / bare_cpu : 0;
}

BENCHMARK_CAPTURE(BM_WindowFrame, idle_offscreen, Play::Idle)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_WindowFrame, battle_offscreen, Play::Battle)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(600);

}  // namespace
