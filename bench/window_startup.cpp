// Start-up of the windowed game: milliseconds from process start to the first frame on screen, as
// the binary itself reports with --verbose, in runs paired with a bare SDL program that only shows
// a cleared frame of the same size (bare_window, which reports the same figure). Under a virtual X
// server (xvfb-run) when no display is set; bench.sh starts one for the whole run. The time shown
// is the game's; "bare_ms" is the bare window's mean and "x_bare" the ratio of the two means.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Phases {
    double first_frame = -1;
    double renderer = -1;
    double scene = -1;
};

double figure_after(const std::string& said, const std::string& lead) {
    const auto at = said.find(lead);
    if (at == std::string::npos) return -1;
    return std::atof(said.c_str() + at + lead.size());
}

std::string run(const std::string& command) {
    const char* display = std::getenv("DISPLAY");
    const std::string wrap = display && *display ? "" : "xvfb-run -a -s '-screen 0 1280x1024x24' ";
    std::string said;
    if (FILE* out = popen((wrap + command + " 2>&1").c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), out)) said += buffer.data();
        pclose(out);
    }
    return said;
}

Phases run_game(const std::string& renderer, const std::string& data_dir) {
    const std::string said =
        run("'" SKORRATH_BINARY "' --verbose --frame 540x960 --run-for 0.2 --data-dir '" +
            data_dir + "' --setting renderer=" + renderer);
    return {figure_after(said, "first frame on screen "), figure_after(said, "renderer ready at "),
            figure_after(said, "scene ready at ")};
}

double run_bare() {
    return figure_after(run("'" BARE_WINDOW_BINARY "'"), "first frame on screen ");
}

void BM_WindowFirstFrame(benchmark::State& state, const char* renderer) {
    if (std::system("command -v xvfb-run > /dev/null") != 0 && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display and no xvfb-run");
        return;
    }
    const std::string data_dir = (std::filesystem::temp_directory_path() /
                                  ("skr_bench_startup_" + std::to_string(::getpid())))
                                     .string();
    double renderer_sum = 0, scene_sum = 0, game_sum = 0, bare_sum = 0;
    for (auto _ : state) {
        // Paired, the two share whatever else the machine is doing at that moment.
        const double bare = run_bare();
        const Phases p = run_game(renderer, data_dir);
        if (p.first_frame < 0 || bare < 0) {
            state.SkipWithError("a run reported no first frame");
            break;
        }
        state.SetIterationTime(p.first_frame / 1000.0);
        renderer_sum += p.renderer;
        scene_sum += p.scene;
        game_sum += p.first_frame;
        bare_sum += bare;
    }
    std::filesystem::remove_all(data_dir);
    const double n = static_cast<double>(state.iterations());
    if (n > 0 && bare_sum > 0) {
        state.counters["renderer_ready_ms"] = renderer_sum / n;
        state.counters["scene_ready_ms"] = scene_sum / n;
        state.counters["bare_ms"] = bare_sum / n;
        state.counters["x_bare"] = game_sum / bare_sum;
    }
}
BENCHMARK_CAPTURE(BM_WindowFirstFrame, auto, "auto") -> UseManualTime() -> Iterations(15)
    -> Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowFirstFrame, software, "software")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowFirstFrame, accelerated, "accelerated")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
