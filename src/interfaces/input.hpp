#pragma once

namespace pikuro {

// The keys of keyboard play, for children who play with a keyboard or a switch: the four
// tiles in reading order (the digits 1 to 4), playing or stopping the question's sound (Space),
// going on (Enter: Next, the level-complete button), moving the focus forward (Tab, Right) or
// backward (Shift+Tab, Left), up or down a row (the arrows), and the other digits, which the
// grown-up's keypad takes. Once the focus shows, Space and Enter press what it stands on. The back
// key stays input_target::back.
enum class game_key {
    choose_1,
    choose_2,
    choose_3,
    choose_4,
    sound,
    next,
    forward,
    backward,
    up,
    down,
    digit_0,
    digit_5,
    digit_6,
    digit_7,
    digit_8,
    digit_9,
};

// The digit that a key types (the choosing keys are the digits 1 to 4); -1 for the others.
constexpr int digit_of(game_key k) {
    switch (k) {
        case game_key::choose_1:
            return 1;
        case game_key::choose_2:
            return 2;
        case game_key::choose_3:
            return 3;
        case game_key::choose_4:
            return 4;
        case game_key::digit_0:
            return 0;
        case game_key::digit_5:
            return 5;
        case game_key::digit_6:
            return 6;
        case game_key::digit_7:
            return 7;
        case game_key::digit_8:
            return 8;
        case game_key::digit_9:
            return 9;
        default:
            return -1;
    }
}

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
