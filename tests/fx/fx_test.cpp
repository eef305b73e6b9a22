/*
 * Runs the heart and note spawners, and single decorations, in a bare world and checks where and
 * when they appear, how they move and when they vanish. The spawner tests share one helper: the
 * callback it sets makes a host element, gives it the timer handler and starts the chain, after
 * which the world's frames drive everything. New decorations are recognised by creation number
 * against a set that lives as long as the helper. Positions and delays are random, so the checks
 * use ranges or many draws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "fx/minicorazon.hpp"
#include "fx/mininota.hpp"
#include "fx/spawners.hpp"
#include "runtime/world_fixture.hpp"
#include "shell/layers.hpp"

namespace pikuro::testing {
namespace {

// A controller that starts one of the spawner chains and hands its timers to it.
struct spawner_host : element {
    std::function<void(element&)> start;
    std::function<bool(element&, int)> timer;
    void on_create() override {}
    // The handler's bool result is dropped; spawns are counted from the world instead.
    void on_timer(int n) override { timer(*this, n); }
};

struct spawn_counter {
    world_fixture f;
    spawner_host* host = nullptr;
    std::map<int, int> spawned;    // frame -> new hearts or notes in it
    std::set<std::uint64_t> seen;  // creation numbers: a freed heart's address comes back

    template <class T>
    void run_and_count(int frames) {
        for (int i = 0; i < frames; ++i) {
            f.w.frame();
            for (auto* e : f.w.all<T>())
                if (seen.insert(e->creation_number()).second)
                    ++spawned[static_cast<int>(f.w.frame_number())];
        }
    }
    // The callback must be set before the world starts, and the handler before the chain, since a
    // timer reaching an empty std::function would throw. The callback holds `this`, so the counter
    // must not move.
    void start(std::function<void(element&)> s, std::function<bool(element&, int)> t) {
        f.on_a = [this, s, t](world& w) {
            host = &w.create<spawner_host>(0, 0);
            host->timer = t;
            s(*host);
        };
        f.w.start("a");
    }
};

TEST(Hearts, AfterARightAnswerTheyStopSpawningAt120Frames) {
    spawn_counter c;
    c.start(start_result_hearts, result_hearts_timer);
    c.run_and_count<minicorazon>(400);
    ASSERT_FALSE(c.spawned.empty());
    EXPECT_EQ(c.spawned.begin()->first, 1);
    EXPECT_EQ(c.spawned.begin()->second, 2);  // both chains start in the first frame
    EXPECT_LE(c.spawned.rbegin()->first, 120);
    // Gaps are at most 15 frames, so a last heart in frame 104 cannot be: its chain would fire
    // again by 119.
    EXPECT_GE(c.spawned.rbegin()->first, 105);
}

TEST(Hearts, OnTheLevelCompleteScreenOneChainRunsForever) {
    spawn_counter c;
    c.start(start_final_hearts, final_hearts_timer);
    c.run_and_count<minicorazon>(3000);
    EXPECT_EQ(c.spawned[1], 2);
    int last = 1;
    for (auto [frame, n] : c.spawned) {
        if (frame == 1) continue;
        EXPECT_EQ(n, 1) << frame;
        EXPECT_GE(frame - last, 5) << frame;  // one chain: never two hearts closer than U(5, 15)
        EXPECT_LE(frame - last, 15) << frame;
        last = frame;
    }
    // 3000 - 15: a chain still alive must have spawned within the last longest gap.
    EXPECT_GE(last, 2985);
}

TEST(Hearts, SpawnAlongTheTopFallAndGoOnlyBelow1100) {
    world_fixture f;
    f.w.start("a");
    std::set<double> scales;
    // The rarest scales come about once in six draws, so 200 draws practically never miss one.
    for (int i = 0; i < 200; ++i) {
        auto& h = spawn_heart(f.w);
        EXPECT_GE(h.x, 20);
        EXPECT_LE(h.x, 600);
        EXPECT_GE(h.y, 1);
        EXPECT_LE(h.y, 40);
        EXPECT_GE(h.direction, -110);
        EXPECT_LE(h.direction, -70);
        EXPECT_EQ(h.speed, 10);
        EXPECT_EQ(h.depth, -10);  // each heart is created at depth -10, over the play
        EXPECT_EQ(h.depth, layer::effects);
        scales.insert(h.xscale);
        h.remove();
    }
    EXPECT_EQ(scales, (std::set<double>{0.15, 0.25, 0.35, 0.45}));
    auto* edge = &spawn_heart(f.w);
    // At speed 10 each frame adds about 3.4 to x and 9.4 to y, so y first passes 1100 after 118
    // frames, near 1109, with x near 1004.
    edge->x = 600, edge->y = 0, edge->direction = -70;
    int frames = 0;
    double last_x = 0, last_y = 0;
    while (!f.w.all<minicorazon>().empty() && frames < 200) {
        // Read before the frame runs, because that frame may free the heart.
        last_x = edge->x, last_y = edge->y;
        f.run(1), ++frames;
    }
    EXPECT_GT(last_x, 900);   // well off the right side, still falling
    EXPECT_GT(last_y, 1100);  // and gone only once below 1100
    EXPECT_LT(last_y, 1110);
}

TEST(Notes, DirectionNinetyKeepsThroughEveryTurn) {
    world_fixture f;
    f.w.start("a");
    auto& n = f.w.create<mininota>(300, 5000);
    n.direction = 90;
    n.speed = 0;
    for (int i = 0; i < 300; ++i) {
        f.run(1);
        EXPECT_DOUBLE_EQ(n.direction, 90);
    }
    auto& m = f.w.create<mininota>(300, 5000);
    m.direction = 80;
    // The second turn comes at frame 70 at the earliest, so exactly one has happened by 61; by 101
    // the second has (70 to 100) and the third has not (110 or later).
    f.run(61);  // the first turn comes within 30 to 60 frames
    EXPECT_DOUBLE_EQ(m.direction, 100);
    f.run(40);
    EXPECT_DOUBLE_EQ(m.direction, 80);
}

TEST(Notes, RockWithinTwentyDegreesAndFadeOnlyAboveFiveHundred) {
    world_fixture f;
    f.w.start("a");
    for (int i = 0; i < 50; ++i) {
        auto& n = f.w.create<mininota>(300, 800, -10);
        EXPECT_EQ(n.depth, layer::play);
        EXPECT_EQ(n.xscale, 0.8);
        const double start = n.rotation;
        f.run(200);
        // Rocking moves 0.3 a frame and turns only once 20 is reached, so it can overshoot by
        // almost one step.
        EXPECT_LE(std::abs(n.rotation), 20.3 + 1e-9) << start;
        EXPECT_EQ(n.alpha, 1);  // never rose: speed 0
        n.remove();
    }
    auto& riser = f.w.create<mininota>(300, 500.5);
    // Frame 1 ends at y 499.5, leaving frames 2 to 101 to fade alpha by 0.01 each.
    riser.speed = 1, riser.direction = 90;
    f.run(101);
    EXPECT_NEAR(riser.alpha, 0.0, 1e-9);  // a hundred frames above y 500
}

TEST(Notes, MenuSpawnersUseTheirPointsAndScales) {
    spawn_counter c;
    c.start(arm_menu_notes, menu_notes_timer);
    std::map<std::pair<double, double>, double> scale_at;
    for (int i = 0; i < 400; ++i) {
        c.f.w.frame();
        for (auto* n : c.f.w.all<mininota>())
            if (c.seen.insert(n->creation_number()).second) {
                scale_at[{n->x, n->y + 4}] = n->xscale;  // seen after one frame's rise
                EXPECT_EQ(n->speed, 4);
            }
    }
    // Points a few pixels off after their first move, so compare by nearest spawner.
    std::map<int, std::set<double>> by_spawner;
    for (auto [pos, scale] : scale_at) {
        // The outer columns are tested first, so the split at 290 only divides x from 120 to 480.
        const int key = pos.first < 120 ? 5 : pos.first > 480 ? 6 : pos.first < 290 ? 7 : 8;
        by_spawner[key].insert(scale);
    }
    EXPECT_EQ(by_spawner[5], std::set<double>{0.8});
    EXPECT_EQ(by_spawner[6], std::set<double>{0.8});
    EXPECT_EQ(by_spawner[7], std::set<double>{0.5});
    EXPECT_EQ(by_spawner[8], std::set<double>{0.5});
}

TEST(Notes, StoppingCancelsTheSpawnersAndRemovesFrozenNotesToo) {
    spawn_counter c;
    c.start(arm_menu_notes, menu_notes_timer);
    // First delays are at most 30 frames, so all four spawners have fired.
    c.f.run(100);
    ASSERT_FALSE(c.f.w.all<mininota>().empty());
    c.f.w.freeze_all();
    stop_menu_notes(*c.host);
    c.f.w.unfreeze_all();
    // Longer than the longest delay of 120, so a timer left armed would spawn again.
    c.f.run(300);
    EXPECT_TRUE(c.f.w.all<mininota>().empty());
}

}  // namespace
}  // namespace pikuro::testing
