#pragma once
#include "shell/game_element.hpp"

namespace pikuro {

// A small heart that falls spinning, in a random colour and size.
class minicorazon : public game_element {
public:
    void on_create() override;
    void on_step() override;
};

// A heart at a random point along the top edge, falling within 20 degrees of straight down.
minicorazon& spawn_heart(world& w);

}  // namespace pikuro
