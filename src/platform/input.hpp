#pragma once

namespace pikuro {

// Where a platform sends pointer and back-key input, in virtual-screen coordinates: the
// game's world, or whatever takes all input for a while (a full-screen ad over the game).
class input_target {
public:
    virtual ~input_target() = default;
    virtual void press(double x, double y) = 0;
    virtual void release(double x, double y) = 0;
    virtual void move(double x, double y) = 0;
    virtual void back() = 0;
};

}  // namespace pikuro
