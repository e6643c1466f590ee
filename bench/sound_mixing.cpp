// The sound thread's work and what the main thread pays for sound: decoding a whole effect at its
// first play, opening a track, streaming music, and mixing one device buffer.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/ports/sdl/sound_decoding.h"
#include "engine/ports/sdl/sound_mix.h"

namespace {

constexpr eng::SampleLayout kPackLayout{1, 44100};
constexpr size_t kBufferSamples = 1024;

std::string pack_file(const std::string& name) {
    std::ifstream in(std::string(SKORRATH_ASSET_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shortest and the longest of the game's effects.
void BM_FirstPlayDecode(benchmark::State& state, const char* file) {
    const std::string bytes = pack_file(file);
    size_t samples = 0;
    for (auto _ : state) {
        std::string why;
        auto decoded = eng::decode_sound(bytes, kPackLayout, &why);
        if (!decoded) {
            state.SkipWithError(why.c_str());
            return;
        }
        samples = decoded->size();
        benchmark::DoNotOptimize(decoded->data());
    }
    state.counters["sound_ms"] = 1000.0 * static_cast<double>(samples) / kPackLayout.rate;
}
BENCHMARK_CAPTURE(BM_FirstPlayDecode, punch1, "punch1.ogg")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FirstPlayDecode, death, "death.ogg")->Unit(benchmark::kMicrosecond);

// Starting a world's track (on the main thread, at a stage change): opening its stream.
void BM_MusicStart(benchmark::State& state) {
    const std::string track = std::string(SKORRATH_ASSET_DIR) + "/bgm1.ogg";
    for (auto _ : state) {
        std::string why;
        auto music = eng::open_music(track, kPackLayout, &why);
        if (!music) {
            state.SkipWithError(why.c_str());
            return;
        }
        benchmark::DoNotOptimize(music.get());
    }
}
BENCHMARK(BM_MusicStart)->Unit(benchmark::kMicrosecond);

// One device buffer of a world's music, decoded as it plays (looping at the track's end).
void BM_MusicBuffer(benchmark::State& state) {
    std::string why;
    auto music = eng::open_music(std::string(SKORRATH_ASSET_DIR) + "/bgm1.ogg", kPackLayout, &why);
    if (!music) {
        state.SkipWithError(why.c_str());
        return;
    }
    std::vector<int16_t> out(kBufferSamples);
    for (auto _ : state) {
        if (music->read(out.data(), out.size()) < out.size()) music->rewind();
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MusicBuffer)->Unit(benchmark::kMicrosecond);

// Mixing one buffer in a busy battle: the music and eight effects at once.
void BM_MixBuffer(benchmark::State& state) {
    std::string why;
    const auto hit = eng::decode_sound(pack_file("death.ogg"), kPackLayout, &why);
    if (!hit) {
        state.SkipWithError(why.c_str());
        return;
    }
    eng::SoundMix mix(32);
    mix.set_effects_volume(0.3f);
    mix.set_music(std::make_unique<eng::PcmSource>(*hit), true);
    std::vector<int16_t> out(kBufferSamples);
    for (auto _ : state) {
        // The effects start again together whenever they have run out.
        if (!mix.effect_sounding(1)) {
            for (int id = 1; id <= 8; ++id) mix.start_effect(&*hit, id);
        }
        mix.mix(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace
