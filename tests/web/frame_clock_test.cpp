// The browser build's pacing: 30 game frames a second on whatever rate the display's animation
// frames come at, without bursts after the page was hidden.
#include "platform/web/frame_clock.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pikuro::web::frame_clock;

// Game frames run over `seconds` of animation frames at `hz`, each `jitter_ms` late or early
// in turn.
int frames_in(double seconds, double hz, double jitter_ms = 0) {
    frame_clock clock;
    int frames = 0;
    const int ticks = static_cast<int>(seconds * hz);
    for (int i = 0; i < ticks; ++i) {
        const double jitter = (i % 2 ? 1 : -1) * jitter_ms;
        frames += clock.due(1000.0 + i * 1000.0 / hz + jitter);
    }
    return frames;
}

TEST(FrameClock, ThirtyFramesASecondAtEveryDisplayRate) {
    struct display {
        double hz, jitter_ms;
    };
    for (const display d : {display{60, 0}, display{60, 1.5}, display{90, 0}, display{120, 1},
                            display{144, 0}, display{30, 0}, display{50, 2}}) {
        const int frames = frames_in(10, d.hz, d.jitter_ms);
        EXPECT_NEAR(frames, 300, 2) << d.hz << " Hz, jitter " << d.jitter_ms << " ms";
    }
}

TEST(FrameClock, EvenCadenceAtSixtyHertzDespiteJitter) {
    // Every other animation frame runs one game frame: never two in one, never three skipped.
    frame_clock clock;
    int last = -1;
    for (int i = 0; i < 600; ++i) {
        const double jitter = (i % 3 - 1) * 1.5;
        const int n = clock.due(i * 1000.0 / 60 + jitter);
        ASSERT_LE(n, 1) << "animation frame " << i;
        if (n) {
            if (last >= 0) {
                EXPECT_EQ(i - last, 2) << "animation frame " << i;
            }
            last = i;
        }
    }
}

TEST(FrameClock, FirstCallRunsTheFirstFrame) {
    frame_clock clock;
    EXPECT_EQ(clock.due(5000), 1);
    EXPECT_EQ(clock.due(5016), 0);
    EXPECT_EQ(clock.due(5033), 1);
}

TEST(FrameClock, AHiddenPageResumesWithoutABurst) {
    frame_clock clock;
    for (int i = 0; i < 30; ++i) clock.due(i * 1000.0 / 60);
    // No animation frames for a minute, then the page is shown again.
    EXPECT_EQ(clock.due(60000), 1);
    EXPECT_EQ(clock.due(60016), 0);
    EXPECT_EQ(clock.due(60033), 1);
}

TEST(FrameClock, ASlowDeviceCatchesUpAFrameOrTwoAtATime) {
    frame_clock clock;
    clock.due(0);
    // 100 ms late, not yet a stall: the missed frames come, at most two per call.
    EXPECT_EQ(clock.due(133), 2);
    EXPECT_EQ(clock.due(134), 2);
    EXPECT_EQ(clock.due(135), 0);
}

TEST(FrameClock, RestartCountsFromTheNextCall) {
    frame_clock clock;
    clock.due(0);
    clock.due(33.4);
    clock.restart();
    EXPECT_EQ(clock.due(40), 1);
    EXPECT_EQ(clock.due(60), 0);
    EXPECT_EQ(clock.due(73.4), 1);
}

}  // namespace
