// One headless frame of the game: the runtime's phases plus building the draw list.
#include <benchmark/benchmark.h>

#include "support/test_game.hpp"

namespace {

using pikuro::testing::test_game;

// A splash frame with the lettering fading in (frames 25 to 84 of the splash).
void splash_frame(benchmark::State& state) {
    test_game g;
    g.run(30);
    for (auto _ : state) {
        if (g.world.frame_number() >= 84) {
            state.PauseTiming();
            g.world.restart_game();
            g.run(31);
            state.ResumeTiming();
        }
        g.world.frame();
        benchmark::DoNotOptimize(g.canvas.calls().data());
    }
}
BENCHMARK(splash_frame);

// A frame of the main menu, its outlined two-line title included.
void menu_frame(benchmark::State& state) {
    test_game g;
    g.run_until(pikuro::screens::menu, 30);
    for (auto _ : state) {
        g.world.frame();
        benchmark::DoNotOptimize(g.canvas.calls().data());
    }
}
BENCHMARK(menu_frame);

}  // namespace

BENCHMARK_MAIN();
