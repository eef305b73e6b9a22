#pragma once
#include "shell/game_world.hpp"

namespace pikuro {

class main_niveles : public game_element {};

void make_niveles(world& w);

}  // namespace pikuro
