// Resampling a monster's picture to the window's scale, as the texture cache does for each new
// size of a sway or a flinch: our bilinear filter (laid out for the window, as it is used)
// beside SDL's, which it replaced. Counters: output pixels per second.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/resample.h"

namespace {

// A monster as the game has it (see-through margins around it), shrunk to a 540 x 960 window.
constexpr int kToW = 234, kToH = 252;

eng::ImageRef monster() {
    static const eng::ImageRef picture = eng::load_png(SKORRATH_ASSET_DIR "/s1_2.png");
    return picture;
}

void count_pixels(benchmark::State& state) {
    state.counters["pixels_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kToW * kToH, benchmark::Counter::kIsRate);
}

void BM_ResampleBilinear(benchmark::State& state) {
    const eng::ImageRef from = monster();
    if (!from) return state.SkipWithError("no monster picture (build the assets)");
    std::vector<uint8_t> to(static_cast<size_t>(kToW) * kToH * 4);
    for (auto _ : state) {
        eng::resample_bilinear(from->rgba.data(), from->width, from->height, to.data(), kToW, kToH,
                               eng::kWhite, eng::ByteOrder::Bgra);
        benchmark::DoNotOptimize(to.data());
    }
    count_pixels(state);
}
BENCHMARK(BM_ResampleBilinear)->Unit(benchmark::kMicrosecond);

void BM_SdlStretchLinear(benchmark::State& state) {
    const eng::ImageRef from = monster();
    if (!from) return state.SkipWithError("no monster picture (build the assets)");
    std::vector<uint8_t> to(static_cast<size_t>(kToW) * kToH * 4);
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(from->rgba.data()),
                                                        from->width, from->height, 32,
                                                        from->width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* b = SDL_CreateRGBSurfaceWithFormatFrom(to.data(), kToW, kToH, 32, kToW * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    for (auto _ : state) {
        SDL_SoftStretchLinear(a, nullptr, b, nullptr);
        benchmark::DoNotOptimize(to.data());
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    count_pixels(state);
}
BENCHMARK(BM_SdlStretchLinear)->Unit(benchmark::kMicrosecond);

}  // namespace
