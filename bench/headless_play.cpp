// Headless play speed in a real battle: how many simulated seconds the whole game runs per
// wall-clock second from a save past the tutorial, tapped 8 times a second (kills, coins, chests,
// level-ups, spells cast), and how long a launch takes up to its first frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "battle_save.h"
#include "engine/core/director.h"
#include "engine/ports/null/memory_store.h"
#include "engine/ports/sdl/sqlite/sqlite_store.h"
#include "host/headless/headless_game.h"

namespace {

namespace fs = std::filesystem;

skr::HeadlessGameConfig config() {
    skr::HeadlessGameConfig c;
    c.asset_dir = SKORRATH_ASSET_DIR;
    c.seed = 2024;
    return c;
}

class SaveFolder {
  public:
    SaveFolder()
        : path_(fs::temp_directory_path() / ("skr_bench_battle_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~SaveFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string save() const { return (path_ / "save.sqlite").string(); }

  private:
    fs::path path_;
};

// One iteration = one simulated second: 60 frames with 8 taps on the monster.
void run_battle(benchmark::State& state, skr::HeadlessGameConfig c) {
    skr::HeadlessGame game(std::move(c));
    const eng::Vec2 monster = bench_support::monster_point(game, 640, 1136);
    long frame = 0;
    auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            if (bench_support::taps_on_frame(frame)) game.tap(monster);
            game.step_frame();
            bench_support::answer_notice(game, frame);
        }
    };
    game.step(3.5);  // past the loading picture
    play(5 * 60);    // into the fight: spells cast, coins in the air
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) play(60);
    // Per second of wall-clock time: waiting on the disk counts.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["simulated_s_per_s"] = static_cast<double>(state.iterations()) / wall;
    state.counters["simulated_s"] = game.time();
    state.counters["hero_level"] = static_cast<double>(game.store().get_int("player_level", 0));
    state.counters["gold"] = static_cast<double>(game.store().get_int("s_player_cola", 0));
}

// The game as the binary runs it: the save is the SQLite file, every write flushed.
void BM_HeadlessBattle(benchmark::State& state) {
    SaveFolder folder;
    auto opened = eng::SqliteStore::open(folder.save());
    if (!opened.store) {
        state.SkipWithError(opened.message.c_str());
        return;
    }
    bench_support::fill_battle_save(*opened.store);
    skr::HeadlessGameConfig c = config();
    c.store = std::move(opened.store);
    run_battle(state, std::move(c));
}
BENCHMARK(BM_HeadlessBattle)->Unit(benchmark::kMillisecond)->Iterations(3000);

// The same battle on a store in memory: the difference is what the save file's writes cost.
void BM_HeadlessBattleMemoryStore(benchmark::State& state) {
    auto store = std::make_unique<eng::MemoryStore>();
    bench_support::fill_battle_save(*store);
    skr::HeadlessGameConfig c = config();
    c.store = std::move(store);
    run_battle(state, std::move(c));
}
BENCHMARK(BM_HeadlessBattleMemoryStore)->Unit(benchmark::kMillisecond)->Iterations(3000);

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
