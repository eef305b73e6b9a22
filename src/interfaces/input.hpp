#pragma once

namespace pikuro {

// The keys of keyboard play, for children who play with a keyboard: the four tiles in
// reading order, playing or stopping the question's sound, and going on (Next, the
// level-complete button). The back key stays input_target::back.
enum class game_key { choose_1, choose_2, choose_3, choose_4, sound, next };

// Where a platform sends pointer and back-key input, in virtual-screen coordinates: the
// game's world, or whatever takes all input for a while (a full-screen ad over the game).
class input_target {
public:
    virtual ~input_target() = default;
    virtual void press(double x, double y) = 0;
    virtual void release(double x, double y) = 0;
    virtual void move(double x, double y) = 0;
    virtual void back() = 0;
    // A key of keyboard play; what takes all input for a while may ignore it.
    virtual void key(game_key k) { (void)k; }
};

}  // namespace pikuro
