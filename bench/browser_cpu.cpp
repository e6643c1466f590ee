// What the browser version costs the machine on its main screen: the CPU of every Chromium process
// (browser, GPU, page) per second of wall-clock time while the page runs at 60 frames a second,
// beside a bare WebGL page that clears its canvas each frame, in the same headless Chromium at the
// same window size. Runs of the two alternate; "x_bare_*" are the ratios of the pairs. Needs the
// browser build (web/tools/build.sh, into build-web/www), node and Chromium ($CHROMIUM, else
// /usr/bin/chromium). The page is opened at its plain address, as a visitor opens it: a new player
// (a fresh profile) or one coming back (the profile of a first visit, its service worker and save
// in place); and with a fixed seed, as the tests open it. The page draws as it chooses for any
// visitor: without a GPU, where WebGL would be SwiftShader's, on a 2D canvas.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;
using bench_support::ChildProcess;

constexpr double kWarmSeconds = 10;  // loading, the loading picture, the main screen settled
constexpr double kMeasureSeconds = 8;

constexpr const char* kBarePage = R"(<!doctype html>
<html><head><meta charset="utf-8"><style>html,body{margin:0;height:100%;overflow:hidden}
canvas{display:block;width:100vw;height:100vh}</style></head>
<body><canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.width = innerWidth * devicePixelRatio;
c.height = innerHeight * devicePixelRatio;
const gl = c.getContext('webgl2', {alpha: false, antialias: false, depth: false, stencil: false,
                                   preserveDrawingBuffer: false});
function frame() {
  gl.clearColor(0, 0, 0, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script></body></html>
)";

std::string chromium() {
    const char* asked = std::getenv("CHROMIUM");
    return asked && *asked ? asked : "/usr/bin/chromium";
}

class Scratch {
  public:
    Scratch()
        : path_(fs::temp_directory_path() / ("skr_bench_browser_" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_ / "bare");
        std::ofstream(path_ / "bare" / "index.html") << kBarePage;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path path() const { return path_; }

  private:
    fs::path path_;
};

enum class Visit { kNewPlayer, kSecondVisit, kSeeded };

std::vector<std::string> chromium_argv(const std::string& url, const fs::path& profile) {
    std::vector<std::string> argv = {chromium(),
                                     "--headless=new",
                                     "--enable-unsafe-swiftshader",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--no-first-run",
                                     "--window-size=540,960",
                                     "--user-data-dir=" + profile.string()};
    if (getuid() == 0) argv.push_back("--no-sandbox");
    argv.push_back(url);
    return argv;
}

// Ended and waiting to be reaped (or gone altogether).
bool has_ended(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t name_end = stat.rfind(')');
    return name_end == std::string::npos || stat.compare(name_end + 2, 1, "Z") == 0;
}

// A first visit to `url` in `profile`, ended as a person closes the browser, so that what it
// keeps (the save, the service worker's cache) is on disk for the next.
void visit_once(const std::string& url, const fs::path& profile) {
    ChildProcess browser(chromium_argv(url, profile), {}, true);
    if (!browser.running()) return;
    std::this_thread::sleep_for(std::chrono::duration<double>(kWarmSeconds));
    kill(browser.pid(), SIGTERM);
    for (int i = 0; i < 200 && !has_ended(browser.pid()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    browser.stop();
}

// CPU seconds per second of all of Chromium's processes showing `url`, past the warm-up.
double browser_cpu(const std::string& url, const fs::path& profile) {
    ChildProcess browser(chromium_argv(url, profile), {}, true);
    if (!browser.running()) return -1;
    std::this_thread::sleep_for(std::chrono::duration<double>(kWarmSeconds));
    const auto t0 = bench_support::Clock::now();
    const double c0 = browser.cpu_seconds(true);
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
    const double c1 = browser.cpu_seconds(true);
    const double seconds = bench_support::seconds_between(t0, bench_support::Clock::now());
    browser.stop();
    return (c1 - c0) / seconds;
}

void BM_BrowserCpu(benchmark::State& state, Visit visit) {
    const fs::path www = fs::path(SKORRATH_SOURCE_DIR) / "build-web" / "www";
    if (!fs::exists(www / "index.html") || !fs::exists(chromium())) {
        state.SkipWithError("needs the browser build (web/tools/build.sh) and Chromium");
        return;
    }
    Scratch scratch;
    const int port = 20000 + static_cast<int>(getpid() % 20000);
    const std::string serve = std::string(SKORRATH_SOURCE_DIR) + "/web/serve.mjs";
    ChildProcess game_server({"/usr/bin/env", "node", serve, www.string(), std::to_string(port)},
                             {}, true);
    ChildProcess bare_server({"/usr/bin/env", "node", serve, (scratch.path() / "bare").string(),
                              std::to_string(port + 1)},
                             {}, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<double> ratios, game_cores, bare_cores;
    long round = 0;
    for (auto _ : state) {
        double game = -1, bare = -1;
        for (int k = 0; k < 2; ++k) {
            const fs::path profile = scratch.path() / ("profile" + std::to_string(2 * round + k));
            if ((k + round) % 2 == 0) {
                const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/";
                if (visit == Visit::kSecondVisit) visit_once(address, profile);
                game =
                    browser_cpu(visit == Visit::kSeeded ? address + "?seed=7" : address, profile);
            } else {
                bare = browser_cpu("http://127.0.0.1:" + std::to_string(port + 1) + "/", profile);
            }
        }
        ++round;
        if (game <= 0 || bare <= 0) {
            state.SkipWithError("Chromium did not run");
            return;
        }
        state.SetIterationTime(game);
        ratios.push_back(game / bare);
        game_cores.push_back(game);
        bare_cores.push_back(bare);
    }
    const bench_support::Spread s = bench_support::spread_of(ratios);
    state.counters["x_bare_min"] = s.min;
    state.counters["x_bare_median"] = s.median;
    state.counters["x_bare_max"] = s.max;
    state.counters["game_cores"] = bench_support::spread_of(game_cores).median;
    state.counters["bare_cores"] = bench_support::spread_of(bare_cores).median;
}
BENCHMARK_CAPTURE(BM_BrowserCpu, new_player, Visit::kNewPlayer)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_BrowserCpu, second_visit, Visit::kSecondVisit)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_BrowserCpu, seeded, Visit::kSeeded)->UseManualTime()->Iterations(3);

}  // namespace
