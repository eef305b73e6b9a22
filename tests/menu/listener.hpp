#pragma once
#include "shell/game_world.hpp"

namespace pikuro::testing {

// Stands on the screen beneath a dialog and counts what reaches it.
class listener : public game_element {
public:
    int presses = 0, backs = 0;
    void on_press_anywhere(double, double) override { ++presses; }
    void on_back() override { ++backs; }
};

}  // namespace pikuro::testing
