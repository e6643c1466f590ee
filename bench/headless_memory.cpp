// What a long headless run keeps: the peak resident memory of a busy battle played for 1,000,
// 4,000 and 8,000 simulated seconds with the real save, each in a process of its own (a peak
// only ever grows). Flat figures mean nothing piles up with the length of the run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "battle_save.h"
#include "engine/ports/sdl/sqlite/sqlite_store.h"
#include "host/headless/headless_game.h"

namespace {

namespace fs = std::filesystem;

// Plays `seconds` of battle and returns the process's peak resident memory in KiB.
long play_and_measure(int seconds, const fs::path& folder) {
    auto opened = eng::SqliteStore::open((folder / "save.sqlite").string());
    if (!opened.store) return -1;
    bench_support::fill_battle_save(*opened.store);
    skr::HeadlessGameConfig c;
    c.asset_dir = SKORRATH_ASSET_DIR;
    c.seed = 2024;
    c.store = std::move(opened.store);
    skr::HeadlessGame game(std::move(c));
    const eng::Vec2 monster = bench_support::monster_point(game, 640, 1136);
    game.step(3.5);
    for (long frame = 0; frame < seconds * 60L; ++frame) {
        if (bench_support::taps_on_frame(frame)) game.tap(monster);
        game.step_frame();
        bench_support::answer_notice(game, frame);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_HeadlessPeakMemory(benchmark::State& state) {
    const int seconds = static_cast<int>(state.range(0));
    const fs::path folder =
        fs::temp_directory_path() / ("skr_bench_memory_" + std::to_string(::getpid()));
    long peak_kib = -1;
    for (auto _ : state) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe failed");
            break;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            const long kib = play_and_measure(seconds, folder);
            _exit(write(fds[1], &kib, sizeof kib) == sizeof kib ? 0 : 1);
        }
        close(fds[1]);
        if (read(fds[0], &peak_kib, sizeof peak_kib) != sizeof peak_kib) peak_kib = -1;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (peak_kib < 0) state.SkipWithError("the run failed");
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    state.counters["max_rss_mb"] = static_cast<double>(peak_kib) / 1024.0;
    state.counters["simulated_s"] = seconds;
}
BENCHMARK(BM_HeadlessPeakMemory)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
