// What the windowed game costs the machine, measured from outside as a player runs it: the real
// binary with a real SQLite save and its sound mixed (SDL's disk audio driver writing to /dev/null
// at the device's pace, so the mixer does all its work), next to the bare window (bare_window: a
// 60 Hz window that clears and presents, nothing else) started the same way. Runs of the two
// alternate, so each pair meets the same load of a shared machine; the ratios of the pairs are
// given as min / median / max.
//
//  - CPU: all threads' CPU per second of wall-clock time once past start-up, idle on the main
//    screen and in a battle tapped 8 times a second (x_bare_*);
//  - peak memory (max RSS) of the idle run (rss_x_bare_*);
//  - start-up: from the exec to the first presented frame (x_bare_*).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "battle_save.h"
#include "child_process.h"
#include "engine/ports/sdl/sqlite/sqlite_store.h"

namespace {

namespace fs = std::filesystem;
using bench_support::ChildProcess;
using bench_support::Clock;
using bench_support::seconds_between;

constexpr const char* kFirstFrame = "first frame on screen";
constexpr double kWarmSeconds = 5;  // past the loading picture and the pictures loaded after it

// A fresh folder per run: the save (a battle save for every run, so idle and battle start alike),
// the window settings, the battle's script.
class RunFolder {
  public:
    explicit RunFolder(const std::string& name)
        : path_(fs::temp_directory_path() /
                ("skr_bench_" + name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_ / "data");
        fs::create_directories(path_ / "config");
        auto opened = eng::SqliteStore::open((path_ / "data" / "save.sqlite").string());
        if (opened.store) bench_support::fill_battle_save(*opened.store);
    }
    ~RunFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string data() const { return (path_ / "data").string(); }
    std::string config() const { return (path_ / "config").string(); }
    // Eight taps a second on the monster from the end of the loading picture.
    std::string battle_script(double seconds) const {
        const std::string file = (path_ / "battle.txt").string();
        std::ofstream out(file);
        for (double t = 3.5; t < seconds; t += 0.125) {
            out << "at " << t << " tap 270 448\n";
        }
        return file;
    }

  private:
    fs::path path_;
};

std::vector<std::string> environment(const RunFolder& folder) {
    return {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null",
            "XDG_CONFIG_HOME=" + folder.config(), "XDG_DATA_HOME=" + folder.data()};
}

struct RunFigures {
    bool ok = false;
    double first_frame_s = 0;  // exec to the first present
    double cpu_per_s = 0;      // CPU seconds per wall-clock second past the warm-up
    double max_rss_mb = 0;
};

// Starts the program, waits for its first frame, measures its CPU over [warm, warm + measure]
// seconds after it, and waits for its end.
RunFigures measure(const std::vector<std::string>& argv, const RunFolder& folder,
                   double measure_s) {
    RunFigures f;
    ChildProcess child(argv, environment(folder));
    if (!child.running()) return f;
    Clock::time_point first{};
    if (!child.wait_for_line(kFirstFrame, &first)) return f;
    f.first_frame_s = seconds_between(child.started(), first);
    if (measure_s > 0) {
        std::this_thread::sleep_until(first + std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(kWarmSeconds)));
        const auto t0 = Clock::now();
        const double c0 = child.cpu_seconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(measure_s));
        const auto t1 = Clock::now();
        const double c1 = child.cpu_seconds();
        f.cpu_per_s = (c1 - c0) / seconds_between(t0, t1);
    }
    f.max_rss_mb = child.wait();
    f.ok = child.exit_ok();
    return f;
}

// The game this build made, or another build's (SKORRATH_BENCH_GAME=path), to compare two.
std::string game_binary() {
    const char* other = std::getenv("SKORRATH_BENCH_GAME");
    return other && *other ? other : SKORRATH_BINARY;
}

std::vector<std::string> game_command(const RunFolder& folder, double run_for,
                                      const std::string& script) {
    std::vector<std::string> argv = {
        game_binary(), "--verbose",   "--frame",   "540x960",
        "--data-dir",  folder.data(), "--run-for", std::to_string(run_for)};
    if (!script.empty()) {
        argv.push_back("--script");
        argv.push_back(script);
    }
    return argv;
}

std::vector<std::string> bare_command(double run_for) {
    return {BARE_WINDOW_BINARY, "--run-for", std::to_string(run_for)};
}

void put_spread(benchmark::State& state, const std::string& name, const std::vector<double>& v) {
    const bench_support::Spread s = bench_support::spread_of(v);
    state.counters[name + "_min"] = s.min;
    state.counters[name + "_median"] = s.median;
    state.counters[name + "_max"] = s.max;
}

bool have_display(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    state.SkipWithError("no display (run through bench.sh, which starts one)");
    return false;
}

enum class Play { Idle, Battle };

void BM_WindowCpu(benchmark::State& state, Play play) {
    if (!have_display(state)) return;
    const double measure_s = play == Play::Idle ? 14 : 8;
    const double run_for = kWarmSeconds + measure_s + 1.5;
    std::vector<double> ratios, rss_ratios, game_ms, bare_ms, game_rss;
    long round = 0;
    for (auto _ : state) {
        RunFolder folder(play == Play::Idle ? "idle" : "battle");
        const std::string script = play == Play::Battle ? folder.battle_script(run_for) : "";
        RunFigures game, bare;
        // Which of the pair goes first alternates, so neither always meets a warmer machine.
        for (int k = 0; k < 2; ++k) {
            if ((k + round) % 2 == 0) {
                game = measure(game_command(folder, run_for, script), folder, measure_s);
            } else {
                bare = measure(bare_command(run_for), folder, measure_s);
            }
        }
        ++round;
        if (!game.ok || !bare.ok || bare.cpu_per_s <= 0) {
            state.SkipWithError("a run did not finish as it should");
            return;
        }
        state.SetIterationTime(game.cpu_per_s);
        ratios.push_back(game.cpu_per_s / bare.cpu_per_s);
        rss_ratios.push_back(game.max_rss_mb / bare.max_rss_mb);
        game_ms.push_back(game.cpu_per_s * 1000 / 60);
        bare_ms.push_back(bare.cpu_per_s * 1000 / 60);
        game_rss.push_back(game.max_rss_mb);
    }
    put_spread(state, "x_bare", ratios);
    state.counters["game_max_rss_mb"] = bench_support::spread_of(game_rss).median;
    state.counters["game_cpu_ms_per_frame"] = bench_support::spread_of(game_ms).median;
    state.counters["bare_cpu_ms_per_frame"] = bench_support::spread_of(bare_ms).median;
    if (play == Play::Idle) put_spread(state, "rss_x_bare", rss_ratios);
}
BENCHMARK_CAPTURE(BM_WindowCpu, idle, Play::Idle)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_WindowCpu, battle, Play::Battle)->UseManualTime()->Iterations(3);

// Exec to the first presented frame, the game beside the bare window.
void BM_WindowStartup(benchmark::State& state) {
    if (!have_display(state)) return;
    std::vector<double> ratios, game_ms, bare_ms;
    long round = 0;
    for (auto _ : state) {
        RunFolder folder("startup");
        RunFigures game, bare;
        for (int k = 0; k < 2; ++k) {
            if ((k + round) % 2 == 0) {
                game = measure(game_command(folder, 0.05, ""), folder, 0);
            } else {
                bare = measure(bare_command(0), folder, 0);
            }
        }
        ++round;
        if (!game.ok || !bare.ok) {
            state.SkipWithError("a run did not finish as it should");
            return;
        }
        state.SetIterationTime(game.first_frame_s);
        ratios.push_back(game.first_frame_s / bare.first_frame_s);
        game_ms.push_back(game.first_frame_s * 1000);
        bare_ms.push_back(bare.first_frame_s * 1000);
    }
    put_spread(state, "x_bare", ratios);
    state.counters["game_ms_median"] = bench_support::spread_of(game_ms).median;
    state.counters["bare_ms_median"] = bench_support::spread_of(bare_ms).median;
}
BENCHMARK(BM_WindowStartup)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
