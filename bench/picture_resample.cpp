// Resampling a monster's picture to the window's scale, as the texture cache does for each new
// size of a sway or a flinch: our bilinear filter (laid out for the window, as it is used)
// beside SDL's, which it replaced. Counters: output pixels per second.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/render/resample.h"

namespace {

constexpr int kFromW = 278, kFromH = 299, kToW = 234, kToH = 252;

std::vector<uint8_t> picture() {
    std::vector<uint8_t> px(static_cast<size_t>(kFromW) * kFromH * 4);
    uint32_t seed = 1;
    for (uint8_t& c : px) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<uint8_t>(seed >> 24);
    }
    return px;
}

void count_pixels(benchmark::State& state) {
    state.counters["pixels_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kToW * kToH, benchmark::Counter::kIsRate);
}

void BM_ResampleBilinear(benchmark::State& state) {
    const std::vector<uint8_t> from = picture();
    std::vector<uint8_t> to(static_cast<size_t>(kToW) * kToH * 4);
    for (auto _ : state) {
        eng::resample_bilinear(from.data(), kFromW, kFromH, to.data(), kToW, kToH, eng::kWhite,
                               eng::ByteOrder::Bgra);
        benchmark::DoNotOptimize(to.data());
    }
    count_pixels(state);
}
BENCHMARK(BM_ResampleBilinear)->Unit(benchmark::kMicrosecond);

void BM_SdlStretchLinear(benchmark::State& state) {
    std::vector<uint8_t> from = picture();
    std::vector<uint8_t> to(static_cast<size_t>(kToW) * kToH * 4);
    SDL_Surface* a = SDL_CreateRGBSurfaceWithFormatFrom(from.data(), kFromW, kFromH, 32, kFromW * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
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
