// Headless play speed: how many simulated seconds the whole game runs per wall-clock second while
// being tapped 8 times a second, and how long a launch takes up to its first frame.
#include <benchmark/benchmark.h>

#include "engine/core/director.h"
#include "host/headless_game.h"

namespace {

skr::HeadlessGameConfig config() {
    skr::HeadlessGameConfig c;
    c.asset_dir = SKORRATH_ASSET_DIR;
    c.seed = 2024;
    return c;
}

// One iteration = one simulated second: 60 frames with a tap every 7.5 frames on the monster.
void BM_HeadlessPlayTapping8PerSecond(benchmark::State& state) {
    skr::HeadlessGame game(config());
    game.step(3.5);  // past the loading picture
    const eng::Size visible = game.director().view().visible_size;
    const eng::Vec2 monster{visible.width * 0.5f, visible.height * 0.5f};
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i, ++frame) {
            if (frame * 8 % 60 < 8) game.tap(monster);
            game.step_frame();
        }
    }
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["simulated_s"] = game.time();
}
BENCHMARK(BM_HeadlessPlayTapping8PerSecond)->Unit(benchmark::kMillisecond);

// From nothing to the first finished frame: services, scene set-up, main screen, one step.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        skr::HeadlessGame game(config());
        game.step_frame();
        benchmark::DoNotOptimize(game.time());
    }
}
BENCHMARK(BM_LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
