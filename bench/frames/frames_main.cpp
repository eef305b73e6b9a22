// Frame measurements that need a process of their own or a fixed number of frames:
//
//   pikuro_frames run SCREEN N    brings the game to SCREEN (see roads.hpp), then runs N
//                                 frames inside measured_frames(), for instruction counts
//                                 (scripts/callgrind); SCREEN "floor" clears and presents only
//   pikuro_frames each SCREEN N   the same N frames, each one's CPU time and whether it
//                                 presented a new picture, beside an empty frame's
//   pikuro_frames start           CPU time of every frame from the start of the run to the
//                                 menu's 30th frame: prints the worst, and the floor's worst
//                                 over as many empty frames
//   pikuro_frames changes [NAME]  every screen change of roads.hpp (or the one named): each
//                                 frame from the player's action until the new screen
//                                 stands, its CPU time (the thread's and the process's, all
//                                 threads), the worst of them beside the floor's; under
//                                 callgrind (--collect-atstart=no) each frame's instructions
//                                 are collected alone and dumped as "NAME frame K" (the
//                                 floor's as "floor"), for scripts/callgrind changes
//   pikuro_frames rss levels      plays all three levels, prints the peak resident memory
//   pikuro_frames rss floor       SDL, the window and 300 empty frames, the same figure
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "../roads.hpp"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(label) static_cast<void>(label)
#endif

namespace {

using namespace pikuro;

double thread_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double process_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long peak_rss_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The frames whose instructions are counted (callgrind --toggle-collect=measured_frames).
__attribute__((noinline)) void measured_frames(sdl::sdl_game& g, int n, bool floor) {
    for (int i = 0; i < n; ++i) floor ? g.session.empty_frame() : g.frame();
}

// The scene named `screen` (see roads.hpp), or false after saying it is unknown.
bool scene_named(const std::string& screen, bench::scene& out) {
    for (int s = 0; s < bench::scene_count; ++s)
        if (screen == bench::name(static_cast<bench::scene>(s))) {
            out = static_cast<bench::scene>(s);
            return true;
        }
    std::fprintf(stderr, "unknown screen %s\n", screen.c_str());
    return false;
}

int run(const std::string& screen, int n) {
    const bool floor = screen == "floor";
    bench::scene sc = bench::scene::splash;
    if (!floor && !scene_named(screen, sc)) return 2;
    auto g = bench::reach(sc);
    measured_frames(*g, n, floor);
    std::printf("%s: %d frames\n", screen.c_str(), n);
    return 0;
}

int each(const std::string& screen, int n) {
    bench::scene sc{};
    if (!scene_named(screen, sc)) return 2;
    auto g = bench::reach(sc);
    std::vector<double> floor(static_cast<std::size_t>(n));
    for (auto& f : floor) {
        const double t0 = thread_cpu_ms();
        g->session.empty_frame();
        f = thread_cpu_ms() - t0;
    }
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double t0 = thread_cpu_ms();
        g->frame();
        const double ms = thread_cpu_ms() - t0;
        sum += ms;
        std::printf("frame %4llu  %7.3f ms%s\n",
                    static_cast<unsigned long long>(g->world->screen_frame()), ms,
                    g->canvas->presented() ? "" : "  (still)");
    }
    std::sort(floor.begin(), floor.end());
    const double floor_ms = floor[floor.size() / 2];
    std::printf("mean %.3f ms; empty frame (median) %.3f ms; ratio %.2fx\n", sum / n, floor_ms,
                sum / n / floor_ms);
    return 0;
}

// CPU time of one frame, the thread's and the process's; under callgrind its instructions
// are collected by themselves and dumped under `label`.
struct frame_cost {
    double thread_ms = 0, process_ms = 0;
};
template <typename Frame>
frame_cost counted_frame(Frame&& frame, const std::string& label) {
    const double t0 = thread_cpu_ms(), p0 = process_cpu_ms();
    CALLGRIND_TOGGLE_COLLECT;
    frame();
    CALLGRIND_TOGGLE_COLLECT;
    const frame_cost cost{thread_cpu_ms() - t0, process_cpu_ms() - p0};
    CALLGRIND_DUMP_STATS_AT(label.c_str());
    return cost;
}

int changes(const std::string& only) {
    bool any = false;
    for (int i = 0; i < bench::change_count; ++i) {
        const auto c = static_cast<bench::change>(i);
        const std::string name = bench::name(c);
        if (!only.empty() && only != name) continue;
        any = true;
        auto g = bench::brought_to(c);
        frame_cost worst;
        int worst_at = 0, frames = 0;
        while (!bench::change_over(*g, c, frames) && frames < 3000) {
            ++frames;
            const auto cost =
                counted_frame([&] { g->frame(); }, name + " frame " + std::to_string(frames));
            if (cost.thread_ms > worst.thread_ms) worst = cost, worst_at = frames;
        }
        std::vector<frame_cost> floor(15);
        for (auto& f : floor) f = counted_frame([&] { g->session.empty_frame(); }, "floor");
        std::sort(floor.begin(), floor.end(), [](const frame_cost& a, const frame_cost& b) {
            return a.thread_ms < b.thread_ms;
        });
        const auto& mid = floor[floor.size() / 2];
        std::printf(
            "%-20s worst frame %3d of %3d: %6.2f ms (process %6.2f ms); "
            "floor %5.2f ms (process %5.2f ms)\n",
            name.c_str(), worst_at, frames, worst.thread_ms, worst.process_ms, mid.thread_ms,
            mid.process_ms);
    }
    if (!any) std::fprintf(stderr, "unknown change %s\n", only.c_str());
    return any ? 0 : 2;
}

int start() {
    sdl::sdl_game g;
    double worst = 0;
    int worst_frame = 0, frames = 0;
    struct slow_frame {
        int frame;
        double ms;
        std::string screen;
    };
    std::vector<slow_frame> slow;  // every frame over 10 ms
    while (!(g.world->screen() == screens::menu && g.world->screen_frame() >= 30)) {
        const double t0 = thread_cpu_ms();
        g.frame();
        const double ms = thread_cpu_ms() - t0;
        ++frames;
        if (ms > worst) worst = ms, worst_frame = frames;
        if (ms > 10) slow.push_back({frames, ms, g.world->screen()});
    }
    double floor_worst = 0;
    for (int i = 0; i < frames; ++i) {
        const double t0 = thread_cpu_ms();
        g.session.empty_frame();
        floor_worst = std::max(floor_worst, thread_cpu_ms() - t0);
    }
    std::printf("frames from the start to the menu's 30th: %d\n", frames);
    std::printf("worst frame: %.2f ms CPU (frame %d of the run)\n", worst, worst_frame);
    for (const auto& f : slow)
        std::printf("  over 10 ms: frame %d (%s), %.2f ms\n", f.frame, f.screen.c_str(), f.ms);
    std::printf("floor's worst frame: %.2f ms CPU\n", floor_worst);
    return 0;
}

int rss(const std::string& what) {
    if (what == "levels") {
        sdl::sdl_game g;
        for (int level = 1; level <= 3; ++level) {
            bench::play_level(g, level);
            std::printf("after level %d: peak %ld MB\n", level, peak_rss_kb() / 1024);
        }
    } else if (what == "floor") {
        sdl::sdl_session s;
        for (int i = 0; i < 300; ++i) s.empty_frame();
    } else {
        return 2;
    }
    std::printf("peak resident memory (%s): %ld MB\n", what.c_str(), peak_rss_kb() / 1024);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "run" && argc == 4) return run(argv[2], std::atoi(argv[3]));
        if (mode == "each" && argc == 4) return each(argv[2], std::atoi(argv[3]));
        if (mode == "start") return start();
        if (mode == "changes" && argc <= 3) return changes(argc == 3 ? argv[2] : "");
        if (mode == "rss" && argc == 3) return rss(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(
        stderr,
        "usage: pikuro_frames run|each SCREEN N | changes [NAME] | start | rss levels|floor\n");
    return 2;
}
