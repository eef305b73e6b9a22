// The decorations' timings to the frame, and their random tables by how often each entry comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "fx/minicorazon.hpp"
#include "fx/mininota.hpp"
#include "fx/spawners.hpp"
#include "play/play_driver.hpp"
#include "runtime/world_fixture.hpp"
#include "screens/play/resultado.hpp"

namespace pikuro::testing {
namespace {

// The result screen after a right answer, run to the end of its frame `frame`.
struct right_answer_result {
    play_game g;
    main_resultado* controller = nullptr;
    explicit right_answer_result(int frame) {
        g.to_menu();
        g.choose(1);
        g.settle(screens::pregunta);
        g.answer(true);
        while (g.world.screen_frame() < static_cast<std::uint64_t>(frame)) g.run();
        controller = g.world.find<main_resultado>();
    }
    // Hearts that are not among `before` (those falling at the end of the last frame).
    std::size_t new_hearts(const std::vector<minicorazon*>& before) const {
        std::size_t n = 0;
        for (auto* h : g.world.all<minicorazon>())
            n += std::find(before.begin(), before.end(), h) == before.end();
        return n;
    }
};

TEST(HeartTimers, OnTheResultScreenTheChainsRunThroughFrame119AndStopIn120) {
    right_answer_result r(119);
    ASSERT_NE(r.controller, nullptr);
    EXPECT_GT(r.controller->timer(5), 0);  // both chains still armed after frame 119
    EXPECT_GT(r.controller->timer(6), 0);
    EXPECT_GT(r.controller->timer(10), 0);
    // A chain that runs out in frame 120 still spawns: the chains' timers come before timer 10.
    r.controller->set_timer(5, 1);
    auto before = r.g.world.all<minicorazon>();
    r.g.run();
    ASSERT_EQ(r.g.world.screen_frame(), 120u);
    EXPECT_EQ(r.new_hearts(before), 1u);
    EXPECT_EQ(r.controller->timer(5), -1);  // and then both are cancelled
    EXPECT_EQ(r.controller->timer(6), -1);
    EXPECT_EQ(r.controller->timer(10), -1);
    for (int frame = 121; frame <= 130; ++frame) {
        before = r.g.world.all<minicorazon>();
        r.g.run();
        EXPECT_EQ(r.new_hearts(before), 0u) << frame;  // the falling ones only leave
    }
}

// A spawner chain on a bare controller, with the frames in which each of its timers fired.
struct chain {
    world_fixture f;
    element* host = nullptr;
    std::map<int, std::vector<int>> fired;  // timer -> frames
    chain(std::function<void(element&)> start, std::function<bool(element&, int)> handle) {
        struct host_element : element {
            std::function<void(int)> on;
            void on_timer(int n) override { on(n); }
        };
        f.on_a = [this, start, handle](world& w) {
            auto& h = w.create<host_element>(0, 0);
            h.on = [this, &h, handle](int n) {
                if (handle(h, n)) fired[n].push_back(static_cast<int>(f.w.frame_number()));
            };
            host = &h;
            start(h);
        };
        f.w.start("a");
    }
    std::vector<int> gaps(int timer) const {
        std::vector<int> out;
        const auto& fr = fired.at(timer);
        for (std::size_t i = 1; i < fr.size(); ++i) out.push_back(fr[i] - fr[i - 1]);
        return out;
    }
};

// Delays of U(a, b) frames run out after ceil(d) frames: a whole number from a to b here.
void expect_spread(const std::vector<int>& gaps, int lo, int hi) {
    ASSERT_GE(gaps.size(), 30u);
    const auto [mn, mx] = std::minmax_element(gaps.begin(), gaps.end());
    EXPECT_GE(*mn, lo);
    EXPECT_LE(*mx, hi);
    // Drawn over the whole range, not one fixed delay.
    EXPECT_LE(*mn, lo + (hi - lo) / 5);
    EXPECT_GE(*mx, hi - (hi - lo) / 5);
}

TEST(SpawnerTimers, MenuNotesFirstAndNextDelays) {
    struct row {
        int timer, first_lo, first_hi, next_lo, next_hi;
    };
    const row rows[] = {
        {5, 1, 15, 60, 100}, {6, 1, 15, 60, 100}, {7, 15, 30, 80, 120}, {8, 15, 30, 80, 120}};
    chain c(arm_menu_notes, menu_notes_timer);
    c.f.run(6000);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.timer);
        ASSERT_FALSE(c.fired[r.timer].empty());
        EXPECT_GE(c.fired[r.timer].front(), r.first_lo);
        EXPECT_LE(c.fired[r.timer].front(), r.first_hi);
        expect_spread(c.gaps(r.timer), r.next_lo, r.next_hi);
    }
}

TEST(SpawnerTimers, HeartChainsSpawnEveryFiveToFifteenFrames) {
    chain final_screen(start_final_hearts, final_hearts_timer);
    final_screen.f.run(1500);
    EXPECT_EQ(final_screen.fired[6], std::vector<int>{1});  // timer 6 hands over at once
    ASSERT_FALSE(final_screen.fired[5].empty());
    EXPECT_EQ(final_screen.fired[5].front(), 1);
    expect_spread(final_screen.gaps(5), 5, 15);

    chain result_screen(start_result_hearts, result_hearts_timer);
    result_screen.f.run(400);
    for (int t : {5, 6}) {
        SCOPED_TRACE(t);
        ASSERT_FALSE(result_screen.fired[t].empty());
        EXPECT_EQ(result_screen.fired[t].front(), 1);
        EXPECT_LE(result_screen.fired[t].back(), 120);
        for (int gap : result_screen.gaps(t)) {
            EXPECT_GE(gap, 5);
            EXPECT_LE(gap, 15);
        }
    }
    EXPECT_EQ(result_screen.fired[10], std::vector<int>{120});
}

// Frames in which a note's direction changed, for a note that stays put.
std::vector<int> turns(world_fixture& f, mininota& n, int frames) {
    std::vector<int> out;
    double last = n.direction;
    for (int i = 0; i < frames; ++i) {
        f.run(1);
        if (n.direction != last) out.push_back(static_cast<int>(f.w.frame_number()));
        last = n.direction;
    }
    return out;
}

TEST(NoteTimers, TheZigzagTurnsFirstWithin30To60FramesThenEvery40) {
    world_fixture f;
    f.w.start("a");
    int earliest = 1000, latest = 0;
    for (int i = 0; i < 40; ++i) {
        const auto born = static_cast<int>(f.w.frame_number());
        auto& n = f.w.create<mininota>(300, 5000);
        n.direction = 80;
        const auto t = turns(f, n, 300);
        ASSERT_GE(t.size(), 6u);
        earliest = std::min(earliest, t[0] - born), latest = std::max(latest, t[0] - born);
        EXPECT_GE(t[0] - born, 30);
        EXPECT_LE(t[0] - born, 60);
        for (std::size_t k = 1; k < t.size(); ++k) EXPECT_EQ(t[k] - t[k - 1], 40) << k;
        n.remove();
    }
    EXPECT_LE(earliest, 36);
    EXPECT_GE(latest, 54);
}

TEST(NoteTimers, RockingTurnsBackOneStepPastTwentyDegrees) {
    world_fixture f;
    f.w.start("a");
    auto& n = f.w.create<mininota>(300, 800);
    n.rotation = 0, n.direccion = 1;
    f.run(1);
    EXPECT_NEAR(n.rotation, 0.3, 1e-9);
    f.run(66);  // 67 steps of 0.3: 20.1, the first value not below 20
    EXPECT_NEAR(n.rotation, 20.1, 1e-6);
    EXPECT_EQ(n.direccion, 1);
    f.run(1);
    EXPECT_NEAR(n.rotation, 19.8, 1e-6);
    EXPECT_EQ(n.direccion, 2);
    double lowest = 0, highest = 0;
    for (int i = 0; i < 400; ++i) {
        f.run(1);
        lowest = std::min(lowest, n.rotation), highest = std::max(highest, n.rotation);
    }
    EXPECT_NEAR(lowest, -20.1, 1e-6);
    EXPECT_NEAR(highest, 20.1, 1e-6);

    // Tilted to a bound at creation: it turns back on its first frame.
    struct tilt_case {
        double rotation;
        int direccion;
        double after;
        int then;
    };
    for (const auto& c : {tilt_case{20, 1, 19.7, 2}, tilt_case{-20, 2, -19.7, 1}}) {
        SCOPED_TRACE(c.rotation);
        auto& m = f.w.create<mininota>(300, 800);
        m.rotation = c.rotation, m.direccion = c.direccion;
        f.run(1);
        EXPECT_NEAR(m.rotation, c.after, 1e-9);
        EXPECT_EQ(m.direccion, c.then);
    }
}

TEST(HeartTimers, AHeartSpinsTenDegreesAFrameAndIsDrawnInItsColour) {
    world_fixture f;
    f.w.start("a");
    auto& h = spawn_heart(f.w);
    h.speed = 0;
    f.run(7);
    EXPECT_DOUBLE_EQ(h.rotation, 70);        // counter-clockwise: the rotation grows
    ASSERT_EQ(f.canvas.calls().size(), 2u);  // the background, then the heart
    const auto* drawn = std::get_if<sprite_cmd>(&f.canvas.calls()[1]);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->name, "spr_corazon");
    EXPECT_EQ(drawn->rotation, 70);
    EXPECT_EQ(drawn->colours, flat(h.blend));
}

// round(U(1, n)) picks the two end rows half as often as each inner row, so every table entry
// is pinned to its row by how often it comes.
template <class T>
void expect_table_by_frequency(const std::map<T, int>& seen, const std::vector<T>& table,
                               int draws) {
    ASSERT_EQ(seen.size(), table.size());
    const double inner = static_cast<double>(draws) / static_cast<double>(table.size() - 1);
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(seen.contains(table[i]));
        const bool end = i == 0 || i + 1 == table.size();
        EXPECT_NEAR(seen.at(table[i]), end ? inner / 2 : inner, inner * 0.15);
    }
}

struct colour_key {
    colour c;
    bool operator<(const colour_key& o) const {
        return std::tie(c.r, c.g, c.b) < std::tie(o.c.r, o.c.g, o.c.b);
    }
};

TEST(DecorationTables, EachEntryComesAsOftenAsItsRow) {
    constexpr int draws = 6000;
    world_fixture f;
    f.w.start("a");
    std::map<double, int> heart_scales;
    std::map<colour_key, int> heart_colours, note_colours;
    for (int i = 0; i < draws; ++i) {
        auto& h = f.w.create<minicorazon>(0, 0);
        ++heart_scales[h.xscale];
        ++heart_colours[{h.blend}];
        h.remove();
        auto& n = f.w.create<mininota>(0, 0);
        ++note_colours[{n.blend}];
        n.remove();
    }
    auto hexes = [](std::initializer_list<std::uint32_t> v) {
        std::vector<colour_key> out;
        for (auto x : v) out.push_back({colour::hex(x)});
        return out;
    };
    expect_table_by_frequency(heart_scales, {0.25, 0.15, 0.35, 0.45}, draws);
    expect_table_by_frequency(
        heart_colours, hexes({0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFF00, 0xFF0000, 0x008000}), draws);
    expect_table_by_frequency(
        note_colours, hexes({0x1BA49C, 0xF56B51, 0x17D096, 0xF9C70E, 0x95BD16, 0xE16BAE}), draws);
}

}  // namespace
}  // namespace pikuro::testing
