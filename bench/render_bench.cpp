// What drawing a frame costs: the real SDL canvas on SDL's software renderer, a window of
// the virtual screen's size, per screen of the game, beside the floor (a frame that only
// clears and presents the same window). "frame/" cases run the game's frames as they come
// (a still picture is not drawn again); "redraw/" cases draw and present the screen's whole
// picture every frame, as its first frame does. scripts/bench prints each ratio to the floor.
#include <benchmark/benchmark.h>

#include <memory>

#include "roads.hpp"

namespace {

using pikuro::bench::scene;

// One game at a time (SDL is set up once per process), kept while the repetitions of one
// screen run.
std::unique_ptr<pikuro::sdl::sdl_game> current;
int current_scene = -1;

pikuro::sdl::sdl_game& game_at(scene s) {
    if (current_scene != static_cast<int>(s)) {
        current.reset();
        current = pikuro::bench::reach(s);
        current_scene = static_cast<int>(s);
    }
    return *current;
}

void floor_frame(benchmark::State& state) {
    auto& g = game_at(scene::splash);
    for (auto _ : state) g.session.empty_frame();
}
BENCHMARK(floor_frame)->Name("floor")->Unit(benchmark::kMillisecond);

void screen_frame(benchmark::State& state, scene s, bool redraw) {
    auto& g = game_at(s);
    for (auto _ : state) {
        if (s == scene::splash && g.world->screen_frame() >= 84) {
            state.PauseTiming();
            g.world->restart_game();
            g.run(31);
            state.ResumeTiming();
        }
        if (redraw) g.canvas->invalidate();
        g.frame();
    }
}

const bool registered = [] {
    for (scene s : {scene::splash, scene::menu, scene::options, scene::question, scene::result,
                    scene::grid_pulse, scene::grid_still, scene::level_complete})
        for (bool redraw : {false, true})
            benchmark::RegisterBenchmark(
                (std::string(redraw ? "redraw/" : "frame/") + pikuro::bench::name(s)).c_str(),
                screen_frame, s, redraw)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
