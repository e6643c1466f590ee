// The whole game by the autoplay bot, from a new game through the final boss and the ending:
// how many simulated hours it takes and how long the machine needs for it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "host/autoplay/autoplay.h"
#include "host/headless/headless_game.h"
#include "host/headless/headless_runner.h"
#include "host/record/run_tools.h"

namespace {

void BM_AutoplayFromANewGameToTheEnding(benchmark::State& state) {
    for (auto _ : state) {
        skr::HeadlessGameConfig config;
        config.asset_dir = SKORRATH_ASSET_DIR;
        config.seed = 1;
        // The share picture needs a folder, as the binary's save folder gives it.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / "skorrath_bench_autoplay";
        std::filesystem::create_directories(folder);
        config.settings.data_folder = folder.string();
        skr::HeadlessGame game(std::move(config));
        skr::Autoplay bot;
        skr::RunTools tools;
        tools.player = &bot;
        std::ostringstream err;
        const auto start = std::chrono::steady_clock::now();
        skr::run_script(game, skr::Script{}, skr::Options{}, -1, err, &tools);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!bot.reached_ending()) state.SkipWithError("the bot did not reach the ending");
        state.counters["simulated_hours"] = game.time() / 3600.0;
        state.counters["wall_seconds"] = wall;
    }
}
BENCHMARK(BM_AutoplayFromANewGameToTheEnding)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
