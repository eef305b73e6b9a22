#pragma once

namespace pikuro::web {

// Paces the game's fixed 30 frames a second on the browser's animation frames, which come at
// the display's rate (60, 90, 120 Hz, with a little jitter each). Asked at each animation
// frame how many game frames are due, it answers 0 most of the time and 1 when the next frame's
// time has come, a few early milliseconds allowed so that jitter does not push a frame to the
// animation frame after. After a long stall (a hidden page runs no animation frames at all)
// the missed time is dropped rather than run as a burst.
class frame_clock {
public:
    static constexpr double frame_ms = 1000.0 / 30;
    static constexpr double early_ms = 4;    // less than half of a 120 Hz display's interval
    static constexpr double stall_ms = 250;  // further behind than this: start counting afresh
    static constexpr int most_per_call = 2;  // catching up on a slow device, a frame at a time

    // Game frames to run now, at `now_ms` on a monotonic clock. The first call runs frame 1.
    int due(double now_ms) {
        if (!started_ || now_ms - next_ > stall_ms) {
            started_ = true;
            next_ = now_ms;
        }
        int n = 0;
        while (n < most_per_call && now_ms + early_ms >= next_) {
            ++n;
            next_ += frame_ms;
        }
        return n;
    }

    // The next call counts from its own time, as after a stall (the page was hidden).
    void restart() { started_ = false; }

private:
    bool started_ = false;
    double next_ = 0;
};

}  // namespace pikuro::web
