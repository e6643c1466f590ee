// What one frame of the window costs in CPU, idle on the main screen and in a busy battle, beside a
// bare frame of the same size in the same process: clear, present, nothing else. Each benchmark
// measures its own reference after its frames; the ratio is the figure ("x_bare").
//
// Two targets: the off-screen software renderer (always), and a real window with SDL's software
// renderer when a display is there (bench.sh provides one under xvfb-run). Time is process CPU.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "battle_save.h"
#include "engine/core/director.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_window.h"
#include "engine/store/kv_store.h"
#include "host/headless_game.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kReferenceFrames = 600;

double process_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

enum class Target { Offscreen, Window };
enum class Play { Idle, Battle };

// Where the frames go: the game's renderer and, made the same way, the bare one.
struct Surface {
    SDL_Surface* pixels = nullptr;           // off-screen only
    std::unique_ptr<eng::SdlWindow> window;  // window only
    SDL_Window* bare_window = nullptr;
    std::unique_ptr<eng::SdlRenderer> renderer;
    SDL_Renderer* bare = nullptr;

    ~Surface() {
        if (bare) SDL_DestroyRenderer(bare);
        if (bare_window) SDL_DestroyWindow(bare_window);
        if (pixels) SDL_FreeSurface(pixels);
        renderer.reset();
        window.reset();
    }

    bool open(Target target, std::string* why) {
        if (target == Target::Offscreen) {
            renderer = eng::SdlRenderer::offscreen(kWidth, kHeight, why);
            pixels = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
            bare = pixels ? SDL_CreateSoftwareRenderer(pixels) : nullptr;
        } else {
            const char* display = std::getenv("DISPLAY");
            if (!display || !*display) {
                *why = "no display (run through bench.sh, which starts one)";
                return false;
            }
            window = eng::SdlWindow::open(kWidth, kHeight, "bench", why);
            if (!window) return false;
            renderer = eng::SdlRenderer::for_window(window->sdl_window(),
                                                    eng::RendererKind::Software, why);
            bare_window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, 0);
            bare =
                bare_window ? SDL_CreateRenderer(bare_window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
        }
        if (!renderer || !bare) {
            if (why->empty()) *why = SDL_GetError();
            return false;
        }
        return true;
    }

    void present() {
        if (window) window->present();
        SDL_PumpEvents();
    }

    double bare_frames_cpu(int frames) {
        const double start = process_cpu_seconds();
        for (int i = 0; i < frames; ++i) {
            SDL_SetRenderDrawColor(bare, 0, 0, 0, 255);
            SDL_RenderClear(bare);
            SDL_RenderPresent(bare);
            SDL_PumpEvents();
        }
        return (process_cpu_seconds() - start) / frames;
    }
};

void BM_WindowFrame(benchmark::State& state, Play play, Target target) {
    Surface surface;
    std::string why;
    if (!surface.open(target, &why)) {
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
        surface.present();
        if (play == Play::Battle) bench_support::answer_notice(game, frame);
        ++frame;
    };
    // Past the loading picture, and for a battle into the fight; every picture decoded.
    for (int i = 0; i < 6 * 60; ++i) one_frame();

    const double start = process_cpu_seconds();
    for (auto _ : state) one_frame();
    const double game_cpu = (process_cpu_seconds() - start) / static_cast<double>(frame - 6 * 60);
    const double bare_cpu = surface.bare_frames_cpu(kReferenceFrames);
    state.counters["game_ms"] = game_cpu * 1e3;
    state.counters["bare_ms"] = bare_cpu * 1e3;
    state.counters["x_bare"] = bare_cpu > 0 ? game_cpu / bare_cpu : 0;
}

BENCHMARK_CAPTURE(BM_WindowFrame, idle_offscreen, Play::Idle, Target::Offscreen)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_WindowFrame, battle_offscreen, Play::Battle, Target::Offscreen)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_WindowFrame, idle_window, Play::Idle, Target::Window)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_WindowFrame, battle_window, Play::Battle, Target::Window)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(600);

}  // namespace
