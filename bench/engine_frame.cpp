/*
 * Measures what one 1/60 s director step costs for actions, timers and the node tree. The scene is
 * built once, outside the timed loop, and its actions repeat forever, so the load doesn't run down
 * however many iterations the library picks. Action and timer callbacks share one counter, which
 * gives them an effect the compiler has to keep.
 */
#include <benchmark/benchmark.h>

#include "engine/actions/action.h"
#include "engine/core/director.h"
#include "engine/core/services.h"
#include "engine/core/sprite.h"
#include "engine/render/renderer.h"

namespace {

using namespace eng;

// One frame of a busy scene: 500 nodes in a shallow tree, 500 running actions of the kinds the
// game uses, a handful of timers, nothing drawn.
void BM_DirectorStep(benchmark::State& state) {
    set_services(Services{});
    Director director(make_view(640, 1136, ResolutionPolicy::ShowAll));
    auto scene = Node::create();
    director.run_scene(scene);
    int calls = 0;
    for (int group = 0; group < 50; ++group) {
        auto holder = Node::create();
        holder->set_position(static_cast<float>(group * 12), 100);
        Node* h = scene->add_child(holder, group % 3);
        for (int i = 0; i < 10; ++i) {
            auto s = Sprite::create_solid({20, 20}, kWhite);
            s->set_position(static_cast<float>(i * 5), static_cast<float>(i * 7));
            // From 0.2 s for the first sprite to 0.65 s for the tenth, so a group's actions don't
            // all end on the same frame.
            const float d = 0.2f + 0.05f * static_cast<float>(i);
            switch (i % 5) {
                case 0:
                    // The two moves cancel out and the scale ends at 1, so the sprite doesn't
                    // drift as the cycle repeats.
                    s->run_action(act::repeat_forever(
                        act::seq(act::move_by(d, {10, 0}), act::scale_to(d, 1.2f), act::delay(0.1f),
                                 act::move_by(d, {-10, 0}), act::scale_to(d, 1.0f))));
                    break;
                case 1:
                    s->run_action(act::repeat_forever(act::seq(
                        act::fade_to(d, 100), act::fade_to(d, 255), act::call([&] { ++calls; }))));
                    break;
                case 2:
                    s->run_action(act::repeat_forever(act::jump_by(d * 2, {0, 0}, 30, 2)));
                    break;
                case 3:
                    // Scaling by 1.0 keeps the size but still costs a running action.
                    s->run_action(act::repeat_forever(
                        act::par(act::blink(d * 3, 3), act::scale_by(d * 3, 1.0f))));
                    break;
                default:
                    s->run_action(act::repeat_forever(act::seq(
                        act::delay(d), act::tint_to(d, {255, 0, 0}), act::tint_to(d, kWhite))));
                    break;
            }
            h->add_child(std::move(s), i % 4 - 1);
        }
    }
    director.scheduler().schedule(
        "game_state", [&](float) { ++calls; }, 1.0f);
    director.scheduler().schedule(
        "monster_attack", [&](float) { ++calls; }, 3.0f);
    director.scheduler().schedule(
        "spell", [&](float) { ++calls; }, 1.67f);
    director.scheduler().schedule_every_frame("share_check", [&](float) { ++calls; });
    // Due some 6e10 steps away, so this timer stays pending throughout the run.
    director.scheduler().schedule_once(
        "once", [&](float) { ++calls; }, 1e9f);

    NullRenderer none;
    for (auto _ : state) {
        director.step(1.0f / 60.0f, &none);
    }
    benchmark::DoNotOptimize(calls);
    state.counters["frames"] = static_cast<double>(director.frames());
}
BENCHMARK(BM_DirectorStep)->Unit(benchmark::kMicrosecond);

}  // namespace
