// What drawing a frame costs: the real SDL canvas on SDL's software renderer, per screen of
// the game, beside the floor (a frame that only clears and presents the same window).
// "frame/" cases run the game's frames as they come (a still picture is not drawn again);
// "redraw/" cases draw and present the screen's whole picture every frame, as its first
// frame does. Each case reports the CPU time of the game's thread, and beside it, as the
// counter "process_ms", that of the whole process per frame: every thread, the display
// library's included (on X11 a window's present may be drawn by threads of its own); and
// as "display_ms" the display server's, where PIKURO_DISPLAY_PID names it.
// PIKURO_WINDOW_SCALE sets the window's size (the virtual screen's times it; 1 when unset).
// scripts/bench runs it in a real window and prints each ratio to the floor.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "fx/spawners.hpp"
#include "roads.hpp"
#include "screens/play/resultado.hpp"

namespace {

using pikuro::bench::scene;

double process_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The display server's CPU time (PIKURO_DISPLAY_PID names it; its copy of each presented
// picture into the screen is part of what a frame costs), or -1 when it cannot be read.
clockid_t display_clock() {
    static const clockid_t clock = [] {
        const char* pid = std::getenv("PIKURO_DISPLAY_PID");
        clockid_t c{};
        if (!pid || clock_getcpuclockid(static_cast<pid_t>(std::atoi(pid)), &c) != 0)
            return clockid_t{-1};
        return c;
    }();
    return clock;
}

double display_cpu_ms() {
    timespec t{};
    if (display_clock() == clockid_t{-1} || clock_gettime(display_clock(), &t) != 0) return -1;
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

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

// The splash's frames a case runs: from `first` until `over` (then it starts over).
struct splash_part {
    int first;
    bool (*over)(const pikuro::game_world& w);
};
splash_part part_of(scene s) {
    switch (s) {
        case scene::splash_cover:
            return {1, [](const pikuro::game_world& w) { return w.screen_frame() >= 30; }};
        case scene::splash:
            return {31, [](const pikuro::game_world& w) { return w.screen_frame() >= 84; }};
        default:  // the fade to the menu, until the menu stands
            return {85, [](const pikuro::game_world& w) {
                        return w.screen() == pikuro::screens::menu && w.screen_frame() >= 15;
                    }};
    }
}
bool is_splash(scene s) {
    return s == scene::splash_cover || s == scene::splash || s == scene::splash_fade;
}

// Makes the next frames look like the screen's moving part again, where it ends: the splash
// starts its part over, the result's hearts fly again.
void keep_moving(pikuro::sdl::sdl_game& g, scene s, int frames_run) {
    if (is_splash(s)) {
        const auto part = part_of(s);
        if (!part.over(*g.world)) return;
        g.world->restart_game();
        g.run(part.first);
    } else if (s == scene::result && frames_run % 120 == 1) {
        // A chain of hearts falls for 120 frames: a new one starts as the last one ends, and
        // at the first frame of each run, whatever the run before left.
        if (auto* r = g.world->find<pikuro::main_resultado>()) pikuro::start_result_hearts(*r);
    }
}

// Times `frame` on the game's thread (the benchmark's own clock) and on the whole process.
template <typename Frame>
void timed(benchmark::State& state, pikuro::sdl::sdl_game& g, scene s, Frame&& frame) {
    double process = 0;
    int frames = 0;
    const double d0 = display_cpu_ms();
    for (auto _ : state) {
        state.PauseTiming();
        keep_moving(g, s, ++frames);
        state.ResumeTiming();
        const double p0 = process_cpu_ms();
        frame();
        process += process_cpu_ms() - p0;
    }
    state.counters["process_ms"] = benchmark::Counter(process, benchmark::Counter::kAvgIterations);
    if (d0 >= 0) {
        // The server draws what it was sent after the game has sent it: it is given the
        // moment a frame would wait for the next.
        SDL_Delay(30);
        state.counters["display_ms"] =
            benchmark::Counter(display_cpu_ms() - d0, benchmark::Counter::kAvgIterations);
    }
}

void floor_frame(benchmark::State& state) {
    auto& g = game_at(scene::splash);
    timed(state, g, scene::menu, [&] { g.session.empty_frame(); });
}
BENCHMARK(floor_frame)->Name("floor")->Unit(benchmark::kMillisecond);

void screen_frame(benchmark::State& state, scene s, bool redraw) {
    auto& g = game_at(s);
    timed(state, g, s, [&] {
        if (redraw) g.canvas->invalidate();
        g.frame();
    });
}

const bool registered = [] {
    for (int i = 0; i < pikuro::bench::scene_count; ++i)
        for (bool redraw : {false, true}) {
            const auto s = static_cast<scene>(i);
            benchmark::RegisterBenchmark(
                (std::string(redraw ? "redraw/" : "frame/") + pikuro::bench::name(s)).c_str(),
                screen_frame, s, redraw)
                ->Unit(benchmark::kMillisecond);
        }
    return true;
}();

}  // namespace
