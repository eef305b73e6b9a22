#pragma once
#include "shell/game_element.hpp"

namespace pikuro {

// A music note that rises in a zigzag, rocking and fading once above the middle.
class mininota : public game_element {
public:
    int direccion = 1;  // rocking: 1 towards +20 degrees, 2 towards -20 degrees

    void on_create() override;
    void on_timer(int n) override;
    void on_step() override;
};

}  // namespace pikuro
